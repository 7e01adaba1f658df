/*
 * Supplies the common ground of the save tests. The fixture points the data folder at a new
 * temporary directory, restarts the prefs over it and records every player event; its destructor
 * undoes all of this. The account builder is deterministic, so a test can save MakeAccount(n) and
 * later compare the loaded account with a second call. The byte helpers bypass the save code, to
 * inspect files or plant them.
 */
#pragma once
// A save store over a fresh data folder per test, and accounts with every part filled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/atomic_file.h"
#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "game/player/local_account.h"
#include "game/player/local_save_manager.h"
#include "game/player/player_events.h"

namespace player_test {

// An account whose every field differs from its default; `seed` varies the values and the
// list lengths, so two seeds give accounts (and files) of different sizes.
inline BFLocalData_Account MakeAccount(int32_t seed, int32_t mails = 12) {
  // New account fields should be filled here as well, otherwise a round trip cannot show that they
  // were lost.
  BFLocalData_Account a;
  BFLocalUserData& u = a.UserData;
  u.ServerTimeStamp = 1'700'000'000'123LL + seed;
  u.UserID = "n" + std::to_string(1000000000 + seed);
  u.CreateVersion = "1.4.2";
  u.CreateVersionNumber = 102;
  u.Gold = seed;
  u.BestClearStageLevel = 1500;
  u.TotalStarCount = 4500;
  u.TotalPurchaseCount = 3;
  u.ContinueTicket = 2;
  u.HeartModifyTimeSec = 1'700'000'000LL;
  u.EndMaxUpHeartTimeSec = 1'700'003'600LL;
  // RuneCount, BoostCount and WeaponCount take a zero-based index and give a pointer to the
  // matching numbered field.
  for (int32_t i = 0; i < 3; ++i) {
    *u.RuneCount(i) = 10 + i;
    *u.BoostCount(i) = 20 + i;
  }
  for (int32_t i = 0; i < 12; ++i) *u.WeaponCount(i) = i % 2;
  u.StarChestSeason = 4;
  u.StarChestTicket = 5;
  u.StarChestNormalAccumUseStar = 600;
  u.StarChestTicketAccumUseStar = 700;
  u.AppEvaluation = 1;
  u.OnlyonePurchase01 = 1;
  u.KitchenDecoAccumUseStar = 800;
  // The seed changes the length as well as the values: seed 7 gives 12 + 7 % 5 = 14 mails.
  const int32_t mailCount = mails + seed % 5;
  for (int32_t i = 1; i <= mailCount; ++i)
    a.MailData.AddMail({i, "sender" + std::to_string(i),
                        i % 2 ? BFMailItemType::RewardDropItem : BFMailItemType::RewardItem, 1'700'000'000LL + i,
                        86400 * 7, i, std::to_string(216000 + i)});
  for (uint32_t i = 1; i <= 40; ++i) a.KitchenData.AddKitchenDeco({900000 + i, static_cast<int32_t>(i % 3)});
  BFLocalOnlyClientData& c = a.OnlyClientData;
  c.EquipWeaponUID = 216323;
  c.EndWingFreeTimeSec = 1;
  c.LastLoginGlobalUtcNowTimeSec = 63'800'000'000LL;
  c.DailyFreeWeaponUID = 216579;
  c.PrevDailyFreeWeaponUID = 216835;
  c.EndDailyFreeWeaponTimeSec = 2;
  c.TodayDailyRewardIdx = 3;
  c.DailyRewardAccepted = true;
  c.EndDailyRewardTimeSec = 4;
  c.NextFreeGoldAdsTimeSec = 5;
  c.CurrDailyPuzzleLevel = 17;
  c.DailyPuzzleEnter = true;
  c.DailyPuzzleClear = true;
  c.NextDailyPuzzleTimeSec = 6;
  c.RewardAdsRevivalModifyTimeSec = 7;
  c.RewardAdsHeartModifyTimeSec = 8;
  c.RewardAdsRouletteCount = 9;
  c.NextRewardAdsRoulettePlayTimeSec = 10;
  c.NextRewardAdsRouletteCountResetTimeSec = 11;
  c.QuestEndTimeSec = 12;
  c.IsQuestCompleteAll = true;
  for (int32_t g = 1; g <= 6; ++g)
    c.QuestList.push_back({g, static_cast<uint32_t>(700000 + g), g * 3, g % 2 == 0, true});
  c.LastTryStageLevel = 1501;
  c.ExistNewMailItem = true;
  c.InfiniteStageLevel = 33;
  c.NewWeaponIDList = {216323, 216579};
  c.NeedSyncFromServer = true;
  c.StageClearCount = 4;
  c.LastSaveGold = 123;
  c.GrantedTransactionIDList = {"GPA.3301-0001", "ads-" + std::to_string(seed)};
  for (uint32_t t = 1; t <= 60; ++t) a.TutorialData.AddCompleteTutorial(500000 + t);
  return a;
}

// Binary mode keeps the scrambled bytes as they are. A file that cannot be opened gives an empty
// string.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller loads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-save-XXXXXX").string();
    // mkdtemp writes the generated name into the buffer it is given, so the pattern has to be a
    // modifiable string.
    m_Root = mkdtemp(pattern.data());
    engine::DataFolder::SetSetting(m_Root);
    // Comes after the folder is set, so that the prefs are opened again there and not in the
    // folder of an earlier test.
    engine::Prefs::ResetCurrent();
    BFPlayerEvents::SetSink([this](const std::string& name, const BFPlayerEvents::Params& params) {
      m_Events.push_back(name);
      m_LastParams = params;
    });
  }
  ~SaveTest() override {
    // The sink captures this fixture, so it goes first; the fault hook is process-wide too and
    // must not reach the next test.
    BFPlayerEvents::SetSink({});
    engine::AtomicFile::SetFaultHookForTests({});
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    // With an error code, remove_all reports a failure without throwing, which would end the
    // program inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Root, ec);
  }

  // Each comparison adds 1 or 0, so the sum is the number of events with this name since the list
  // was last cleared.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : m_Events) n += e == name;
    return n;
  }

  std::filesystem::path AccountFile() const { return BFLocalSaveManager::GetAccountFilePath(); }

  std::filesystem::path m_Root;
  std::vector<std::string> m_Events;
  // Holds the parameters of the latest event, whichever name it had.
  BFPlayerEvents::Params m_LastParams;
};

}  // namespace player_test
