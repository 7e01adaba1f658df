/*
 * Exercises BFStagePlayState, the state of one stage play: the choice of a random seed, set-up and
 * reset, move and time limits, and the counters kept during play. A play is set up first, then
 * changed through its methods, and Reset clears it for the next one. Seed choice also depends on a
 * saved record of used seeds, which outlives a single play and is read back by
 * BFLocalRecordStore::Init. Several tests replace or remove shared services such as the record
 * store and the singleton registry to see how the play state copes without them.
 */
#include "engine/core/log.h"
#include "game/core/prefs.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/score_calculator.h"
#include "play_state_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using SeedCycle = PlayStateFixture;

// The record lists the seeds already used by one stage. A pick is drawn from those not listed, and
// the list restarts once it covers all of them.
TEST_F(SeedCycle, EveryAlternativeSeedIsPlayedOnceBeforeAnyRepeats) {
  SeedRecord().SetStageMapUID(7);
  SeedRecord().AddIgnoreSeed(11);
  SeedRecord().AddIgnoreSeed(33);
  Start(7, {11, 22, 33});
  // With 11 and 33 used, 22 is the only seed left, so the result is certain although the pick is
  // random.
  EXPECT_EQ(play.PickRandomSeed(), 22);
  EXPECT_EQ(SeedRecord().GetData().StageMapUID, 7u);
  EXPECT_EQ(SeedRecord().GetData().IgnoreRandomSeedList, (std::vector<int32_t>{11, 33, 22}));

  // All three used: the record starts afresh and holds only the new pick.
  Start(7, {11, 22, 33});
  // The pick is random among all three here, so the rest of the test works with whatever came out.
  const int32_t wrapped = play.PickRandomSeed();
  EXPECT_TRUE(wrapped == 11 || wrapped == 22 || wrapped == 33) << wrapped;
  EXPECT_EQ(SeedRecord().GetData().IgnoreRandomSeedList, (std::vector<int32_t>{wrapped}));

  // The next two starts take the other two, in some order.
  std::set<int32_t> seen = {wrapped};
  // Two more picks must fill the set whatever the order, because each one excludes those already
  // recorded: after 22, for example, only 11 and 33 remain.
  for (int32_t i = 0; i < 2; ++i) {
    Start(7, {11, 22, 33});
    seen.insert(play.PickRandomSeed());
  }
  EXPECT_EQ(seen, (std::set<int32_t>{11, 22, 33}));

  // The record is saved: the next program start reads it back.
  BFLocalRecordStore::Init();
  // Three entries show that the picks were stored as they were made, since Init reloads the record
  // from storage.
  EXPECT_EQ(SeedRecord().GetData().IgnoreRandomSeedList.size(), 3u);
}

// The used seeds count only for the stage that owns the record. Picking for stage 6 drops both
// entries of stage 5, makes 6 the owner and lists only the new pick.
TEST_F(SeedCycle, AnotherStageStartsTheCycleAfresh) {
  SeedRecord().SetStageMapUID(5);
  SeedRecord().AddIgnoreSeed(1);
  SeedRecord().AddIgnoreSeed(2);
  Start(6, {1});  // seed 1 was used, but by stage 5
  EXPECT_EQ(play.PickRandomSeed(), 1);
  EXPECT_EQ(SeedRecord().GetData().StageMapUID, 6u);
  EXPECT_EQ(SeedRecord().GetData().IgnoreRandomSeedList, (std::vector<int32_t>{1}));
}

TEST_F(SeedCycle, AStageWithoutAlternativesUsesItsDefaultSeed) {
  // The record of the same stage, or of none, stays as it is.
  for (uint32_t owner : {0u, 8u}) {
    // Each round needs an empty record, or the entry added in the first round would make the size
    // check below fail.
    SeedRecord().Reset();
    SeedRecord().SetStageMapUID(owner);
    SeedRecord().AddIgnoreSeed(4);
    Start(8, {}, 1234);
    // The default seed is not added to the used list, which keeps its one entry and its owner.
    EXPECT_EQ(play.PickRandomSeed(), 1234);
    EXPECT_EQ(SeedRecord().GetData().StageMapUID, owner);
    EXPECT_EQ(SeedRecord().GetData().IgnoreRandomSeedList.size(), 1u);
  }
  // Another stage's record is reset and saved.
  SeedRecord().SetStageMapUID(3);
  Start(8, {}, 1234);
  // Owner 3 is neither 0 nor the current stage 8, so the record is emptied. Its owner becomes 0
  // and not 8, because no alternative seed was picked.
  EXPECT_EQ(play.PickRandomSeed(), 1234);
  EXPECT_EQ(SeedRecord().GetData().StageMapUID, 0u);
  EXPECT_TRUE(SeedRecord().GetData().IgnoreRandomSeedList.empty());
  // Reloading proves that the reset was written to storage and not just made in memory.
  BFLocalRecordStore::Init();
  EXPECT_EQ(SeedRecord().GetData().StageMapUID, 0u);
}

TEST_F(SeedCycle, ADamagedStoredRecordIsTreatedAsEmptyAndLogged) {
  const std::string key = SeedRecord().RecordKey();
  // Spelled out because saved records are found by this exact text; with a different key, existing
  // ones would no longer be read.
  EXPECT_EQ(key, "IngameData_IgnoreSubRandomSeed_1. 0. 0. 2");
  // Three kinds of damage: JSON cut off in the middle, a list of the wrong type, and a negative
  // number for an unsigned UID.
  for (const char* text : {"{\"StageMapUID\": 7, \"IgnoreRandomSeedList\": [11,", "{\"IgnoreRandomSeedList\": \"x\"}",
                           "{\"StageMapUID\": -4}"}) {
    SCOPED_TRACE(text);
    BFPrefs::SetString(key, text);
    // Must exist before Init, which reads the text and logs the warning. Exactly one warning is
    // expected per damaged record.
    engine::ScopedLogCapture log;
    BFLocalRecordStore::Init();
    EXPECT_EQ(SeedRecord().GetData().StageMapUID, 0u);
    EXPECT_TRUE(SeedRecord().GetData().IgnoreRandomSeedList.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // Play goes on and the next save replaces the damaged text.
    Start(7, {11});
    EXPECT_EQ(play.PickRandomSeed(), 11);
    BFLocalRecordStore::Init();
    // Only the new pick is left after a reload, so the damaged text has been overwritten.
    EXPECT_EQ(SeedRecord().GetData().IgnoreRandomSeedList, (std::vector<int32_t>{11}));
  }
}

// Losing the store costs only the memory of used seeds. Alternatives are still picked, and an
// empty list still falls back to the default, which is 99 when Start is given none.
TEST_F(SeedCycle, WithoutTheRecordStoreSeedsAreStillPicked) {
  BFLocalRecordStore::Release();
  engine::ScopedLogCapture log;
  Start(7, {11});
  EXPECT_EQ(play.PickRandomSeed(), 11);
  Start(7, {});
  EXPECT_EQ(play.PickRandomSeed(), 99);
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
}

using PlayStateSetup = PlayStateFixture;

TEST_F(PlayStateSetup, SetupCopiesTheStartRecordAndBuildsMissionsAndFlags) {
  StageStartInfo start;
  start.Level = 42;
  start.StageKind = StageKind::Daily;
  start.DailyFieldType = DailyFieldType::Random;
  start.SkillEnabled = true;
  start.SubRandomSeedList = {5, 6};
  start.StageMap.StageMode = StageLimitType::Time;
  start.StageMap.MaxMoveTurnCount = 90;
  auto withAdd = MissionData(10, BlockColor::Red, BlockKind::None);
  // The extra count is added to the base, so the target becomes 10 + 5 = 15.
  withAdd->AddCount = 5;
  // Five entries give four missions because the null one is skipped. An entry with a colour but no
  // kind becomes a Normal mission, while the duck's Red is replaced by Gimmick.
  start.StageMap.MissionDataList = {
      withAdd,
      MissionData(3, BlockColor::None, BlockKind::None, CellLayerKind::Jam, /*animal*/ true),
      MissionData(4, BlockColor::Red, BlockKind::G_Duck2x2),
      MissionData(2, BlockColor::None, BlockKind::G_Frog),
      nullptr,
  };
  play.SetupStage(start, 77, StageDifficulty::Hard, 1234);

  EXPECT_EQ(play.FieldUid, 77u);
  EXPECT_EQ(play.FieldLevel, 42);
  EXPECT_EQ(play.Difficulty, StageDifficulty::Hard);
  EXPECT_EQ(play.FieldKind, StageKind::Daily);
  EXPECT_EQ(play.DailyFieldType, DailyFieldType::Random);
  EXPECT_EQ(play.PlayMode, StagePlayMode::Daily);
  EXPECT_TRUE(play.IsSkillEnabled);
  EXPECT_EQ(play.LimitType, StageLimitType::Time);
  EXPECT_EQ(play.LimitValue, 90);
  // The limit of 90 fills both the moves and the clock, whichever of the two the stage mode uses.
  EXPECT_EQ(play.MovesLeft, 90);
  EXPECT_FLOAT_EQ(play.TimeLeft, 90.0f);
  EXPECT_EQ(play.DefaultSeed, 1234);
  EXPECT_EQ(play.SeedList, (std::vector<int32_t>{5, 6}));

  ASSERT_EQ(play.MissionCount(), 4);
  EXPECT_EQ(play.GetMission(0)->Target, 15);
  EXPECT_EQ(play.GetMission(0)->Kind, BlockKind::Normal);
  EXPECT_TRUE(play.GetMission(1)->IsSpecial);
  EXPECT_EQ(play.GetMission(2)->Color, BlockColor::Gimmick);
  // The Jam mission is an animal mission and sets no flag.
  EXPECT_EQ(play.MissionFlags, MissionFlag::Duck | MissionFlag::Frog);
  EXPECT_TRUE(play.HasFlags(MissionFlag::Duck | MissionFlag::Frog));
  EXPECT_FALSE(play.HasFlags(MissionFlag::Jam));

  // The stage kind is still Daily, so the mode expected below shows that the infinite flag takes
  // precedence.
  start.IsInfinite = true;
  start.StageMap.MissionDataList = {MissionData(3, BlockColor::None, BlockKind::None, CellLayerKind::Jam)};
  play.SetupStage(start, 77, StageDifficulty::Hard, 1234);
  EXPECT_EQ(play.PlayMode, StagePlayMode::Infinite);
  // Duck and Frog are gone: a second set-up replaces the missions and their flags instead of
  // adding to them.
  EXPECT_EQ(play.MissionFlags, MissionFlag::Jam);
  EXPECT_EQ(play.MissionCount(), 1);
}

TEST_F(PlayStateSetup, ResetClearsThePlayButKeepsTheStageIdentity) {
  // Everything from here to Reset gives a field a value other than its cleared one, so a field
  // that Reset skips is noticed.
  Start(9, {1, 2});
  play.SetStageMapParams(9, 0.5f, 0, 0, 0, 0, 0);
  play.IsCleared = true;
  play.IsFinishTime = true;
  play.IsPlayStarted = true;
  play.IsSnapshotEnabled = false;
  play.GradePoint = 50;
  play.ComboCount = 3;
  play.TotalStepDownCount = 8;
  play.BeginPendingAction();
  play.QuestCounter.CollectRed = 4;
  play.PendingQuestValue = 2;
  play.IsPendingQuestComplete = true;
  play.AddTurnSuppliedKind(BlockKind::G_Duck1x1);
  play.ChocolateCount = 6;
  play.ConsumeMove();

  play.Reset();
  EXPECT_FALSE(play.IsFinishTime || play.IsPlayStarted || play.HasPendingActions() || play.IsPendingQuestComplete);
  // Snapshots are on by default, so this flag goes back to true while the other flags checked here
  // go back to false.
  EXPECT_TRUE(play.IsSnapshotEnabled);
  EXPECT_EQ(play.GradePoint + play.ComboCount + play.MovesLeft + play.MovesUsed + play.ChocolateCount, 0);
  EXPECT_EQ(play.TotalStepDownCount, 0u);
  EXPECT_EQ(play.QuestCounter.CollectRed, 0);
  EXPECT_EQ(play.PendingQuestValue, 0);
  EXPECT_TRUE(play.SeedList.empty() && play.Missions.empty() && play.TurnSuppliedKinds.empty());
  // Set-up overwrites these; the end of the stage sets IsCleared before anything reads it.
  EXPECT_EQ(play.StageUid, 9u);
  // The seed list is emptied but the default seed stays, as do the stage UID and the rates.
  EXPECT_EQ(play.DefaultSeed, 99);
  EXPECT_FLOAT_EQ(play.PlayerReFulldownRate, 0.5f);
  EXPECT_TRUE(play.IsCleared);
}

using PlayStateLimits = PlayStateFixture;

// Covers both limits on one play. LimitType alone decides which of them IsLimitExhausted looks at.
TEST_F(PlayStateLimits, MovesStopAtZeroAndTheClockRunsOnlyAfterTheFirstMove) {
  Start(1, {});
  play.MovesLeft = 1;
  play.ConsumeMove();
  // With no moves left this does nothing, so it must not count as a used move either.
  play.ConsumeMove();
  EXPECT_EQ(play.MovesLeft, 0);
  EXPECT_EQ(play.MovesUsed, 1);
  EXPECT_TRUE(play.HasUsedMove());
  EXPECT_TRUE(play.IsLimitExhausted());
  play.AddMoves(3);
  EXPECT_FALSE(play.IsLimitExhausted());
  play.ClearMovesLeft();
  EXPECT_EQ(play.MovesLeft, 0);

  play.LimitType = StageLimitType::Time;
  play.TimeLeft = 1.0f;
  play.TickTimer(0.5f);
  EXPECT_FLOAT_EQ(play.TimeLeft, 1.0f);  // not started
  play.StartTimer();
  play.TickTimer(0.75f);
  // Only the tick after the start counts: 1.0 - 0.75 = 0.25.
  EXPECT_FLOAT_EQ(play.TimeLeft, 0.25f);
  // No moves are left by now, but in a timed stage only the clock matters.
  EXPECT_FALSE(play.IsLimitExhausted());
  play.TickTimer(5.0f);
  // A tick longer than the remaining time stops at exactly 0 and does not go negative.
  EXPECT_EQ(play.TimeLeft, 0.0f);
  EXPECT_TRUE(play.IsTimeUp());
  EXPECT_TRUE(play.IsLimitExhausted());
  // An unknown limit type never counts as exhausted, even though both the moves and the time are
  // at 0.
  play.LimitType = static_cast<StageLimitType>(5);
  EXPECT_FALSE(play.IsLimitExhausted());
}

TEST_F(PlayStateLimits, ARevivalSetsTheContentsTableAmount) {
  auto contents = std::make_shared<BFContentsCommonCategory>();
  contents->RevivalMoveTurn = 5;
  contents->RewardAdsRevivalMoveTurn = 3;
  contents->RevivalTimeSec = 30;
  contents->IngameClearRewardGoldNormal = 10;
  contents->IngameClearRewardGoldHard = 20;
  contents->IngameClearRewardGoldDaily = 30;
  // The play state finds the table through the singleton, so it has to be registered before the
  // first revival.
  BFSingleton<BFContentsCommonCategory>::SetInstance(contents);

  Start(1, {});
  // The amount replaces the moves left and is not added to them: starting from 9 also ends at 5,
  // or at 3 for the rewarded ad.
  for (int32_t before : {0, 9}) {
    play.MovesLeft = before;
    play.ApplyRevival(false);
    EXPECT_EQ(play.MovesLeft, 5);
    play.ApplyRevival(true);
    EXPECT_EQ(play.MovesLeft, 3);
  }
  EXPECT_EQ(play.RevivalCount, 0);  // the revival command counts it
  play.CountRevival();
  EXPECT_EQ(play.RevivalCount, 1);
  play.LimitType = StageLimitType::Time;
  play.TimeLeft = 0.0f;
  // A timed stage gets the 30 seconds of RevivalTimeSec here, although this is the ad revival; the
  // smaller ad amount concerns moves.
  play.ApplyRevival(true);
  EXPECT_FLOAT_EQ(play.TimeLeft, 30.0f);

  const std::pair<StageDifficulty, int32_t> gold[] = {{StageDifficulty::Normal, 10},
                                                      {StageDifficulty::Hard, 20},
                                                      {StageDifficulty::Daily, 30},
                                                      {static_cast<StageDifficulty>(9), 10}};
  // The last pair is a difficulty outside the enum, which falls back to the Normal reward.
  for (auto [difficulty, amount] : gold) {
    play.Difficulty = difficulty;
    EXPECT_EQ(play.GetClearRewardGold(), amount);
  }

  // Without the table nothing changes.
  engine::SingletonRegistry::Get().Clear();
  engine::ScopedLogCapture log;
  play.ApplyRevival(false);
  EXPECT_FLOAT_EQ(play.TimeLeft, 30.0f);
  EXPECT_EQ(play.GetClearRewardGold(), 0);
  // One error is expected from the two calls together.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

using PlayStateCounters = PlayStateFixture;

// A rate is its base plus the combo count times its step. With a combo of 2, matching gives 0.2 +
// 2 * 0.02 = 0.24 and making a special block gives 0.1 + 2 * 0.01 = 0.12.
TEST_F(PlayStateCounters, AssistRatesGrowWithTheComboAndSwitchInTheFinishTime) {
  Start(1, {});
  play.SetStageMapParams(1, 0.1f, 0.01f, 0.2f, 0.02f, 0.3f, 0.03f);
  EXPECT_FLOAT_EQ(play.GetAssistRate(NewBlockAssistKind::ExistMatchingBlockInNewBlock), 0.2f);
  EXPECT_FLOAT_EQ(play.GetAssistRate(NewBlockAssistKind::ExistPossibleMakeSpecialBlockInNewBlock), 0.1f);
  play.IncCombo();
  play.IncCombo();
  EXPECT_FLOAT_EQ(play.GetAssistRate(NewBlockAssistKind::ExistMatchingBlockInNewBlock), 0.24f);
  EXPECT_FLOAT_EQ(play.GetAssistRate(NewBlockAssistKind::ExistPossibleMakeSpecialBlockInNewBlock), 0.12f);
  EXPECT_EQ(play.GetAssistRate(NewBlockAssistKind::None), 0.0f);
  play.IsFinishTime = true;
  // The finish time uses its own pair of values with the same combo: 0.3 + 2 * 0.03 = 0.36.
  EXPECT_FLOAT_EQ(play.GetAssistRate(NewBlockAssistKind::ExistMatchingBlockInNewBlock), 0.36f);
  EXPECT_EQ(play.GetAssistRate(NewBlockAssistKind::None), 0.0f);
}

TEST_F(PlayStateCounters, GradePointsFromTheScoreCalculatorAndFinishTimeGold) {
  Start(1, {});
  BFIngameCommonCategory points;
  points.GradePointPerAttack = 10;
  BFScoreCalculator calculator;
  ASSERT_TRUE(calculator.Initialize(&play, &points));
  // The calculator writes straight into the play state: 3 attacks at 10 points each give 30.
  calculator.AddScore(BFScoreType::DestroyBlock, 3);
  EXPECT_EQ(play.GradePoint, 30);
  EXPECT_EQ(play.TurnGradePoint, 30);
  play.ResetTurnGradePoint();

  // Outside the finish time the amount is refused and false is returned, so no gold is collected.
  EXPECT_FALSE(play.AddTrackedCounter(50));
  EXPECT_EQ(play.FinishTimeRewardGold, 0);
  play.IsFinishTime = true;
  // Adds the 5 as points without any table factor: 30 + 5 = 35.
  play.AddGradePoint(BFScoreType::Combo, 5);
  EXPECT_EQ(play.GradePoint, 35);
  EXPECT_EQ(play.TurnGradePoint, 0);  // the finish time shows no turn points
  EXPECT_TRUE(play.AddTrackedCounter(50));
  EXPECT_TRUE(play.AddTrackedCounter(7));
  EXPECT_EQ(play.FinishTimeRewardGold, 57);
}

// A surplus End must not push a count to -1, because the next Begin would then bring it to 0 and
// hide work that is still pending.
TEST_F(PlayStateCounters, PendingCountsNeverGoBelowZero) {
  struct Pair {
    void (BFStagePlayState::*begin)();
    void (BFStagePlayState::*end)();
    int32_t BFStagePlayState::*count;
  };
  // Member pointers run the same steps on each Begin and End pair; a new kind of pending work
  // needs an entry here.
  const Pair pairs[] = {
      {&BFStagePlayState::BeginPendingAction, &BFStagePlayState::EndPendingAction,
       &BFStagePlayState::PendingActionCount},
      {&BFStagePlayState::BeginSkillCollect, &BFStagePlayState::EndSkillCollect,
       &BFStagePlayState::PendingSkillCollectCount},
      {&BFStagePlayState::BeginCarpetFlight, &BFStagePlayState::EndCarpetFlight, &BFStagePlayState::PendingCarpetCount},
      {&BFStagePlayState::BeginPendingEffect, &BFStagePlayState::EndPendingEffect,
       &BFStagePlayState::PendingEffectCount},
  };
  for (const Pair& p : pairs) {
    // A new state per pair, so that HasPendingActions depends on the one count under test.
    BFStagePlayState s;
    (s.*p.end)();
    EXPECT_EQ(s.*p.count, 0);
    EXPECT_FALSE(s.HasPendingActions());
    (s.*p.begin)();
    (s.*p.begin)();
    EXPECT_TRUE(s.HasPendingActions());
    (s.*p.end)();
    EXPECT_EQ(s.*p.count, 1);
    s.ClearPendingCounters();
    EXPECT_FALSE(s.HasPendingActions());
  }
}

TEST_F(PlayStateCounters, TurnKindsQuestValueAndFish) {
  play.AddTurnSuppliedKind(BlockKind::G_Duck1x1);
  play.AddTurnSuppliedKind(BlockKind::G_Duck1x1);
  // A kind supplied twice in a turn is kept once.
  EXPECT_EQ(play.TurnSuppliedKinds.size(), 1u);
  EXPECT_TRUE(play.IsTurnSuppliedKind(BlockKind::G_Duck1x1));
  play.ClearTurnSuppliedKinds();
  EXPECT_FALSE(play.IsTurnSuppliedKind(BlockKind::G_Duck1x1));

  EXPECT_TRUE(play.AddPendingQuestValue(2));
  EXPECT_TRUE(play.AddPendingQuestValue(3));
  play.IsPendingQuestComplete = true;
  play.IsFinishTime = true;
  // The finish time refuses further quest value, so the total stays at 2 + 3 = 5.
  EXPECT_FALSE(play.AddPendingQuestValue(4));
  EXPECT_EQ(play.PendingQuestValue, 5);
  play.ClearPendingQuestValue();
  EXPECT_EQ(play.PendingQuestValue, 0);
  // Clearing the value also withdraws the completion flag, so the two cannot disagree.
  EXPECT_FALSE(play.IsPendingQuestComplete);

  EXPECT_EQ(play.GetFishCount(), 3);
  play.SetFishUpgraded();
  EXPECT_EQ(play.GetFishCount(), 5);
}

}  // namespace
