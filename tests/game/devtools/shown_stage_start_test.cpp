// A shown stage's start through the logic manager and the phases: the block views are made
// spread over frames before the phase machine starts, the stage-start direction plays, a
// multi-round board opens with every row shown and scrolls to its first round, and a resumed
// stage replays with nothing shown and makes its views at once afterwards; the direction knows
// whether the account's tutorials start one with the stage, and the start makes it ready.
#include "tests/support/devtools/shown_stage_start.h"

#include "engine/core/device.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/tutorial_records.h"
#include "game/pipeline/presentation_sinks.h"
#include "game/player/player_state.h"
#include "game/player/tutorial_progress.h"
#include "game/rules/model/railroad_path.h"
#include "game/rules/records/flow_events.h"
#include "game/stage/ingame_board_util.h"
#include "game/stage/play_snapshot.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace handlers_test {
namespace {

// Rows whose views show their visuals (or, with particles, play their idle particle).
std::set<int32_t> RowsWith(const BFBlockViewRegistry& views, bool particles) {
  std::set<int32_t> rows;
  for (int32_t i = 0; i < views.ViewCount(); ++i) {
    const BFBlockView* v = views.GetViewByIndex(i);
    if (particles ? v->IsIdleParticleActive() : v->IsRootObjectActive()) rows.insert(v->Y);
  }
  return rows;
}

std::set<int32_t> Rows(int32_t from, int32_t to) {
  std::set<int32_t> rows;
  for (int32_t y = from; y <= to; ++y) rows.insert(y);
  return rows;
}

TEST_F(ShownStageStartTest, AFreshStageMakesItsViewsFiveAFrameBeforeThePhasesStart) {
  ASSERT_TRUE(Prepare(1001, 1));
  const int32_t blocks = BlockCount();
  Logic.Start();
  EXPECT_TRUE(Logic.IsCreatingViews());
  EXPECT_EQ(Present->Views.ViewCount(), BFBoardDirector::kViewsPerFrame);
  EXPECT_EQ(Phase(), BFIngamePhaseType::None) << "the phases wait for the views";
  // A wait after every five views, one per overlay family, then one more frame.
  const int32_t waits = (blocks + BFBoardDirector::kViewsPerFrame - 1) / BFBoardDirector::kViewsPerFrame + 6 + 1;
  for (int32_t i = 1; i < waits; ++i) Frame();
  EXPECT_TRUE(Logic.IsCreatingViews());
  EXPECT_EQ(Present->Views.ViewCount(), blocks);
  EXPECT_EQ(Phase(), BFIngamePhaseType::None);
  Frame();
  EXPECT_FALSE(Logic.IsCreatingViews());
  EXPECT_NE(Phase(), BFIngamePhaseType::None);

  ASSERT_TRUE(FramesUntilInput());
  EXPECT_EQ(Present->Views.CheckAgainstModel(Logic.Stage.Board, false).Total(), 0);
  EXPECT_EQ(Played.count(BFRenderEventType::StageStartDirect), 1u) << "the stage-start direction played";
  EXPECT_EQ(Played.count(BFRenderEventType::MoveToStartMultiRound), 0u) << "a one-round board does not scroll";
}

TEST_F(ShownStageStartTest, WithoutARoutineHostTheViewsAreMadeAtOnce) {
  ASSERT_TRUE(Prepare(1001, 1));
  Logic.SetRoutineHost(nullptr);
  Logic.Start();
  EXPECT_FALSE(Logic.IsCreatingViews());
  EXPECT_EQ(Present->Views.ViewCount(), BlockCount());
  EXPECT_EQ(Phase(), BFIngamePhaseType::StartGame);
}

TEST_F(ShownStageStartTest, AMultiRoundBoardOpensWithEveryRowShownThenScrollsToItsFirstRound) {
  ASSERT_TRUE(Prepare(1041, 1));
  const BFBoardModel& board = Logic.Stage.Board;
  ASSERT_TRUE(board.IsMultiRound());
  ASSERT_EQ(board.MaxY(), 7);
  Logic.Start();
  for (int32_t i = 0; i < 100 && Logic.IsCreatingViews(); ++i) Frame();
  ASSERT_FALSE(Logic.IsCreatingViews());
  // The views were made for the window: the rows below its next row keep their visuals off,
  // and only the window's views play their idle particle.
  ASSERT_EQ(Phase(), BFIngamePhaseType::StartGame);
  // The entry ran in the frame the views were done.
  EXPECT_EQ(RowsWith(Present->Views, false), Rows(0, board.Height() - 1)) << "every row shows for the scroll";
  EXPECT_TRUE(RowsWith(Present->Views, true).empty()) << "no idle particle while the board moves";
  ASSERT_TRUE(FramesUntilInput());
  EXPECT_EQ(Played.count(BFRenderEventType::MoveToStartMultiRound), 1u);
  EXPECT_EQ(Played.count(BFRenderEventType::StageStartDirect), 1u);
  EXPECT_EQ(RowsWith(Present->Views, false), Rows(board.MinY(), board.MaxY())) << "the window and the row after it";
}

TEST_F(ShownStageStartTest, ATurnStartWithTheFrogNearTheWindowsTopPointsOutTheFrogsOfItsRow) {
  ASSERT_TRUE(Prepare(1022, 30));
  ASSERT_TRUE(Logic.Stage.PlayState.HasFlags(MissionFlag::Frog));
  BFBoardModel& board = Logic.Stage.Board;
  // Rounds of all rows but the last: a lower round remains, so each turn start looks at the
  // frog's path; the frog is never far enough down for the window to move.
  board.SetRowsPerRound(board.Height() - 1);
  board.SetWindow(board.MinX(), board.MaxX(), board.MinY(), board.Height() - 1);
  Logic.Stage.Properties().m_FrogNextRoundCheckStartGap = board.Height();
  Logic.Start();
  ASSERT_TRUE(FramesUntilInput());
  const BFRailroadPath* path = board.LowestReadyRailroadPath();
  ASSERT_TRUE(path != nullptr && path->Frog != nullptr);
  int32_t frogs = 0;
  for (int32_t x = 0; x < board.Width(); ++x) {
    const BFBoardBlock* block = board.GetBlock(x, path->Frog->Position.Y);
    if (block == nullptr || block->Kind != BlockKind::G_Frog) continue;
    ++frogs;
    EXPECT_EQ(Present->Widget(block->Uid)->FrogHighlights, 1) << "frog at column " << x;
  }
  EXPECT_GT(frogs, 0);
}

TEST_F(ShownStageStartTest, AWindowThatMovesDownScrollsAndShowsTheRowsOfItsNewPlace) {
  ASSERT_TRUE(Prepare(1022, 30));
  BFBoardModel& board = Logic.Stage.Board;
  // Rounds of all rows but two: the turn start moves the window down toward the
  // frog's path, as far as the rows below allow.
  board.SetRowsPerRound(board.Height() - 2);
  board.SetWindow(board.MinX(), board.MaxX(), board.MinY(), board.Height() - 2);
  Logic.Stage.Properties().m_FrogNextRoundCheckStartGap = 0;
  Logic.Start();
  ASSERT_TRUE(FramesUntilInput());
  ASSERT_GT(board.MinY(), 0) << "the window did not move";
  EXPECT_EQ(Played.count(BFRenderEventType::NextStageRound), 1u);
  // The window and the rows next to it, as far as the board goes.
  EXPECT_EQ(RowsWith(Present->Views, false), Rows(board.MinY() - 1, std::min(board.MaxY(), board.Height() - 1)));
}

// The stored snapshot of a headless game after a few moves, as the launcher makes a launch
// record of it.
std::shared_ptr<StageStartInfo> ResumeAfterMoves(uint32_t uid, int32_t seed, int32_t moves) {
  std::unique_ptr<BFHeadlessStage> live = golden_test::DriveStage(uid, seed);
  if (live == nullptr) return nullptr;
  for (int32_t i = 0; i < moves; ++i)
    if (golden_test::PlayFirstLegalSwap(*live).Outcome != golden_test::Outcome::Played) return nullptr;
  const StageStartInfo& start = *live->Logic.StartInfo;
  auto snapshot = BFBoardUtil::BuildPlaySnapshot(&start, &live->Logic.CommandLog, live->Builder.Random.Seed(), 0);
  if (snapshot == nullptr) return nullptr;
  auto resume = std::make_shared<StageStartInfo>(start);
  resume->IsNewStart = 0;
  resume->StartMode = StageStartMode::LoadLastStage;
  resume->RandomSeed = snapshot->RandomSeed;
  resume->SubRandomSeedList.clear();
  resume->CommandList = snapshot->Commands;
  return resume;
}

TEST_F(ShownStageStartTest, AResumedStageReplaysWithNothingShownThenMakesItsViewsAtOnce) {
  std::shared_ptr<StageStartInfo> resume = ResumeAfterMoves(1001, 1, 3);
  ASSERT_NE(resume, nullptr);
  ASSERT_TRUE(Prepare(1001, resume->RandomSeed, resume));
  Logic.Start();
  EXPECT_FALSE(Logic.IsCreatingViews());
  EXPECT_EQ(Present->Views.ViewCount(), 0) << "nothing is made while the moves replay";
  bool replayed = false;
  for (int32_t i = 0; i < 100 && !replayed; ++i) {
    Frame();
    replayed = !Logic.IsReplaying();
  }
  ASSERT_TRUE(replayed);
  EXPECT_EQ(Present->Views.ViewCount(), BlockCount()) << "made at once when the replay is over";
  EXPECT_EQ(Present->Views.CheckAgainstModel(Logic.Stage.Board, false).Total(), 0);
  ASSERT_TRUE(FramesUntilInput());
  EXPECT_EQ(Played.count(BFRenderEventType::StageStartDirect), 0u) << "a replayed start queues no direction";
  EXPECT_EQ(Logic.Director.RefusedEventCount(), 0);
}

struct StageStartTutorialCase {
  const char* Name;
  uint32_t TutorialStage;
  bool Done;
  bool Infinite;
  bool Pending;
};

// One tutorial waiting for a stage's start, on an account of the test's.
class StageStartTutorialTest : public ShownStageStartTest,
                               public ::testing::WithParamInterface<StageStartTutorialCase> {
 protected:
  StageStartTutorialTest() { BFSingleton<BFPlayerState>::SetInstance(m_Player); }
  ~StageStartTutorialTest() override {
    BFSingleton<BFPlayerState>::SetInstance(nullptr);
    BFSingleton<BFTutorialCategory>::SetInstance(nullptr);
  }
  TutorialProgress* Waiting(uint32_t stage) {
    auto row = std::make_shared<BFTutorialData>();
    row->UID = 77;
    row->StartConditionData->TutorialStartConditionType = TutorialStartConditionType::IngameStageStart;
    row->StartConditionData->Value1 = stage;
    auto table = std::make_shared<BFTutorialCategory>();
    table->Datas = {row};
    BFSingleton<BFTutorialCategory>::SetInstance(table);
    BFTutorialProgressModule* progress = m_Player->GetModule<BFTutorialProgressModule>();
    progress->RebuildFromTable();
    return progress->Find(77);
  }
  // The stage-start direction's tutorial flag as the record reaches the render queue, played
  // to the stage's first input.
  std::optional<bool> StartFlag() {
    class Peek final : public IBFRenderQueue {
     public:
      explicit Peek(IBFRenderQueue& inner) : m_Inner(inner) {}
      bool AddEvent(BFRenderEvent* record) override {
        if (auto* start = dynamic_cast<StageStartDirectEvent*>(record)) Flag = start->TutorialPending;
        return m_Inner.AddEvent(record);
      }
      void UpdateFrame() override { m_Inner.UpdateFrame(); }
      bool IsBusy() const override { return m_Inner.IsBusy(); }
      float GetMaxPendingDelay() const override { return m_Inner.GetMaxPendingDelay(); }
      void Stop(bool keepRoutines) override { m_Inner.Stop(keepRoutines); }
      std::optional<bool> Flag;

     private:
      IBFRenderQueue& m_Inner;
    } peek{Present->Render};
    BFBoardModel& board = Logic.Stage.Board;
    Logic.Director.Setup(&board, &Logic.Stage.Properties(), &peek, &Present->Views);
    Logic.Start();
    EXPECT_TRUE(FramesUntilInput());
    Logic.Director.StopAll();
    Logic.Director.Setup(&board, &Logic.Stage.Properties(), &Present->Render, &Present->Views);
    return peek.Flag;
  }

  std::shared_ptr<BFPlayerState> m_Player = std::make_shared<BFPlayerState>();
};

TEST_P(StageStartTutorialTest, TheDirectionLocksForAStageStartTutorialAndTheStartMakesItReady) {
  const StageStartTutorialCase& c = GetParam();
  TutorialProgress* entry = Waiting(c.TutorialStage);
  ASSERT_NE(entry, nullptr);
  if (c.Done) entry->SetState(TutorialState::Complete);
  auto start = std::make_shared<StageStartInfo>();
  ASSERT_NE(golden_test::ContentStage(1001), nullptr);
  BFStageLauncher::FillFromStage(*start, *golden_test::ContentStage(1001), c.Infinite, 0);
  ASSERT_TRUE(Prepare(1001, 1, start));
  const std::optional<bool> flag = StartFlag();
  ASSERT_TRUE(flag.has_value()) << "no stage-start direction";
  EXPECT_EQ(*flag, c.Pending);
  // The tutorial the screen stays locked for is made ready, so its first step lifts the lock.
  EXPECT_EQ(entry->GetState() == TutorialState::ConditionComplete, c.Pending);
}

INSTANTIATE_TEST_SUITE_P(Cases, StageStartTutorialTest,
                         ::testing::Values(StageStartTutorialCase{"ThisStages", 1001, false, false, true},
                                           StageStartTutorialCase{"AnotherStages", 1002, false, false, false},
                                           StageStartTutorialCase{"AlreadyDone", 1001, true, false, false},
                                           StageStartTutorialCase{"InfiniteMode", 1001, false, true, false}),
                         [](const auto& c) { return std::string(c.param.Name); });

}  // namespace
}  // namespace handlers_test
