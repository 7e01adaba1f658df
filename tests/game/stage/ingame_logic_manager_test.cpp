/*
 * Drives the logic manager through a stage's life with scripted phases: Setup takes the factory,
 * PrepareStage builds the stage from a start record, and then either Start enters the first phase
 * or a resumed record is replayed by FrameStep. The factory hands each phase its script and
 * remembers the phase, so a test can count the steps it got. ScreenServices stands on the other
 * side and records what the manager sends to the screen. Some tests install singletons or change a
 * game constant, which other tests in the process would see, so they clear or restore them at the
 * end. The last test needs no manager and checks the result phase's rule for a next stage.
 */
#include "game/stage/ingame_logic_manager.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"
#include "game/data/tutorial_records.h"
#include "game/stage/ending_phases.h"
#include "game/stage/stage_launcher.h"
#include "tests/support/stage/golden_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using T = BFIngamePhaseType;

// A phase that runs a script as its step and can reach the replay's end.
class ScriptPhase final : public BFIngamePhase {
 public:
  // An empty script is allowed and makes the step do nothing but count.
  std::function<void(ScriptPhase&)> Script;
  int32_t Steps = 0;
  // Log and EndReplay open protected parts of the base class to scripts, which are plain functions
  // outside it.
  IngameCommandLog& Log() { return *m_Context.CommandLog; }
  bool EndReplay() { return EndReplayIfDone(); }

 protected:
  bool OnEnter(const PhaseEnterMessage*) override { return true; }
  void OnExit() override {}
  void Step() override {
    // Counted before the script runs, so a step whose script throws is still included.
    ++Steps;
    if (Script) Script(*this);
  }
};

class ScriptFactory final : public IBFIngamePhaseFactory {
 public:
  std::unique_ptr<BFIngamePhase> CreatePhase(BFIngamePhaseType type) override {
    auto phase = std::make_unique<ScriptPhase>();
    // The script is copied into the phase here, so a test has to fill Scripts before the phase is
    // made. Asking count first keeps operator[] from adding an empty entry.
    if (Scripts.count(type)) phase->Script = Scripts[type];
    // A plain pointer without ownership: it is valid as long as the caller keeps the returned
    // phase, and a second phase of the same type replaces it.
    Made[type] = phase.get();
    return phase;
  }
  std::map<T, std::function<void(ScriptPhase&)>> Scripts;
  std::map<T, ScriptPhase*> Made;
};

// StartGame replays one command per step, the way the input phase takes them, and ends the
// replay when they are used up.
void ReplayOnePerStep(ScriptPhase& p) {
  // Finding the log empty takes a step of its own, so 250 commands need 251 steps until the replay
  // ends.
  if (p.Log().PeekNext() != nullptr) {
    p.Log().ConsumeCurrent();
    return;
  }
  p.EndReplay();
}

// The screen side, recorded.
class ScreenServices final : public IBFIngameFlowServices {
 public:
  // Answers at once with a refusal, so a consume request cannot leave a test waiting.
  void RequestUseConsumeItem(uint32_t, std::function<void(bool)> done) override { done(false); }
  void ShowRequestFailedPopup(std::function<void()>) override {}
  void ShowWeaponInfo(uint32_t) override {}
  void ClearPlaySnapshot() override {}
  void ShowTutorialFocus(bool show, bool, const std::vector<BoardCoord>& cells, float) override {
    // Keeps the number of cells, not their positions, so comparisons with Focus tell calls apart
    // by state and count.
    Focus.emplace_back(show, cells.size());
  }
  void SyncItemCounts() override { ++ItemSyncs; }
  std::vector<std::pair<bool, size_t>> Focus;
  int32_t ItemSyncs = 0;
};

class LogicManagerTest : public ::testing::Test {
 protected:
  // Each call builds a new record, so a test can edit its own without touching another's.
  std::shared_ptr<StageStartInfo> Fresh(const BFStageData& stage) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, stage, false, 0);
    return info;
  }
  std::shared_ptr<StageStartInfo> Resumed(const BFStageData& stage, int32_t commands) {
    auto info = Fresh(stage);
    info->StartMode = StageStartMode::LoadLastStage;
    // An arbitrary value that the replay test reads back as the flow's play time.
    info->PlayTimeSeconds = 77;
    for (int32_t i = 0; i < commands; ++i)
      info->CommandList.push_back({IngameCommandType::SwapBlock, 70000u + static_cast<uint32_t>(i), 1, 0});
    return info;
  }

  // Declared before the manager so that it is destroyed after it; the manager is given its address
  // in Setup.
  ScriptFactory factory;
  BFIngameLogicManager logic;
};

TEST_F(LogicManagerTest, AStageAndSeedBuildTheSameBoardAsTheStageTool) {
  // Both rounds use the same manager, so this also shows that Setup works again after Release.
  for (uint32_t uid : {1013u, 1014u}) {
    SCOPED_TRACE(uid);
    const auto stage = golden_test::ContentStage(uid);
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(logic.Setup(&factory));
    std::string error;
    ASSERT_TRUE(logic.PrepareStage(Fresh(*stage), *stage, 7, &error)) << error;
    golden_test::StageBoard tool(uid, 7);
    EXPECT_EQ(BFBoardText::Print(logic.Stage.Board), tool.Text());
    // Two equal boards could still come from different numbers of draws, and then later draws from
    // the same seed would differ.
    EXPECT_EQ(logic.Stage.Random.DrawCount(), tool.builder.Random.DrawCount());
    EXPECT_EQ(logic.Players.Count(), 1);
    EXPECT_EQ(logic.Flow->CurrentPhaseType(), T::None);
    logic.Start();
    EXPECT_EQ(logic.Flow->CurrentPhaseType(), T::StartGame);
    logic.Release();
  }
}

// With 100 steps a frame, 250 commands shrink to 150, then to 50; the third frame takes those 50
// and uses one more step to end the replay. Start is not called: a resumed stage reaches StartGame
// by itself.
TEST_F(LogicManagerTest, AResumedStageReplaysAHundredStepsAFrameThenBecomesReadyAfterTheDelay) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  factory.Scripts[T::StartGame] = ReplayOnePerStep;
  ASSERT_TRUE(logic.Setup(&factory));
  ASSERT_TRUE(logic.PrepareStage(Resumed(*stage, 250), *stage, 7));
  EXPECT_EQ(logic.CommandLog.QueueCount(), 250);
  bool ready = false;
  logic.SetReadyCallback([&] { ready = true; });
  EXPECT_TRUE(logic.Director.IsSuspended());
  EXPECT_FALSE(logic.CanPause());

  logic.FrameStep(0.02f);
  EXPECT_EQ(factory.Made[T::StartGame]->Steps, BFIngameLogicManager::kReplayStepsPerFrame);
  EXPECT_EQ(logic.CommandLog.QueueCount(), 150);
  logic.FrameStep(0.02f);
  logic.FrameStep(0.02f);  // the last 50, then the end of the replay
  EXPECT_FALSE(logic.IsReplaying());
  EXPECT_FALSE(logic.Director.IsSuspended());
  // The clock shows the saved 77 seconds; the frames spent replaying add nothing to it.
  EXPECT_FLOAT_EQ(logic.Flow->GetPlayTime(), 77.0f);
  EXPECT_FALSE(ready);

  // 0.2 s, then one frame.
  int32_t frames = 0;
  // Four frames of 0.05 s make up the 0.2 s and the fifth reports ready. The limit of 50 turns a
  // callback that is not called into a failed check instead of an endless loop.
  while (!ready && frames < 50) {
    logic.FrameStep(0.05f);
    ++frames;
  }
  EXPECT_TRUE(ready);
  EXPECT_EQ(frames, 5);
}

TEST_F(LogicManagerTest, AnEmptyCommandListIsReadyAfterTheDelayAndOneFrame) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  factory.Scripts[T::StartGame] = ReplayOnePerStep;
  ASSERT_TRUE(logic.Setup(&factory));
  ASSERT_TRUE(logic.PrepareStage(Resumed(*stage, 0), *stage, 7));
  bool ready = false;
  logic.SetReadyCallback([&] { ready = true; });
  // This frame ends the replay and does not count towards the delay, so the 0.2 s come from the
  // next two frames and the fourth reports ready.
  logic.FrameStep(0.1f);  // the drained queue is seen at the first step
  EXPECT_FALSE(logic.IsReplaying());
  logic.FrameStep(0.1f);
  logic.FrameStep(0.1f);  // 0.2 s have passed
  EXPECT_FALSE(ready);
  logic.FrameStep(0.1f);
  EXPECT_TRUE(ready);
}

// The exception is caught inside FrameStep, or it would end the test. Three frames give three
// faults and three steps, so outside a replay a frame makes one step and a fault does not stop the
// following frames.
TEST_F(LogicManagerTest, AFaultInAFrameIsCountedAndTheNextFrameStepsAgain) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  factory.Scripts[T::StartGame] = [](ScriptPhase&) { throw std::runtime_error("broken step"); };
  ASSERT_TRUE(logic.Setup(&factory));
  ASSERT_TRUE(logic.PrepareStage(Fresh(*stage), *stage, 7));
  logic.Start();
  for (int i = 0; i < 3; ++i) logic.FrameStep(0.02f);
  EXPECT_EQ(logic.FaultCount(), 3);
  EXPECT_EQ(factory.Made[T::StartGame]->Steps, 3);
}

TEST_F(LogicManagerTest, PauseAndRetryFollowThePhaseAndTheAttempt) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(logic.Setup(&factory));
  ASSERT_TRUE(logic.PrepareStage(Fresh(*stage), *stage, 7));
  EXPECT_TRUE(logic.CanPause());  // no phase yet
  logic.Start();
  EXPECT_FALSE(logic.CanPause());  // StartGame
  // The phase is set directly, without playing the turn, because CanPause is asked right after
  // each change.
  for (T t : {T::PreStartTurn, T::InputIdle, T::EndTurn}) {
    logic.Flow->ChangePhase(t, nullptr);
    EXPECT_TRUE(logic.CanPause()) << static_cast<int32_t>(t);
  }
  for (T t : {T::EndGame, T::FinishTimeDirect, T::ResultGame}) {
    logic.Flow->ChangePhase(t, nullptr);
    EXPECT_FALSE(logic.CanPause()) << static_cast<int32_t>(t);
  }

  EXPECT_FALSE(logic.IsRetryAllowed());  // the first attempt
  logic.CountRetry();
  EXPECT_TRUE(logic.IsRetryAllowed());
  // The retry count is still 1 here, so it is the lack of moves that changes the answer.
  logic.Stage.PlayState.MovesLeft = 0;
  EXPECT_FALSE(logic.IsRetryAllowed());
  logic.ResetRetryCount();
  EXPECT_EQ(logic.RetryCount(), 0);

  // The expected value is worked out from the stage's own data, so the check holds whichever seeds
  // the content gives stage 1013.
  EXPECT_TRUE(BFIngameLogicManager::HasFixedSeed(stage.get()) ==
              (stage->RandomSeed != 0 || !stage->SubRandomSeedList.empty()));
  EXPECT_FALSE(BFIngameLogicManager::HasFixedSeed(nullptr));
}

// The tutorial focus is shown or hidden once per change; asking for the shown state again
// reaches nothing.
TEST_F(LogicManagerTest, TheTutorialFocusChangesOnlyWhenItsStateDoes) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  ScreenServices screen;
  ASSERT_TRUE(logic.Setup(&factory, &screen));
  ASSERT_TRUE(logic.PrepareStage(Fresh(*stage), *stage, 7));
  // The focus starts hidden, so this call sends nothing; the four calls of this test leave two
  // entries.
  logic.SetTutorialFocus(false, false, {}, 0);
  logic.SetTutorialFocus(true, true, {{1, 1}, {2, 1}}, 0);
  // Other cells and another time do not count as a change while the focus is shown, so the
  // recorded entry keeps its 2 cells.
  logic.SetTutorialFocus(true, true, {{1, 1}}, 0.5f);
  EXPECT_TRUE(logic.IsTutorialFocusShown());
  logic.SetTutorialFocus(false, false, {}, 0);
  EXPECT_EQ(screen.Focus, (std::vector<std::pair<bool, size_t>>{{true, 2}, {false, 0}}));
  logic.Release();
  EXPECT_FALSE(logic.IsTutorialFocusShown());
}

// Items granted outside the stage set the local player's counts of the items it has slots of.
TEST_F(LogicManagerTest, ItemsGrantedOutsideTheStageSetTheSlotsOwnedCounts) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  ScreenServices screen;
  ASSERT_TRUE(logic.Setup(&factory, &screen));
  auto items = std::make_shared<BFItemCategory>();
  auto potion = std::make_shared<BFItemData_Consume>();
  potion->UID = 310001;
  items->Datas.Add(potion->UID, potion);
  // Must be in place before PrepareStage, which looks up the item by its uid to build the slot.
  BFSingleton<BFItemCategory>::SetInstance(items);
  auto info = Fresh(*stage);
  info->PlayerSetup.ConsumeItemList = {{310001, 1}};
  ASSERT_TRUE(logic.PrepareStage(info, *stage, 7));
  // The slot exists by now, and the count updates below work with the category gone.
  BFSingleton<BFItemCategory>::SetInstance(nullptr);
  const IngameItemSlot* slot = logic.Players.GetLocal()->Items.FindItem(310001);
  ASSERT_NE(slot, nullptr);
  logic.OnItemsChanged({{999999, 4}});
  EXPECT_EQ(screen.ItemSyncs, 0) << "an item without a slot changes nothing";
  // The slot began with 1 and ends with 4, so the value is set, not added. The unknown uid in the
  // same list is passed over, and the screen is told once for the whole list.
  logic.OnItemsChanged({{310001, 4}, {999999, 2}});
  EXPECT_EQ(slot->TotalCount(), 4);
  EXPECT_EQ(screen.ItemSyncs, 1);
}

// A skipped tutorial ends the block-select mode only on level 13, in select mode, when the
// tutorial starts on this stage.
TEST_F(LogicManagerTest, ASkippedTutorialEndsTheSelectModeOnlyWhereItWaitsInIt) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(logic.Setup(&factory));
  ASSERT_TRUE(logic.PrepareStage(Fresh(*stage), *stage, 7));
  auto tutorials = std::make_shared<BFTutorialCategory>();
  auto tutorial = std::make_shared<BFTutorialData>();
  tutorial->UID = 77;
  // Ties the tutorial to the prepared stage, so it has to come after PrepareStage has set
  // StageUid.
  tutorial->StartConditionData->Value1 = logic.Stage.PlayState.StageUid;
  tutorials->Datas.push_back(tutorial);
  BFSingleton<BFTutorialCategory>::SetInstance(tutorials);
  struct Case {
    const char* Name;
    int32_t Level;
    bool SelectMode;
    uint32_t Tutorial;
    int32_t Cancels;
  };
  // The first row meets every condition and each later row changes one value of it, so a wrong
  // result points to the condition at fault. No tutorial with uid 78 is in the category.
  const Case cases[] = {
      {"level 13 in select mode", 13, true, 77, 1},
      {"another level", 12, true, 77, 0},
      {"not in select mode", 13, false, 77, 0},
      {"a tutorial of another stage", 13, true, 78, 0},
  };
  for (const Case& c : cases) {
    logic.Stage.PlayState.FieldLevel = c.Level;
    logic.Stage.PlayState.IsSelectMode = c.SelectMode;
    // The queue is not run between rows, so the cancel of the first row stays pending and each row
    // has to be judged by the difference.
    const int32_t before = logic.InputQueue.PendingCount();
    logic.OnTutorialSkipped(c.Tutorial);
    EXPECT_EQ(logic.InputQueue.PendingCount() - before, c.Cancels) << c.Name;
  }
  BFSingleton<BFTutorialCategory>::SetInstance(nullptr);
}

// A next stage follows a clear only below the highest level, for a Normal stage of the Normal
// variant.
TEST(ResultGamePhaseTest, ANextStageExistsBelowTheTopForNormalStagesOnly) {
  // The constant is shared by the whole process, so it is saved here and put back after the loop.
  // The loop uses EXPECT, which does not leave the test early, so a failed row cannot skip that.
  const int32_t top = GameConstants::MaxStageLevel;
  GameConstants::MaxStageLevel = 10;
  struct Case {
    const char* Name;
    int32_t Level;
    StagePlayMode Mode;
    StageVariant Variant;
    bool Next;
  };
  // The last three rows use level 3, well below the top of 10, so that the mode or the variant
  // alone decides.
  const Case cases[] = {
      {"below the top", 9, StagePlayMode::Normal, StageVariant::Normal, true},
      {"the top level", 10, StagePlayMode::Normal, StageVariant::Normal, false},
      {"infinite", 3, StagePlayMode::Infinite, StageVariant::Normal, false},
      {"daily", 3, StagePlayMode::Daily, StageVariant::Normal, false},
      {"another variant", 3, StagePlayMode::Normal, static_cast<StageVariant>(1), false},
  };
  for (const Case& c : cases) {
    BFStagePlayState play;
    play.FieldLevel = c.Level;
    play.PlayMode = c.Mode;
    StageStartInfo start;
    start.Variant = c.Variant;
    EXPECT_EQ(BFResultGamePhase::HasNextStage(play, &start), c.Next) << c.Name;
  }
  GameConstants::MaxStageLevel = top;
}

}  // namespace
