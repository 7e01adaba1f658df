/*
 * Checks how BFStageLauncher turns a stage entry into a StageStartInfo, and when it gives none.
 * The record is built directly with Build, from the three enter responses, or from encoded play
 * snapshot bytes. FakeLaunchSource stands in for tables, saved progress and build number, while
 * RecordingPopups notes which refusal was shown. Tests change the fake's public members first and
 * then launch, so one fixture covers both good and missing data. The snapshot tests go full
 * circle: build a record, encode it with a command log, then resume from the bytes.
 */
#include "game/stage/stage_launcher.h"
#include "engine/core/log.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/stage/ingame_board_util.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/play_snapshot.h"
#include "game/player/packets.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// An in-memory source whose public maps and counters the tests edit directly. It can be copied: a
// copy has its own maps and numbers, but the shared_ptr rows in them are still the same objects,
// so a change to a copy must replace or erase entries rather than edit a row.
class FakeLaunchSource final : public IBFStageLaunchSource {
 public:
  std::shared_ptr<const BFFieldData> GetLevelField(int32_t level) override { return Find(Fields, level); }
  // Answers only for the Random type. Any other type gives null even when the level exists in
  // DailyFields, which shows whether the launcher passes on the type it was given.
  std::shared_ptr<const BFFieldData> GetDailyFieldByLevel(::DailyFieldType type, int32_t level) override {
    return type == ::DailyFieldType::Random ? Find(DailyFields, level) : nullptr;
  }
  std::shared_ptr<const BFStageData> GetStage(uint32_t uid) override {
    auto it = Stages.find(uid);
    return it != Stages.end() ? it->second : nullptr;
  }
  // With the salt at 0, stage 9001 gives 63007. A salt of 1 gives 63008, which imitates a changed
  // layout without touching the stage.
  uint32_t StageLayoutChecksum(const BFStageData& stage) override { return stage.UID * 7 + ChecksumSalt; }
  // Lies between the two normal levels of the fixture, so level 3 has no skill and level 8 has it.
  int32_t SkillStartLevel() override { return 5; }
  std::vector<StartItemCount> CollectConsumeItems() override { return Consumables; }
  int32_t LastStageEnterLevel() override { return LastLevel; }
  int32_t StageContinueLoseCount() override { return LoseCount; }
  // Saves counts the writes, so a test can tell that nothing was written from a write of equal
  // values.
  void SetStageEnter(int32_t level, int32_t loseCount) override {
    LastLevel = level;
    LoseCount = loseCount;
    ++Saves;
  }
  int32_t BuildNumber() override { return Build; }

  // Looks up with find because operator[] would insert an empty row for a missing level.
  static std::shared_ptr<const BFFieldData> Find(const std::map<int32_t, std::shared_ptr<BFFieldData>>& rows,
                                                 int32_t level) {
    auto it = rows.find(level);
    return it != rows.end() ? it->second : nullptr;
  }

  std::map<int32_t, std::shared_ptr<BFFieldData>> Fields, DailyFields;
  std::map<uint32_t, std::shared_ptr<BFStageData>> Stages;
  std::vector<StartItemCount> Consumables;
  uint32_t ChecksumSalt = 0;
  // LastLevel 0 matches no level of the fixture, so a first launch counts as entering another
  // level.
  int32_t LastLevel = 0, LoseCount = 0, Saves = 0, Build = 321;
};

// Keeps popups in the order shown. Comparing the whole list with one expected entry also catches a
// second popup.
class RecordingPopups final : public IBFStageLaunchPopups {
 public:
  void ShowStaminaShort() override { Shown.push_back("stamina"); }
  void ShowRequestFailed() override { Shown.push_back("failed"); }
  std::vector<std::string> Shown;
};

class StageLauncherTest : public ::testing::Test {
 protected:
  // Both normal rows share stage 9001, so differences between their records come from the row or
  // the request. The move limits 20 and 99 differ so that a test sees which one was taken.
  StageLauncherTest() {
    auto stage = std::make_shared<BFStageData>();
    stage->UID = 9001;
    stage->RandomSeed = 1234;
    stage->SubRandomSeedList = {5, 6};
    stage->MaxMoveTurnCountNormal = 20;
    stage->MaxMoveTurnCountInfinite = 99;
    stage->LayerData = std::make_shared<BFLayerData>();
    stage->LayerData->SizeX = 9;
    stage->LayerData->SizeY = 9;
    source.Stages[stage->UID] = stage;
    for (int32_t level : {3, 8}) {
      auto field = std::make_shared<BFFieldData>();
      // Gives UIDs 103 and 108, distinct from the level itself, so mixing up the two fields would
      // show.
      field->UID = 100 + static_cast<uint32_t>(level);
      field->Level = level;
      field->StageMapUID = 9001;
      source.Fields[level] = field;
    }
    auto daily = std::make_shared<BFFieldData>();
    daily->UID = 500;
    daily->Level = 2;
    source.DailyFields[2] = daily;
    // The count 70000 is above the 16-bit maximum of 65535 on purpose; the snapshot test relies on
    // it.
    source.Consumables = {{30, 4}, {31, 70000}};
  }

  // Names the stage by its own UID, so a launch does not depend on the field row's StageMapUID,
  // which the daily row leaves unset.
  BFStageLaunchRequest Request(bool infinite = false) {
    BFStageLaunchRequest r;
    r.IsInfinite = infinite;
    r.StageMapUID = 9001;
    r.WeaponUID = 10;
    r.BoostItemUIDs = {20, 21};
    return r;
  }

  FakeLaunchSource source;
};

TEST(StageStartInfo, AFreshRecordHasItsDefaults) {
  const StageStartInfo info;
  EXPECT_TRUE(info.SkillEnabled);
  EXPECT_EQ(info.PlayerSetup.AIDataUID, 20482u);
  EXPECT_EQ(info.StartMode, StageStartMode::None);
  EXPECT_EQ(info.Variant, StageVariant::Normal);
  EXPECT_EQ(info.IsNewStart, 0);
  EXPECT_TRUE(info.PlayerSetup.WeaponList.empty() && info.PlayerSetup.ConsumeItemList.empty() &&
              info.PlayerSetup.BoostItemList.empty() && info.CommandList.empty() && info.SubRandomSeedList.empty());
}

TEST_F(StageLauncherTest, ABuiltRecordCarriesTheStageTheLoadoutAndTheSeeds) {
  const auto info = BFStageLauncher::Build(source, source.Fields[3].get(), Request());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->PlayerId, "1");
  EXPECT_EQ(info->IsNewStart, 1);
  // A fresh launch is marked by IsNewStart alone; a start mode is expected only on a resumed
  // record.
  EXPECT_EQ(info->StartMode, StageStartMode::None);
  EXPECT_EQ(info->RandomSeed, 1234);
  EXPECT_EQ(info->SubRandomSeedList, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(info->FieldUID, 103u);
  EXPECT_EQ(info->Level, 3);
  EXPECT_FALSE(info->SkillEnabled);  // below the skill start level
  EXPECT_EQ(info->StageMap.StageUid, 9001u);
  EXPECT_EQ(info->StageMap.MaxMoveTurnCount, 20);
  EXPECT_EQ(info->StageLayoutChecksum, 9001u * 7);
  EXPECT_EQ(info->PlayerSetup.PlayerId, "1");
  EXPECT_EQ(info->PlayerSetup.AIDataUID, 20482u);
  ASSERT_EQ(info->PlayerSetup.WeaponList.size(), 1u);
  EXPECT_EQ(info->PlayerSetup.WeaponList[0].UID, 10u);
  EXPECT_EQ(info->PlayerSetup.ConsumeItemList.size(), 2u);
  ASSERT_EQ(info->PlayerSetup.BoostItemList.size(), 2u);
  EXPECT_EQ(info->PlayerSetup.BoostItemList[1].UID, 21u);

  const auto infinite = BFStageLauncher::Build(source, source.Fields[8].get(), Request(true));
  ASSERT_NE(infinite, nullptr);
  EXPECT_TRUE(infinite->IsInfinite);
  EXPECT_TRUE(infinite->SkillEnabled);
  EXPECT_EQ(infinite->StageMap.MaxMoveTurnCount, 99);

  BFStageLaunchRequest daily = Request();
  daily.StageKind = StageKind::Daily;
  daily.DailyFieldType = DailyFieldType::Random;
  // Daily level 2 is below the skill start level of 5, so an enabled skill here can only come from
  // the stage kind.
  const auto dailyInfo = BFStageLauncher::Build(source, source.DailyFields[2].get(), daily);
  ASSERT_NE(dailyInfo, nullptr);
  EXPECT_TRUE(dailyInfo->SkillEnabled);  // daily stages always have the skill
  EXPECT_EQ(dailyInfo->DailyFieldType, DailyFieldType::Random);
}

// Build both reads and updates the saved lose count, so the order of the two launches matters: the
// first must leave the saved state alone for the second to start from level 3.
TEST_F(StageLauncherTest, TheLoseCountStaysOnTheSameLevelAndStartsAfreshOnAnother) {
  source.LastLevel = 3;
  source.LoseCount = 4;
  // The saved level equals the field level, so the 4 losses carry over and nothing is written.
  EXPECT_EQ(BFStageLauncher::Build(source, source.Fields[3].get(), Request())->ContinueLoseCount, 4);
  EXPECT_EQ(source.Saves, 0);
  // Level 8 differs from the saved 3, so the count drops to 0 and the pair (8, 0) is saved once.
  EXPECT_EQ(BFStageLauncher::Build(source, source.Fields[8].get(), Request())->ContinueLoseCount, 0);
  EXPECT_EQ(source.LastLevel, 8);
  EXPECT_EQ(source.LoseCount, 0);
  EXPECT_EQ(source.Saves, 1);
}

TEST_F(StageLauncherTest, NoRecordWithoutFieldRowOrStage) {
  std::string error;
  EXPECT_EQ(BFStageLauncher::Build(source, nullptr, Request(), &error), nullptr);
  EXPECT_FALSE(error.empty());
  BFStageLaunchRequest missing = Request();
  // The row of level 3 still names stage 9001. The failure shows that the stage is looked up by
  // the request's UID, and the error text names that UID.
  missing.StageMapUID = 1;
  EXPECT_EQ(BFStageLauncher::Build(source, source.Fields[3].get(), missing, &error), nullptr);
  EXPECT_NE(error.find("stage 1"), std::string::npos);
}

TEST_F(StageLauncherTest, RatesThatAddUpToZeroStayZeroAndAreLogged) {
  auto gen = [](int32_t rate) {
    auto g = std::make_shared<BFGenDataInfo>();
    g->BlockType = BlockColor::Red;
    g->Rate = rate;
    return g;
  };
  // Points at the stage held by the source, so the edits below are seen by the next Build without
  // storing it again.
  auto stage = std::const_pointer_cast<BFStageData>(source.Stages[9001]);
  stage->GenInfo = std::make_shared<BFBlockGenInfo>();
  // The rates add up to 4, so the weights are 1/4 = 0.25 and 2/4 = 0.5.
  stage->GenInfo->GenList = {gen(1), gen(1), gen(2)};
  const auto spread = BFStageLauncher::Build(source, source.Fields[3].get(), Request());
  ASSERT_EQ(spread->StageMap.GenList.size(), 3u);
  EXPECT_FLOAT_EQ(spread->StageMap.GenList[0].Weight(), 0.25f);
  EXPECT_FLOAT_EQ(spread->StageMap.GenList[2].Weight(), 0.5f);

  // Dividing by a sum of 0 would give NaN, which compares unequal to 0.0f and would fail the check
  // below.
  stage->GenInfo->GenList = {gen(0), gen(0)};
  engine::ScopedLogCapture log;
  const auto zero = BFStageLauncher::Build(source, source.Fields[3].get(), Request());
  ASSERT_EQ(zero->StageMap.GenList.size(), 2u);
  for (const BlockSupplyRule& rule : zero->StageMap.GenList) EXPECT_EQ(rule.Weight(), 0.0f);
  EXPECT_TRUE(log.Contains("GenList"));
}

// Each entry kind answered as success, refused for each reason, or naming a row the tables lack:
// a record only on success, and otherwise the one popup that belongs to the refusal.
TEST_F(StageLauncherTest, AnEnterAnswerGivesARecordOrOpensItsRefusalPopup) {
  enum class Kind { Normal, Daily, Infinite };
  // One answer and its expected outcome. Reason 0 on a refusal means short stamina for normal and
  // infinite stages, but daily stages show the general failure for it.
  struct Case {
    Kind kind;
    bool success;
    int32_t reason;
    int32_t level;      // 3 and 8 (normal), 2 (daily) are in the tables
    const char* popup;  // "" for a record
  };
  // A successful answer can still fail: levels 4, 9 and 7 have no row in the list their kind uses,
  // and they open the general failure popup.
  const Case cases[] = {
      {Kind::Normal, true, 0, 3, ""},           {Kind::Normal, false, 0, 3, "stamina"},
      {Kind::Normal, false, 1, 3, "failed"},    {Kind::Normal, false, 2, 3, "failed"},
      {Kind::Normal, true, 0, 4, "failed"},     {Kind::Daily, true, 0, 2, ""},
      {Kind::Daily, false, 0, 2, "failed"},     {Kind::Daily, false, 1, 2, "failed"},
      {Kind::Daily, true, 0, 9, "failed"},      {Kind::Infinite, true, 0, 8, ""},
      {Kind::Infinite, false, 0, 8, "stamina"}, {Kind::Infinite, false, 3, 8, "failed"},
      {Kind::Infinite, true, 0, 7, "failed"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so popups from an earlier case cannot satisfy or spoil this one.
    RecordingPopups popups;
    std::shared_ptr<StageStartInfo> info;
    if (c.kind == Kind::Normal) {
      EnterNormalStageResponse r;
      r.IsSuccess = c.success;
      r.ResultCode = c.reason;
      r.StageLevel = c.level;
      r.StageMapUID = 9001;
      r.WeaponUID = 10;
      r.BoostUIDList = {20, 21};
      info = BFStageLauncher::FromNormalStageResponse(source, &popups, r);
    } else if (c.kind == Kind::Daily) {
      EnterDailyStageResponse r;
      r.IsSuccess = c.success;
      r.ResultCode = c.reason;
      r.FieldLevel = c.level;
      r.DailyFieldType = DailyFieldType::Random;
      r.StageMapUID = 9001;
      r.WeaponUID = 11;
      info = BFStageLauncher::FromDailyStageResponse(source, &popups, r);
    } else {
      EnterInfiniteStageResponse r;
      r.IsSuccess = c.success;
      r.ResultCode = c.reason;
      r.FieldLevel = c.level;
      r.StageMapUID = 9001;
      r.WeaponUID = 12;
      r.BoostUIDList = {22};
      info = BFStageLauncher::FromInfiniteStageResponse(source, &popups, r);
    }
    // Names the failing case as kind/success/reason/level; the first case reads 0/1/0/3.
    const std::string where = std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(c.success) + "/" +
                              std::to_string(c.reason) + "/" + std::to_string(c.level);
    if (*c.popup == '\0') {
      ASSERT_NE(info, nullptr) << where;
      EXPECT_TRUE(popups.Shown.empty()) << where;
      EXPECT_EQ(info->Level, c.level) << where;
    } else {
      EXPECT_EQ(info, nullptr) << where;
      EXPECT_EQ(popups.Shown, std::vector<std::string>{c.popup}) << where;
    }
  }
}

// Passes null for the popups throughout, which the launcher has to accept. IsSuccess is not set,
// so the test also relies on a default response counting as a success. The weapons 10, 11 and 12
// differ per kind.
TEST_F(StageLauncherTest, EachEntryKindLaunchesWhatItsAnswerNames) {
  EnterNormalStageResponse normal;
  normal.StageLevel = 3;
  normal.StageMapUID = 9001;
  normal.WeaponUID = 10;
  normal.BoostUIDList = {20, 21};
  const auto n = BFStageLauncher::FromNormalStageResponse(source, nullptr, normal);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->StageKind, StageKind::Normal);
  EXPECT_FALSE(n->IsInfinite);
  EXPECT_EQ(n->StageMap.MaxMoveTurnCount, 20);
  EXPECT_EQ(n->FieldUID, 103u);
  EXPECT_EQ(n->PlayerSetup.WeaponList[0].UID, 10u);
  ASSERT_EQ(n->PlayerSetup.BoostItemList.size(), 2u);
  EXPECT_EQ(n->PlayerSetup.BoostItemList[0].UID, 20u);

  EnterDailyStageResponse daily;
  daily.FieldLevel = 2;
  daily.DailyFieldType = DailyFieldType::Random;
  daily.StageMapUID = 9001;
  daily.WeaponUID = 11;
  const auto d = BFStageLauncher::FromDailyStageResponse(source, nullptr, daily);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->StageKind, StageKind::Daily);
  EXPECT_EQ(d->DailyFieldType, DailyFieldType::Random);
  EXPECT_EQ(d->FieldUID, 500u);
  EXPECT_TRUE(d->SkillEnabled);
  EXPECT_EQ(d->PlayerSetup.WeaponList[0].UID, 11u);
  EXPECT_TRUE(d->PlayerSetup.BoostItemList.empty());
  // The daily list is the answer's own: the normal one has no row of that level.
  daily.DailyFieldType = DailyFieldType::Normal;
  // A missing row with null popups must still just return null.
  EXPECT_EQ(BFStageLauncher::FromDailyStageResponse(source, nullptr, daily), nullptr);

  EnterInfiniteStageResponse infinite;
  infinite.FieldLevel = 8;
  infinite.StageMapUID = 9001;
  infinite.WeaponUID = 12;
  const auto i = BFStageLauncher::FromInfiniteStageResponse(source, nullptr, infinite);
  ASSERT_NE(i, nullptr);
  EXPECT_TRUE(i->IsInfinite);
  // Infinite is a separate flag and not a stage kind, so code that checks only StageKind sees a
  // normal stage.
  EXPECT_EQ(i->StageKind, StageKind::Normal);
  EXPECT_EQ(i->StageMap.MaxMoveTurnCount, 99);
  EXPECT_EQ(i->Level, 8);
}

// Encodes a snapshot of the given start and log with seed 777 and 42 seconds of play. The version
// has to be overwritten before encoding, so that the caller decides which build the bytes claim to
// come from.
std::vector<uint8_t> Stored(const StageStartInfo& start, const IngameCommandLog& log, int32_t build) {
  auto snapshot = BFBoardUtil::BuildPlaySnapshot(&start, &log, 777, 42);
  snapshot->Version = build;
  return PlaySnapshotCodec::Encode(*snapshot);
}

TEST_F(StageLauncherTest, ASnapshotGivesTheRecordOfTheInterruptedStage) {
  for (const bool daily : {false, true}) {
    // The normal round is also infinite, so the two rounds cover the infinite flag, the daily kind
    // and the daily field type.
    BFStageLaunchRequest request = Request(!daily);
    if (daily) {
      request.StageKind = StageKind::Daily;
      request.DailyFieldType = DailyFieldType::Random;
    }
    const auto fresh =
        BFStageLauncher::Build(source, daily ? source.DailyFields[2].get() : source.Fields[8].get(), request);
    ASSERT_NE(fresh, nullptr);
    IngameCommandLog log;
    // The arguments above 65535 must come back whole, unlike the item counts, which are limited to
    // 16 bits.
    log.Record(IngameCommandType::SwapBlockInDirect, 70000, 70001, 300);
    log.Record(IngameCommandType::UseItem, 30, 12, 13);

    const auto resumed =
        BFStageLauncher::FromPlaySnapshot(source, StageStartMode::LoadLastStage, Stored(*fresh, log, source.Build));
    ASSERT_NE(resumed, nullptr) << daily;
    EXPECT_EQ(resumed->StartMode, StageStartMode::LoadLastStage);
    EXPECT_EQ(resumed->IsNewStart, 0);
    // The stage's own seed is 1234, so 777 proves that the seed comes from the snapshot.
    EXPECT_EQ(resumed->RandomSeed, 777);
    EXPECT_TRUE(resumed->SubRandomSeedList.empty());  // the stored seed is used unchanged
    EXPECT_EQ(resumed->PlayTimeSeconds, 42);
    EXPECT_EQ(resumed->FieldUID, fresh->FieldUID);
    EXPECT_EQ(resumed->Level, fresh->Level);
    EXPECT_EQ(resumed->StageKind, fresh->StageKind);
    EXPECT_EQ(resumed->DailyFieldType, fresh->DailyFieldType);
    EXPECT_EQ(resumed->IsInfinite, fresh->IsInfinite);
    EXPECT_EQ(resumed->SkillEnabled, fresh->SkillEnabled);
    EXPECT_EQ(resumed->StageMap.MaxMoveTurnCount, fresh->StageMap.MaxMoveTurnCount);
    EXPECT_EQ(resumed->PlayerSetup.WeaponList[0].UID, 10u);
    ASSERT_EQ(resumed->PlayerSetup.ConsumeItemList.size(), 2u);
    // The 70000 items are capped at the 16-bit maximum. Plain truncation would have given 70000 -
    // 65536 = 4464.
    EXPECT_EQ(resumed->PlayerSetup.ConsumeItemList[1].Count, 65535);
    EXPECT_EQ(resumed->PlayerSetup.BoostItemList.size(), 2u);
    ASSERT_EQ(resumed->CommandList.size(), 2u);
    EXPECT_EQ(resumed->CommandList[0], (IngameCommand{IngameCommandType::SwapBlockInDirect, 70000, 70001, 300}));
  }
}

// Resuming replays commands against the current data, so a snapshot is refused as soon as the
// build, field row, stage or layout differs from what it was stored with.
TEST_F(StageLauncherTest, ASnapshotThatNoLongerFitsIsNotResumed) {
  const auto fresh = BFStageLauncher::Build(source, source.Fields[3].get(), Request());
  IngameCommandLog log;
  // Taken from the unchanged source and shared by the cases, so each refusal comes from the one
  // change that case makes.
  const std::vector<uint8_t> good = Stored(*fresh, log, source.Build);
  struct Case {
    const char* name;
    std::function<void(FakeLaunchSource&)> change;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"nothing stored", [](auto&) {}, {}},
      {"truncated", [](auto&) {}, std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"another build", [](auto& s) { s.Build += 1; }, good},
      {"field row gone", [](auto& s) { s.Fields.erase(3); }, good},
      {"stage gone", [](auto& s) { s.Stages.clear(); }, good},
      {"layout changed", [](auto& s) { s.ChecksumSalt = 1; }, good},
  };
  for (const Case& c : cases) {
    // Each case works on a copy, which leaves the fixture intact for the final check.
    FakeLaunchSource changed = source;
    c.change(changed);
    std::string error;
    EXPECT_EQ(BFStageLauncher::FromPlaySnapshot(changed, StageStartMode::LoadLastStage, c.bytes, &error), nullptr)
        << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // The control: the same bytes resume when nothing was changed. It also shows that the error
  // argument is optional.
  EXPECT_NE(BFStageLauncher::FromPlaySnapshot(source, StageStartMode::LoadLastStage, good), nullptr);
}

}  // namespace
