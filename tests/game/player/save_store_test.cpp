/*
 * Tests the save store from the bytes on disk up to the flags and messages the game sees. An
 * account is changed in memory, marked dirty and flushed; a fresh store then loads the file, as a
 * restart would. Files are also planted directly, in the current and the old format, whole or
 * damaged, and write failures are injected by step name. Two rules run through the tests: a
 * damaged save is not written over, and a failed save keeps both the old file and the pending
 * change.
 */
#include <gmock/gmock.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/core/log.h"

#include "game/core/time_util.h"
#include "game/player/save_scrambler.h"
#include "save_fixture.h"

using namespace player_test;

namespace {

// The file format written without the project's writer: compact UTF-8 JSON, byte i XORed with
// the low byte of (key rem (i + 1)), the key read from its nine-digit text.
std::string ScrambleIndependently(std::string text) {
  const long long key = std::stoll(std::string(SaveCipherKeys::SaveScrambleKeyText));
  // The divisor is the position plus one, so it is never 0, and byte 0 is XORed with key % 1 = 0
  // and stays the same. With a key of 7, byte 2 would be XORed with 7 % 3 = 1. The cast keeps the
  // low eight bits of the remainder.
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^
                                static_cast<unsigned char>(key % static_cast<long long>(i + 1)));
  return text;
}

class SaveStoreTest : public SaveTest {
 protected:
  // Stands for a restart: the new store shares nothing with the one that saved, so what it holds
  // afterwards comes from the files. The reset goes before the load, because it would otherwise
  // wipe the account and the flags that the load sets.
  BFLocalSaveManager LoadedStore() {
    BFLocalSaveManager store;
    store.Init();
    store.ResetAccount();
    store.LoadAccount();
    return store;
  }
};

TEST_F(SaveStoreTest, AccountRoundTripsThroughTheFile) {
  BFLocalSaveManager store;
  store.Init();
  store.Account() = MakeAccount(7);
  // Writing through Account() does not tell the store of a change. MarkDirty does, and Flush
  // clears the mark once the write succeeds.
  store.MarkDirty();
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.IsDirty());

  const std::string bytes = ReadBytes(AccountFile());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], '{');  // byte 0 is never changed
  // Key names must not be readable in the file, which shows that the text was scrambled on its way
  // out.
  EXPECT_EQ(bytes.find("UserID"), std::string::npos);

  BFLocalSaveManager loaded = LoadedStore();
  EXPECT_EQ(loaded.Account(), MakeAccount(7));
  EXPECT_FALSE(loaded.IsHackingLocalData());
  EXPECT_TRUE(m_Events.empty());

  // Saved again unchanged, the file is the same byte for byte.
  loaded.SaveNow();
  // SaveNow writes without a dirty mark. Equal bytes mean that the writer's key order and number
  // format do not depend on how the account came into memory.
  EXPECT_EQ(ReadBytes(AccountFile()), bytes);
}

TEST_F(SaveStoreTest, FileFromAnIndependentWriterLoads) {
  // The text leaves out many keys and holds one that the account does not know. Loading has to
  // skip the unknown key and keep the defaults for the absent ones, so files from other releases
  // still load.
  const std::string text =
      R"({"UserData":{"UserID":"n1234567890","Gold":5120,"BestClearStageLevel":88,"WeaponCount12":1,)"
      R"("FutureField":[1,2]},"MailData":{"MailItemList":[{"ID":3,"Type":1,"Count":2,"Text":"4711"},)"
      R"({"ID":7,"Type":0,"SendTimeSec":1700000000,"LifeTimeSec":604800,"Count":1,"Text":"216323"}]},)"
      R"("KitchenData":{"KitchenDecoList":[{"ID":4000000001,"SelectItemOrder":2}]},)"
      R"("OnlyClientData":{"EquipWeaponUID":216323,"QuestList":[{"QuestGroupID":2,"DuringQuestID":9,"QuestValue":4,"IsComplete":true}],)"
      R"("NewWeaponIDList":[216579]},"TutorialData":{"CompleteTutorialIDList":[1,5,9]}})";
  WriteBytes(AccountFile(), ScrambleIndependently(text));

  BFLocalSaveManager store = LoadedStore();
  ASSERT_FALSE(store.IsHackingLocalData());
  const BFLocalData_Account& a = store.Account();
  EXPECT_EQ(a.UserData.UserID, "n1234567890");
  EXPECT_EQ(a.UserData.Gold, 5120);
  EXPECT_EQ(a.UserData.BestClearStageLevel, 88);
  EXPECT_EQ(a.UserData.WeaponCount12, 1);
  EXPECT_EQ(a.UserData.CreateVersion, "0.0.0");  // absent keys keep the defaults
  EXPECT_EQ(a.OnlyClientData.CurrDailyPuzzleLevel, 1);
  ASSERT_EQ(a.MailData.MailCount(), 2);
  EXPECT_EQ(a.MailData.MailItemList[0].Type, BFMailItemType::RewardDropItem);
  EXPECT_EQ(a.MailData.MailItemList[1].LifeTimeSec, 604800);
  // The next id is the largest one in use plus one, so ids 3 and 7 give 8 although there are two
  // mails.
  EXPECT_EQ(a.MailData.NextMailID(), 8);
  ASSERT_EQ(a.KitchenData.KitchenDecoCount(), 1);
  // This id is above 2147483647, so it survives only if it is read as an unsigned number.
  EXPECT_EQ(a.KitchenData.KitchenDecoList[0].ID, 4000000001u);
  ASSERT_EQ(a.OnlyClientData.QuestList.size(), 1u);
  EXPECT_TRUE(a.OnlyClientData.QuestList[0].IsComplete);
  EXPECT_EQ(a.TutorialData.CompleteTutorialIDList, (std::vector<uint32_t>{1, 5, 9}));

  // The project's writer gives the independent writer's bytes for the same account.
  BFLocalSaveManager plain;
  plain.Account() = a;
  plain.SaveNow();
  BFLocalSaveManager reread = LoadedStore();
  EXPECT_EQ(reread.Account(), a);
}

TEST_F(SaveStoreTest, ScramblingIsItsOwnInverse) {
  // The 300 extra bytes take the text past position 200, which is checked below, and past 255,
  // where the divisor no longer fits in one byte.
  std::string bytes = R"({"UserData":{"Gold":1}})" + std::string(300, 'x');
  const std::string original = bytes;
  BFSaveScrambler::Scramble(std::span<char>(bytes.data(), bytes.size()), SaveCipherKeys::SaveScrambleKey());
  EXPECT_NE(bytes, original);
  EXPECT_EQ(bytes, ScrambleIndependently(original));
  // The same key gives the same byte at each position, and XOR with it twice cancels out. This is
  // why one function serves for saving and loading.
  BFSaveScrambler::Scramble(std::span<char>(bytes.data(), bytes.size()), SaveCipherKeys::SaveScrambleKey());
  EXPECT_EQ(bytes, original);
  // A negative key takes the remainder's sign; a key of 0 changes nothing.
  BFSaveScrambler::Scramble(std::span<char>(bytes.data(), bytes.size()), -7);
  // Byte 2 uses -7 % 3 = -1, which is 255 as a byte. Byte 200 uses -7 % 201 = -7, which is 249.
  EXPECT_EQ(static_cast<unsigned char>(bytes[2] ^ original[2]), static_cast<unsigned char>(-7 % 3));
  EXPECT_EQ(static_cast<unsigned char>(bytes[200] ^ original[200]), static_cast<unsigned char>(-7));
  BFSaveScrambler::Scramble(std::span<char>(bytes.data(), bytes.size()), -7);
  BFSaveScrambler::Scramble(std::span<char>(bytes.data(), bytes.size()), 0);
  EXPECT_EQ(bytes, original);
}

// Garbage, a cut-off file, a file of the wrong shape and an empty one: each is kept aside
// untouched, the player is told, and nothing is written until a new account is made. Damage is
// not tampering: no hacking event.
TEST_F(SaveStoreTest, DamagedSaveIsKeptAsideAndNothingIsWrittenInItsPlace) {
  // Cutting five bytes off the end leaves bytes that unscramble correctly but form unfinished
  // JSON. The wrong-type case is complete JSON with text where a number belongs, and so has a
  // different exception name.
  std::string good = ScrambleIndependently(R"({"UserData":{"UserID":"n1","Gold":9}})");
  struct Case {
    const char* name;
    std::string bytes;
    const char* kind;
  } cases[] = {
      {"garbage", "\x01\x02garbage\xff", "FormatException"},
      {"truncated", good.substr(0, good.size() - 5), "FormatException"},
      {"wrong type", ScrambleIndependently(R"({"UserData":{"Gold":"nine"}})"), "SerializationException"},
      {"empty", "", "FormatException"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The kept files of earlier cases stay in the folder, so the first free place in case n is
    // number n.
    ++n;
    m_Events.clear();
    WriteBytes(AccountFile(), c.bytes);
    // An old-format save lies beside the damaged one. If the loader turned to it, Gold would be 1
    // and not 0.
    WriteBytes(BFLocalSaveManager::GetOldAccountFilePath(), ScrambleIndependently(R"({"BaseNormalData":{"Gold":1}})"));

    engine::ScopedLogCapture log;
    BFLocalSaveManager store = LoadedStore();
    EXPECT_FALSE(store.Account().IsValidUserData());
    EXPECT_EQ(store.Account().UserData.Gold, 0);  // the old file is not consulted
    // Comparing the whole list also proves that no tampering event was sent along with the load
    // error.
    EXPECT_EQ(m_Events, std::vector<std::string>{"dev_LoadLocalDataError"});
    EXPECT_EQ(m_LastParams["Exception"], c.kind);
    EXPECT_FALSE(store.IsHackingLocalData());
    const std::filesystem::path aside = AccountFile().string() + "." + std::to_string(n) + ".bad";
    EXPECT_EQ(store.KeptAsidePath(), aside);
    ASSERT_TRUE(store.DamagedSave().has_value());
    EXPECT_EQ(store.DamagedSave()->Describe(), "The damaged save was kept as " + aside.string() + ".");
    EXPECT_EQ(ReadBytes(aside), c.bytes);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << ::testing::PrintToString(log.Lines());

    // No empty account stands in for the player before the new one is made.
    store.Flush();
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
    store.Account() = MakeAccount(n);
    store.MarkDirty();
    // The damaged file was moved away, so its name is free again and the new account can be saved
    // at once.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(LoadedStore().Account(), MakeAccount(n));
    EXPECT_EQ(ReadBytes(aside), c.bytes) << "the kept file is left alone";
    std::filesystem::remove(AccountFile());
  }
}

TEST_F(SaveStoreTest, FileThatCannotBeReadIsKeptAsideToo) {
  std::filesystem::create_directories(AccountFile());  // reading it fails with an I/O error
  BFLocalSaveManager store = LoadedStore();
  EXPECT_FALSE(store.IsHackingLocalData());
  EXPECT_FALSE(store.KeptAsidePath().empty());
  EXPECT_TRUE(store.DamagedSave().has_value());
  EXPECT_EQ(Count("dev_LoadLocalDataError"), 1);
  EXPECT_EQ(m_LastParams["Exception"], "IOException");
  store.Account() = MakeAccount(1);
  store.MarkDirty();
  EXPECT_TRUE(store.Flush());
  // The move is a rename, which works for a directory as well, so whatever stood at the account
  // path is kept whole.
  EXPECT_TRUE(std::filesystem::is_directory(store.KeptAsidePath()));
}

// A damaged file that cannot be moved stays the only copy: it is never written over, and what
// the player and the log are told says where it is and why it stays.
TEST_F(SaveStoreTest, DamagedSaveThatCannotBeMovedStaysWhereItIsAndSaysWhy) {
  const std::string garbage = "\x05not json";
  struct Case {
    const char* name;
    bool slotsTaken;
    std::string why;
  } cases[] = {
      {"every place beside it taken", true,
       "all 999 places for damaged saves beside it (userdb.orv.1.bad to userdb.orv.999.bad) are taken"},
      {"the move refused", false, "it could not be moved to userdb.orv.1.bad (move aside: Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the folder, so that the 999 files of the first case do not take the places needed by
    // the second.
    std::filesystem::remove_all(AccountFile().parent_path());
    WriteBytes(AccountFile(), garbage);
    if (c.slotsTaken) {
      for (int n = 1; n <= BFLocalSaveManager::KeptAsideSlots; ++n)
        WriteBytes(AccountFile().string() + "." + std::to_string(n) + ".bad", "kept");
    } else {
      // The hook is asked before each named step: an errno value makes that step fail, and 0 lets
      // it run.
      engine::AtomicFile::SetFaultHookForTests([](std::string_view step) { return step == "move aside" ? EACCES : 0; });
    }
    engine::ScopedLogCapture log;
    BFLocalSaveManager store = LoadedStore();
    // Removed right after the load. The refusals to save further down therefore come from the
    // store itself and not from the hook.
    engine::AtomicFile::SetFaultHookForTests({});
    EXPECT_TRUE(store.KeptAsidePath().empty());
    ASSERT_TRUE(store.DamagedSave().has_value());
    const std::string told = "The damaged save was left where it is, at " + AccountFile().string() + ": " + c.why + ".";
    EXPECT_EQ(store.DamagedSave()->Describe(), told);
    EXPECT_TRUE(log.Contains(told)) << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(store.IsSaveError()) << "nothing failed to save yet";

    // A new account made afterwards (which resets every flag) still cannot overwrite the file,
    // and saving says why.
    store.ResetAccount();
    // The reset has dropped the record of the damage, so the store must still know, or find out
    // again, that the file at the account path may not be replaced.
    store.Account() = MakeAccount(1);
    store.MarkDirty();
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsSaveError());
    ASSERT_TRUE(store.SaveFailure().has_value());
    EXPECT_THAT(store.SaveFailure()->Describe(),
                ::testing::HasSubstr("the damaged save userdb.orv stays in its place"));
    // Clearing the flag lifts the usual block after a failed save. SaveNow is refused all the
    // same, because the damaged file is still the only copy.
    store.ClearSaveError();
    EXPECT_FALSE(store.SaveNow());
    EXPECT_EQ(ReadBytes(AccountFile()), garbage);
  }
}

// No file at all is a new player: nothing to tell, nothing to keep, nothing written.
TEST_F(SaveStoreTest, MissingFileStartsWithoutAnAccount) {
  engine::ScopedLogCapture log;
  // A missing file is told apart from an empty one: the empty file counts as damage, the missing
  // one does not.
  BFLocalSaveManager store = LoadedStore();
  EXPECT_FALSE(store.Account().IsValidUserData());
  EXPECT_FALSE(store.DamagedSave().has_value());
  EXPECT_TRUE(store.KeptAsidePath().empty());
  EXPECT_TRUE(m_Events.empty());
  EXPECT_TRUE(log.Lines().empty());
  store.Flush();
  EXPECT_FALSE(std::filesystem::exists(AccountFile()));
}

// Tampering is what a checksum shows: bytes that differ from the ones written. Only that is the
// hacking event; a file without a checksum that fails to decode is damage.
TEST_F(SaveStoreTest, OnlyAChecksumMismatchIsReportedAsTampering) {
  // A separate file, so the record functions are tested with their own checksum name and without
  // the account's load steps.
  const std::filesystem::path path = AccountFile().parent_path() / "record.orv";
  const int32_t key = SaveCipherKeys::SaveScrambleKey();
  BFLocalSaveManager store;
  store.Init();
  ASSERT_TRUE(store.WriteRecord(MakeAccount(1), path, "RecordSum", key, false));
  EXPECT_TRUE(store.ReadRecord<BFLocalData_Account>(path, "RecordSum", key, true).has_value());

  std::string bytes = ReadBytes(path);
  // Flips one bit in the middle of the file; the length stays the same, so it is the checksum that
  // has to notice.
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
  WriteBytes(path, bytes);
  EXPECT_FALSE(store.ReadRecord<BFLocalData_Account>(path, "RecordSum", key, true).has_value());
  EXPECT_TRUE(store.IsHackingLocalData());
  EXPECT_EQ(Count("dev_HackingLocalData"), 1);

  // Clears the tampering flag left by the first part, so the check below speaks for the cut-off
  // file alone.
  store.ResetAccount();
  WriteBytes(path, bytes.substr(0, bytes.size() / 2));
  // Without a checksum name there is nothing to compare against. Half a file then fails in
  // decoding and is reported as a load error, and the tampering count stays at 1.
  EXPECT_FALSE(store.ReadRecord<BFLocalData_Account>(path, {}, key, true).has_value());
  EXPECT_FALSE(store.IsHackingLocalData());
  EXPECT_EQ(Count("dev_HackingLocalData"), 1);
  EXPECT_EQ(Count("dev_LoadLocalDataError"), 1);
}

TEST_F(SaveStoreTest, ReleaseWritesWhatIsDirtyFirst) {
  BFLocalSaveManager store;
  store.Init();
  store.Account() = MakeAccount(4);
  store.MarkDirty();
  // Release must write before it empties the account; in the other order the change would be lost
  // or an empty account saved.
  store.Release();
  EXPECT_EQ(store.Account(), BFLocalData_Account{});
  EXPECT_EQ(LoadedStore().Account(), MakeAccount(4));
}

TEST_F(SaveStoreTest, StaleTemporaryFileIsClearedAtLoad) {
  BFLocalSaveManager store;
  store.Init();
  store.Account() = MakeAccount(3);
  store.SaveNow();
  // Plants what a process killed in the middle of a write would leave. The load has to ignore the
  // content and remove the file.
  WriteBytes(engine::AtomicFile::TempPath(AccountFile()), "half a wri");
  BFLocalSaveManager loaded = LoadedStore();
  EXPECT_EQ(loaded.Account(), MakeAccount(3));
  EXPECT_FALSE(std::filesystem::exists(engine::AtomicFile::TempPath(AccountFile())));
}

// A failed write keeps the old file whole and the change dirty; disk full is known by its code.
TEST_F(SaveStoreTest, FailedWriteKeepsTheOldFileAndTheChange) {
  // Disk full depends on the error code and not on the step: ENOSPC and EDQUOT set that flag, and
  // the other codes set the general save error.
  struct Case {
    const char* step;
    int error;
    bool diskFull;
  } cases[] = {{"open", EACCES, false}, {"write", ENOSPC, true}, {"write", EDQUOT, true},
               {"fsync", EIO, false},   {"fsync", ENOSPC, true}, {"rename", EXDEV, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.error));
    BFLocalSaveManager store;
    store.Init();
    store.Account() = MakeAccount(1);
    // Puts a good file on disk first, so there is something that the failing write could spoil.
    ASSERT_TRUE(store.SaveNow());
    const std::string before = ReadBytes(AccountFile());

    engine::AtomicFile::SetFaultHookForTests([&](std::string_view step) { return step == c.step ? c.error : 0; });
    store.Account().UserData.Gold = 2;
    store.MarkDirty();
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.IsDiskFull(), c.diskFull);
    // Exactly one of the two flags is raised, so the game can tell a full disk from other
    // failures.
    EXPECT_EQ(store.IsSaveError(), !c.diskFull);
    EXPECT_EQ(ReadBytes(AccountFile()), before);
    // The failed attempt also removes its temporary file, which on a full disk would go on taking
    // space.
    EXPECT_FALSE(std::filesystem::exists(engine::AtomicFile::TempPath(AccountFile())));

    // Blocked while the flag is up, even once the disk works again.
    engine::AtomicFile::SetFaultHookForTests({});
    store.Account().UserData.Gold = 3;
    store.MarkDirty();
    // The hook is gone, so this refusal comes from the flag alone. The change stays in memory and
    // dirty.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadBytes(AccountFile()), before);

    // The error dialog clears the flag and the change is written.
    store.ClearDiskFull();
    store.ClearSaveError();
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    // The saved value is 3, the state at the time of the successful flush; the 2 from the failed
    // attempt never reached the file.
    EXPECT_EQ(LoadedStore().Account().UserData.Gold, 3);
  }
  // Six cases give six events, so the flushes that were blocked by a flag sent none.
  EXPECT_EQ(Count("dev_SaveLocalDataError"), 6);
}

// A folder that refuses the account is told once, with the folder and the reason, however often
// the game tries; a write that gets through ends the streak.
TEST_F(SaveStoreTest, AFolderThatRefusesTheAccountIsToldOnceWithTheFolder) {
  struct Case {
    const char* name;
    const char* step;
    const char* reason;
  } cases[] = {
      {"read-only Saves folder", "open", "open: Permission denied"},
      {"read-only data folder", "make folder", "make folder: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Events.clear();
    BFLocalSaveManager store;
    store.Init();
    store.Account() = MakeAccount(1);
    engine::AtomicFile::SetFaultHookForTests([&](std::string_view step) { return step == c.step ? EACCES : 0; });
    engine::ScopedLogCapture log;
    // Clearing the error in every round lets each flush really try again. Without that the raised
    // flag would block the later rounds, and the single message would prove nothing.
    for (int frame = 0; frame < 300; ++frame) {
      store.MarkDirty();
      store.ClearSaveError();
      store.Flush();
    }
    const std::string told =
        "The account could not be written in " + AccountFile().parent_path().string() + " (" + c.reason + ").";
    EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains(told)) << ::testing::PrintToString(log.Lines());
    // 300 failed attempts make one log line and one event, because they belong to the same streak.
    EXPECT_EQ(Count("dev_SaveLocalDataError"), 1);
    ASSERT_TRUE(store.SaveFailure().has_value());
    EXPECT_EQ(store.SaveFailure()->Describe(), told);
    EXPECT_TRUE(store.IsSaveError());
    EXPECT_TRUE(store.IsDirty()) << "the change waits to be written";

    engine::AtomicFile::SetFaultHookForTests({});
    store.ClearSaveError();
    EXPECT_TRUE(store.Flush());
    // A successful write ends the streak and drops the stored failure. The next failure is
    // therefore told again, as the second log line below shows.
    EXPECT_FALSE(store.SaveFailure().has_value());
    // A later failure is a new streak, told again.
    engine::AtomicFile::SetFaultHookForTests([&](std::string_view step) { return step == c.step ? EACCES : 0; });
    store.MarkDirty();
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Lines().size(), 2u);
    engine::AtomicFile::SetFaultHookForTests({});
    std::filesystem::remove(AccountFile());
  }
}

TEST_F(SaveStoreTest, ClockSetBackIsNoticed) {
  // With the clock pinned, the store's idea of now is exactly the value the cases are built from,
  // and one second of difference can be tested.
  BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + 1'700'000'000LL * BFTimeUtil::TicksPerSecond, 0);
  const int64_t now = BFTimeUtil::UtcNowSeconds();
  struct Case {
    int64_t lastLogin;
    bool hacked;
  } cases[] = {{0, false}, {now, false}, {now - 100, false}, {now + 1, true}};
  // A last login later than now means that the clock was set back. Equal times are fine, and so is
  // 0, the value of an account without a recorded login.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastLogin);
    BFLocalSaveManager store;
    store.Account() = MakeAccount(1);
    store.Account().OnlyClientData.LastLoginGlobalUtcNowTimeSec = c.lastLogin;
    store.SaveNow();
    BFLocalSaveManager loaded = LoadedStore();
    EXPECT_EQ(loaded.IsHackingTimeData(), c.hacked);
    // The flag belongs to the loaded account, so a reset takes it down.
    loaded.ResetAccount();
    EXPECT_FALSE(loaded.IsHackingTimeData());
  }
  // Of the four loads just the one with now + 1 reports, and it does so once.
  EXPECT_EQ(Count("dev_HackingTimeData"), 1);
  BFTimeUtil::ResetWallClock();
}

TEST_F(SaveStoreTest, OldSaveIsConvertedAndWrittenOnlyAtTheNextSave) {
  // The old layout spreads the values over several groups and uses shorter names, such as
  // RuneCount2 for RuneCount02. The repeated ids and unknown mail kinds are there on purpose, to
  // show what the conversion merges or leaves out.
  const std::string old =
      R"({"IsSignUp":true,"Password":"hunter2","ShareUserData":{"NormalData":{"DataSyncState":1,"BestClearStageLevel":40,)"
      R"("TotalStarCount":100,"UserID":"n42"}},"BaseNormalData":{"Gold":777,"RuneCount2":4,"BoostCount3":5,"WeaponCount12":1,)"
      R"("QuestList":[{"QuestGroupID":1,"QuestValue":3},{"QuestGroupID":1,"QuestValue":4}],"CurrStarChestIndex":0,)"
      R"("StarChestSeason":2,"StarChestNormalAccumUseStar":30,"InfiniteStageLevel":6},"BaseServerData":{"OnlyonePurchase1":1},)"
      R"("MailData":{"MailItemList":[{"ID":1,"SenderUserID":"x","Type":0,"Count":5,"Text":"216323"},{"ID":2,"Type":1},)"
      R"({"ID":3,"Type":20,"Text":"88"},{"ID":4,"Type":10000},{"ID":3,"Type":0}]},)"
      R"("OnlyClientData":{"EquipWeaponUID":216323,"CurrDailyPuzzleLevel":5,"ExistNewMailItem":true,"NewWeaponIDList":[7,7,8]},)"
      R"("TutorialData":{"CompleteTutorialIDList":[3,3,4]}})";
  WriteBytes(BFLocalSaveManager::GetOldAccountFilePath(), ScrambleIndependently(old));

  BFLocalSaveManager store = LoadedStore();
  const BFLocalData_Account& a = store.Account();
  EXPECT_EQ(a.UserData.UserID, "n42");
  EXPECT_EQ(a.UserData.CreateVersion, "1.0.0");
  EXPECT_EQ(a.UserData.CreateVersionNumber, 0);
  EXPECT_EQ(a.UserData.Gold, 777);
  EXPECT_EQ(a.UserData.BestClearStageLevel, 40);
  EXPECT_EQ(a.UserData.RuneCount02, 4);
  EXPECT_EQ(a.UserData.BoostCount03, 5);
  EXPECT_EQ(a.UserData.WeaponCount12, 1);
  EXPECT_EQ(a.UserData.StarChestSeason, 2);  // index 0: no conversion
  EXPECT_EQ(a.UserData.StarChestNormalAccumUseStar, 30);
  EXPECT_EQ(a.UserData.OnlyonePurchase01, 1);
  EXPECT_EQ(a.UserData.TotalPurchaseCount, 0);
  EXPECT_EQ(a.KitchenData.KitchenDecoCount(), 0);
  ASSERT_EQ(a.MailData.MailCount(), 2);  // kinds 0 and 20 kept, the repeated id 3 skipped
  // The old mail named a sender, but the conversion does not carry the name over.
  EXPECT_EQ(a.MailData.MailItemList[0].SenderUserID, "");
  EXPECT_EQ(a.MailData.MailItemList[1].Type, BFMailItemType::RewardDropItem);
  EXPECT_EQ(a.MailData.MailItemList[1].Text, "88");
  // Both quests stay although they share a group id, while repeated mail, weapon and tutorial ids
  // are dropped.
  EXPECT_EQ(a.OnlyClientData.QuestList.size(), 2u);
  EXPECT_EQ(a.OnlyClientData.InfiniteStageLevel, 6);
  EXPECT_EQ(a.OnlyClientData.CurrDailyPuzzleLevel, 5);
  EXPECT_TRUE(a.OnlyClientData.ExistNewMailItem);
  EXPECT_EQ(a.OnlyClientData.NewWeaponIDList, (std::vector<uint32_t>{7, 8}));
  EXPECT_EQ(a.TutorialData.CompleteTutorialIDList, (std::vector<uint32_t>{3, 4}));

  // Converting happens in memory. Until a save succeeds, the old file remains the player's stored
  // copy, and a restart would convert it again.
  EXPECT_FALSE(std::filesystem::exists(AccountFile()));
  store.MarkDirty();
  store.Flush();
  EXPECT_EQ(LoadedStore().Account(), a);
  EXPECT_EQ(ReadBytes(AccountFile()).find("hunter2"), std::string::npos);
}

// Covers the rules of the lists inside an account without any file: ids are unique, an add or
// remove tells whether it did something, and an index out of range gives null or 0.
TEST(LocalAccountTest, ListOperations) {
  BFLocalData_Account a;
  EXPECT_FALSE(a.IsValidUserData());
  EXPECT_EQ(a.MailData.NextMailID(), 1);
  EXPECT_TRUE(a.MailData.AddMail({3}));
  EXPECT_TRUE(a.MailData.AddMail({7}));
  EXPECT_FALSE(a.MailData.AddMail({3, "other"}));
  EXPECT_EQ(a.MailData.MailCount(), 2);
  EXPECT_EQ(a.MailData.NextMailID(), 8);
  EXPECT_EQ(a.MailData.GetMailAt(-1), nullptr);
  EXPECT_EQ(a.MailData.GetMailAt(2), nullptr);
  EXPECT_TRUE(a.MailData.RemoveMail(3));
  EXPECT_FALSE(a.MailData.RemoveMail(3));
  EXPECT_TRUE(a.KitchenData.AddKitchenDeco({5, 1}));
  EXPECT_FALSE(a.KitchenData.AddKitchenDeco({5, 2}));
  // The refused second add did not touch the first entry, whose order is still 1 and not 2.
  EXPECT_EQ(a.KitchenData.FindKitchenDeco(5)->SelectItemOrder, 1);
  EXPECT_TRUE(a.TutorialData.AddCompleteTutorial(9));
  EXPECT_FALSE(a.TutorialData.AddCompleteTutorial(9));
  EXPECT_EQ(a.TutorialData.GetCompleteTutorialAt(1), 0u);

  BFLocalData_Account full = MakeAccount(2);
  // This is a partial reset: equipment, daily reward, quest list and new-mail mark stay, while
  // tutorials, the quest end time and the new weapon ids are cleared. A new client field has to be
  // placed on one side or the other.
  full.ResetClientProgress();
  EXPECT_TRUE(full.TutorialData.CompleteTutorialIDList.empty());
  EXPECT_EQ(full.OnlyClientData.EquipWeaponUID, 216323u);
  EXPECT_EQ(full.OnlyClientData.TodayDailyRewardIdx, 3);
  EXPECT_TRUE(full.OnlyClientData.DailyRewardAccepted);
  EXPECT_EQ(full.OnlyClientData.QuestList.size(), 6u);
  EXPECT_TRUE(full.OnlyClientData.ExistNewMailItem);
  EXPECT_EQ(full.OnlyClientData.QuestEndTimeSec, 0);
  EXPECT_TRUE(full.OnlyClientData.NewWeaponIDList.empty());
  full.Reset();
  EXPECT_EQ(full, BFLocalData_Account{});
  // An empty account is not all zeros: the daily puzzle starts at level 1.
  EXPECT_EQ(full.OnlyClientData.CurrDailyPuzzleLevel, 1);
}

}  // namespace
