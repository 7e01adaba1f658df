/*
 * Checks the byte form of a saved play and the command log it is built from. Encode turns a
 * PlaySnapshot into a fixed head and three counted lists, and Decode gives back either an equal
 * snapshot or an error with a message. BFBoardUtil decides whether a play may be stored and builds
 * the snapshot from the start record and the log. In the other direction the log loads a command
 * list and offers one command at a time, holding it until it is consumed.
 */
#include "game/stage/play_snapshot.h"
#include "engine/core/device.h"
#include "game/rules/model/stage_play_state.h"
#include "game/stage/ingame_board_util.h"
#include "game/stage/ingame_command_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBuild = 4711;

// These values expose a field that is narrowed on the way: 70000 and 65536 do not fit 16 bits,
// 4'000'000'000 is above the signed 32-bit maximum of 2147483647, the seed is negative, and 65535
// is the largest count two bytes hold.
PlaySnapshot Sample() {
  PlaySnapshot s;
  s.Version = kBuild;
  s.FieldUID = 0x01020304;
  s.Level = 37;
  s.StageKind = 1;
  s.DailyFieldType = 1;
  s.StageMapUID = 90001;
  s.StageLayoutChecksum = 0xDEADBEEF;
  s.RandomSeed = -5;
  s.WeaponUID = 7001;
  s.PlayTimeSeconds = 125;
  s.IsInfinite = true;
  s.MoveLimit = 30;
  s.SkillEnabled = true;
  s.ConsumeItems = {{11, 3}, {12, 65535}};
  s.BoostItems = {{21}};
  s.Commands = {{IngameCommandType::SwapBlockInDirect, 70000, 4'000'000'000u, 300},
                {IngameCommandType::UseItem, 1, 2, 3},
                {IngameCommandType::BuyItemCashShop, 65536, 0, 0}};
  return s;
}

TEST(PlaySnapshotCodec, RoundTripKeepsEveryValueIncludingUidsAbove65535) {
  const PlaySnapshot s = Sample();
  const std::vector<uint8_t> bytes = PlaySnapshotCodec::Encode(s);
  // Each list starts with a four-byte count; a consume item takes 6 bytes, a boost item 4 and a
  // command 16. For the sample that makes 12 + 12 + 4 + 48 = 76 bytes after the head.
  EXPECT_EQ(bytes.size(), PlaySnapshotCodec::kHeadSize + 12 + 2 * 6 + 1 * 4 + 3 * 16);
  const auto result = PlaySnapshotCodec::Decode(bytes, kBuild);
  ASSERT_TRUE(result.Snapshot) << result.Message;
  EXPECT_EQ(*result.Snapshot, s);
  EXPECT_EQ(result.Snapshot->Commands[0].Value1, 70000u);
}

TEST(PlaySnapshotCodec, LayoutIsLittleEndianInFieldOrder) {
  PlaySnapshot s;
  s.Version = kBuild;
  const std::vector<uint8_t> empty = PlaySnapshotCodec::Encode(s);
  EXPECT_EQ(empty.size(), PlaySnapshotCodec::kHeadSize + 12);  // the head and three zero counts
  const std::vector<uint8_t> bytes = PlaySnapshotCodec::Encode(Sample());
  const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 12);
  // After the four tag bytes comes the build number, 4711 = 0x1267, low byte first, then FieldUID.
  // Moving a field in the head also shifts offsets 44 and 49 below.
  EXPECT_EQ(head, (std::vector<uint8_t>{'V', 'P', 'S', '2', 0x67, 0x12, 0, 0, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(bytes[44], 1);  // IsInfinite
  EXPECT_EQ(bytes[49], 1);  // SkillEnabled
}

TEST(PlaySnapshotCodec, RefusesWhatIsNotAWholeSnapshotOfThisBuild) {
  const std::vector<uint8_t> good = PlaySnapshotCodec::Encode(Sample());
  auto with = [&](std::function<void(std::vector<uint8_t>&)> change) {
    std::vector<uint8_t> b = good;
    change(b);
    return b;
  };
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  // These offsets depend on the list lengths in Sample(): the boost count follows a count and two
  // 6-byte items, 16 bytes past the head, and the command count follows one 4-byte boost item, at
  // 24.
  const size_t consumeCount = PlaySnapshotCodec::kHeadSize;
  const size_t boostCount = consumeCount + 4 + 2 * 6;
  const size_t commandCount = boostCount + 4 + 4;
  // The old layout began with the build number and packed each command into one word.
  std::vector<uint8_t> old(58, 0);
  put32(old, 0, kBuild);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    PlaySnapshotError error;
  };
  // A short buffer with a foreign build gives OtherBuild, not Truncated, so the build is judged
  // before the length of the head. An item count of 3 fails further on: read in order, its 18
  // bytes swallow the boost count and half the boost item, and the next bytes 00 00 03 00 give a
  // boost count of 196608.
  const Case cases[] = {
      {"nothing stored", {}, PlaySnapshotError::Empty},
      {"older layout", old, PlaySnapshotError::OldFormat},
      {"two bytes", {'V', 'P'}, PlaySnapshotError::OldFormat},
      {"another build, nothing after it", with([&](auto& b) { b.resize(8), put32(b, 4, kBuild + 1); }),
       PlaySnapshotError::OtherBuild},
      {"ends inside the build number", with([](auto& b) { b.resize(6); }), PlaySnapshotError::Truncated},
      {"ends inside the head", with([](auto& b) { b.resize(30); }), PlaySnapshotError::Truncated},
      {"ends before a count", with([&](auto& b) { b.resize(consumeCount + 2); }), PlaySnapshotError::Truncated},
      {"ends inside the commands", with([](auto& b) { b.pop_back(); }), PlaySnapshotError::Corrupt},
      {"byte after the end", with([](auto& b) { b.push_back(0); }), PlaySnapshotError::Corrupt},
      {"item count past the bytes", with([&](auto& b) { put32(b, consumeCount, 3); }), PlaySnapshotError::Corrupt},
      {"item count of four billion", with([&](auto& b) { put32(b, consumeCount, 0xFFFFFFFF); }),
       PlaySnapshotError::Corrupt},
      {"boost count past the bytes", with([&](auto& b) { put32(b, boostCount, 1000); }), PlaySnapshotError::Corrupt},
      {"command count past the bytes", with([&](auto& b) { put32(b, commandCount, 4); }), PlaySnapshotError::Corrupt},
      {"command count past the cap",
       with([&](auto& b) { put32(b, commandCount, PlaySnapshotCodec::kMaxCommands + 1); }), PlaySnapshotError::Corrupt},
      {"unknown command type", with([&](auto& b) { put32(b, commandCount + 4, 8); }), PlaySnapshotError::Corrupt},
      {"flag that is no boolean", with([](auto& b) { b[44] = 2; }), PlaySnapshotError::Corrupt},
  };
  for (const Case& c : cases) {
    const auto result = PlaySnapshotCodec::Decode(c.bytes, kBuild);
    EXPECT_FALSE(result.Snapshot) << c.name;
    EXPECT_EQ(result.Error, c.error) << c.name << ": " << result.Message;
    EXPECT_FALSE(result.Message.empty()) << c.name;
  }
}

TEST(PlaySnapshotCodec, ListsPastTheirCapAreNotWritten) {
  PlaySnapshot s;
  s.Commands.resize(PlaySnapshotCodec::kMaxCommands + 1);
  // One command too many yields no bytes at all instead of a shortened list, and an empty buffer
  // decodes to the error Empty.
  EXPECT_TRUE(PlaySnapshotCodec::Encode(s).empty());
}

TEST(PlaySnapshotCodec, ASnapshotBuiltFromTheLogDecodesAtThisBuild) {
  StageStartInfo start;
  // 70000 does not fit the two-byte count. It has to come back as 65535, while dropping the high
  // bits would leave 70000 - 65536 = 4464.
  start.PlayerSetup.ConsumeItemList = {{5, 70000}};
  IngameCommandLog log;
  log.Record(IngameCommandType::SwapBlockInDirect, 300, 70001, 256);
  const auto snapshot = BFBoardUtil::BuildPlaySnapshot(&start, &log, 9, 3);
  ASSERT_NE(snapshot, nullptr);
  // This succeeds only if the builder stamped the snapshot with the device's build number, as a
  // different build is refused.
  const auto result = PlaySnapshotCodec::Decode(PlaySnapshotCodec::Encode(*snapshot), engine::Device::BuildNumber());
  ASSERT_TRUE(result.Snapshot) << result.Message;
  EXPECT_EQ(result.Snapshot->ConsumeItems[0].Count, 65535);
  EXPECT_EQ(result.Snapshot->Commands[0], (IngameCommand{IngameCommandType::SwapBlockInDirect, 300, 70001, 256}));
}

TEST(PlaySnapshotCodec, OnlyAnUntimedStagePlayedNormallyIsStored) {
  BFStagePlayState state;
  IngameCommandLog log;
  StageStartInfo start;
  EXPECT_TRUE(BFBoardUtil::CanStorePlaySnapshot(state, log, start));
  state.LimitType = StageLimitType::Time;
  EXPECT_FALSE(BFBoardUtil::CanStorePlaySnapshot(state, log, start));
  // The limit is put back first, so that the start mode alone can cause the next refusal. The mode
  // is restored below for the same reason.
  state.LimitType = StageLimitType::MoveTurn;
  log.StartMode = StageStartMode::LoadLastStage;
  EXPECT_FALSE(BFBoardUtil::CanStorePlaySnapshot(state, log, start));
  log.StartMode = StageStartMode::None;
  state.IsSnapshotEnabled = false;
  EXPECT_FALSE(BFBoardUtil::CanStorePlaySnapshot(state, log, start));
}

TEST(IngameCommandLog, PeekKeepsTheCurrentCommandUntilConsumed) {
  IngameCommandLog log;
  log.Enqueue({IngameCommandType::SwapBlock, 1, 2, 0});
  log.Enqueue({IngameCommandType::UseSkill, 3, 0, 0});
  EXPECT_FALSE(log.IsReplayDone());
  // Peeking moves the first command out of the queue into the current slot, so the count drops
  // from 2 to 1 and stays there when the same command is peeked again.
  const IngameCommand* first = log.PeekNext();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Value1, 1u);
  EXPECT_EQ(log.QueueCount(), 1);
  EXPECT_EQ(log.PeekNext()->Value1, 1u);  // a command that does not fit yet is offered again
  EXPECT_EQ(log.QueueCount(), 1);
  log.ConsumeCurrent();
  EXPECT_EQ(log.PeekNext()->Type, IngameCommandType::UseSkill);
  EXPECT_EQ(log.QueueCount(), 0);
  EXPECT_FALSE(log.IsReplayDone());  // one is still current
  log.ConsumeCurrent();
  EXPECT_TRUE(log.IsReplayDone());
  EXPECT_EQ(log.PeekNext(), nullptr);
}

TEST(IngameCommandLog, RecordedAtBoundsAndReset) {
  IngameCommandLog log;
  log.Record(IngameCommandType::Revival, 1, 0, 0);
  EXPECT_EQ(log.RecordedAt(-1), nullptr);
  EXPECT_EQ(log.RecordedAt(log.RecordedCount()), nullptr);
  ASSERT_NE(log.RecordedAt(0), nullptr);

  StageStartInfo start;
  start.StartMode = StageStartMode::LoadLastStage;
  start.CommandList = {{IngameCommandType::SwapBlock, 1, 2, 0}, {IngameCommandType::UseItem, 9, 0, 0}};
  log.LoadReplay(start);
  EXPECT_EQ(log.StartMode, StageStartMode::LoadLastStage);
  EXPECT_EQ(log.QueueCount(), 2);
  EXPECT_EQ(log.RecordedCount(), 1);  // replayed commands are recorded again as they apply
  // Setup drops the loaded commands along with the records and the start mode, as the replay is
  // done without a single consume. A replay therefore has to be loaded after it.
  EXPECT_TRUE(log.Setup());
  EXPECT_EQ(log.StartMode, StageStartMode::None);
  EXPECT_EQ(log.RecordedCount(), 0);
  EXPECT_TRUE(log.IsReplayDone());
}

}  // namespace
