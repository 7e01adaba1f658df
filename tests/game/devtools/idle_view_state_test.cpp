// The resting state of a block view: when its emotions play by entry and by kind, and that
// its waits never draw from the stage's generator, so a stage played with its views idling
// between turns ends on the same board as the same stage played headless; and the debugging
// state that shows one step of a fall.
#include "tests/game/presentation/handlers/handler_fixture.h"
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/pipeline/debug_full_step_down_view_state.h"
#include "game/pipeline/idle_view_state.h"

namespace handlers_test {
namespace {

using golden_test::AITable;
using golden_test::DriveStage;
using S = BFBlockViewStateType;

// A widget with an emotion clip of a set length; counts the clips it played.
struct EmotionWidget final : IBFBlockWidget, IBFBlockEmotionWidget {
  // Seconds, returned for whatever view asks. The tests add it to their steps to get past the end
  // of a clip, so a change here moves their timing along with it.
  float Length = 0.5f;
  int32_t Played = 0;
  int32_t Stops = 0;
  engine::Vector2 Position{0, 0};

  void ShowBlock(const BFBlockView&) override {}
  void SetWorldPosition(engine::Vector2 p) override { Position = p; }
  engine::Vector2 WorldPosition() const override { return Position; }
  void SetVisible(bool) override {}
  void SetScale(float) override {}
  void SetDepthOffset(int32_t) override {}
  void PlayReserveSwapLocalPosition(float, engine::Vector2) override {}
  void ResetReserveSwapTransferRoot() override {}
  void PlayPush(engine::Vector2, float, float) override {}
  void SetActiveJam(bool) override {}
  void PlayHighlight() override {}

  void StopAnimation() override { ++Stops; }
  void HideHitIdleObjectAll() override {}
  void ResetBlockObjectAnimInfo() override {}
  float EmotionLength(const BFBlockView&) const override { return Length; }
  void PlayEmotion(const BFBlockView&) override { ++Played; }
};

// One view and one counting widget per test, stepped by hand. No stage or board is involved, so
// timing depends only on the frames a test feeds in.
class IdleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.Setup(nullptr, 1000.0f);
    view.SetWidget(&widget);
  }
  IdleViewState* Idle() const { return static_cast<IdleViewState*>(view.GetState(S::Idle)); }
  // Advances in whole frames, rounding up to cover the time asked for. The 1e-4 slack keeps
  // accumulated float error from adding a frame when the time is a whole number of frames.
  void Step(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) view.UpdateFrame(kFrame, kFrame);
  }

  BFBlockView view;
  EmotionWidget widget;
};

TEST_F(IdleTest, AnEntryPlaysAtOnceOrAfterItsFirstWaitThenDrawsFromTheTuning) {
  // The tuned waits for a plain block are 2 to 6 s.
  view.Kind = BlockKind::Normal;
  view.EnterIdle(true, 0.0f);
  view.UpdateFrame(kFrame, kFrame);
  EXPECT_EQ(widget.Played, 1) << "play-now plays on the first step";

  view.ForceIdle();
  widget.Played = 0;
  // The wait comes first here and the play-now flag second, the reverse of EnterIdle's arguments.
  view.GetStateParam<IdleViewStateParam>()->Set(2.5f, false);
  view.ChangeState(S::Idle, view.GetStateParam(S::Idle), true);
  // The two steps bracket the 2.5 s wait: the first ends about 0.05 s before it with no clip, the
  // second about 0.05 s after it with exactly one.
  Step(2.45f);
  EXPECT_EQ(widget.Played, 0);
  Step(0.1f);
  EXPECT_EQ(widget.Played, 1);
  // Each pass first runs out the current clip, since the next wait is only known then, and
  // afterwards steps through that wait so the following clip has begun when the next pass starts.
  for (int32_t i = 0; i < 20; ++i) {
    // After the clip ends the next wait is drawn from the range.
    Step(widget.Length + kFrame);
    EXPECT_GE(Idle()->EmotionWait(), 2.0f);
    EXPECT_LE(Idle()->EmotionWait(), 6.0f);
    Step(Idle()->EmotionWait() + kFrame);
  }
  EXPECT_GE(widget.Played, 20);
  EXPECT_FALSE(view.IsBusy()) << "an idling view never holds the turn";
}

TEST_F(IdleTest, TheWaitAndTheClipFollowTheKind) {
  struct Case {
    const char* name;
    BlockKind kind;
    int32_t hp;
    float firstWait;
    bool clipPlays;
    // The wait after the first emotion; negative: drawn from the 2 to 6 s range.
    float waitAfter;
  };
  const Case cases[] = {
      {"a cuckoo away from hp 1 cycles without its clip", BlockKind::G_Cuckoo, 2, 0.0f, false, 0.0f},
      {"a cuckoo at hp 1 plays back to back", BlockKind::G_Cuckoo, 1, 0.0f, true, 0.0f},
      {"a working oven keeps its wait", BlockKind::G_Oven, 3, 1.5f, true, 1.5f},
      {"a spent oven repeats at once", BlockKind::G_Oven, 0, 1.5f, true, 0.0f},
      {"a rainbow repeats at once", BlockKind::CandyRainbow, 0, 0.0f, true, 0.0f},
      {"a balloon repeats at once", BlockKind::G_Balloon, 0, 0.0f, true, 0.0f},
      {"a frog draws from its own 1 to 4 s", BlockKind::G_Frog, 0, 0.5f, true, -1.0f},
  };
  // The view and its widget are shared by all cases, so the clip count is cleared for each, and
  // kind and hp are set before the entry that depends on them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.ResetInfo();
    widget.Played = 0;
    view.Kind = c.kind;
    view.Hp = c.hp;
    view.EnterIdle(false, c.firstWait);
    // Two frames past the first wait is well inside the 0.5 s clip, so the state must be waiting
    // for its end. A cuckoo at hp 2 reaches the same phase although its widget was never asked to
    // play.
    Step(std::max(c.firstWait, 0.0f) + 2 * kFrame);
    EXPECT_EQ(widget.Played > 0, c.clipPlays);
    EXPECT_EQ(Idle()->Phase(), IdleViewState::IdlePhase::WaitEndEmotion);
    const int32_t first = widget.Played;
    // Three frames past the clip's length crosses its end in every case. Without a restart the
    // elapsed time would now exceed that length; after one it is only a few frames.
    Step(widget.Length + 3 * kFrame);
    EXPECT_LT(Idle()->GetElapsed(), widget.Length) << "the clip's end started the cycle again";
    if (c.waitAfter == 0.0f && c.clipPlays) {
      EXPECT_GT(widget.Played, first) << "back to back";
    }
    if (c.waitAfter > 0.0f) {
      EXPECT_FLOAT_EQ(Idle()->EmotionWait(), c.waitAfter);
    }
    // A negative value is only a marker for a drawn wait; the bounds tested are the frog's 1 to 4
    // s.
    if (c.waitAfter < 0.0f) {
      EXPECT_GE(Idle()->EmotionWait(), 1.0f);
      EXPECT_LE(Idle()->EmotionWait(), 4.0f);
    }
  }
}

TEST_F(IdleTest, AWidgetWithoutEmotionClipsStillIdles) {
  FakeWidget plain;
  view.SetWidget(&plain);
  view.EnterIdle(true, 0.0f);
  Step(10.0f);
  EXPECT_EQ(view.CurrentStateType(), S::Idle);
}

TEST(DebugFallStateTest, ShowsTheChosenStepOfItsPathAndStaysThere) {
  BFBoardLayout layout;
  layout.Initialize(nullptr);
  layout.SetGrid(5, 5, kCell, kCell);
  BFBlockView view;
  view.Setup(&layout, 1000.0f);
  FakeWidget widget;
  view.SetWidget(&widget);
  // The entries are for steps 0, 1 and 3, each with the cell it leaves and the cell it reaches.
  // Step 2 is left out on purpose for the lookup below.
  const std::vector<BFBlockFallStep> path = {{0, 0, {2, 0}, {2, 1}}, {1, 0, {2, 1}, {2, 2}}, {3, 0, {2, 2}, {1, 3}}};
  auto* param = view.GetStateParam<DebugFullStepDownViewStateParam>();
  param->Set(&path, false);
  view.ChangeState(S::DebugFullStepDown, param, false);
  auto* state = static_cast<DebugFullStepDownViewState*>(view.GetState(S::DebugFullStepDown));
  const auto cell = [&](int32_t x, int32_t y) {
    return layout.CellToWorld(static_cast<float>(x), static_cast<float>(y));
  };
  EXPECT_EQ(widget.Position, cell(2, 0)) << "the entry shows the start of the fall";
  EXPECT_TRUE(widget.Visible);
  struct Case {
    int32_t step;
    BoardCoord at;
  };
  // The order matters, because step 2 expects the position left by the case before it. Step 1
  // shows the end of its own entry, (2,2); 9 lies past the last entry and shows the final cell,
  // (1,3); -4 lies before the first and shows the start, (2,0).
  for (const Case c : {Case{1, {2, 2}}, Case{9, {1, 3}}, Case{2, {1, 3}}, Case{0, {2, 1}}, Case{-4, {2, 0}}}) {
    SCOPED_TRACE(c.step);
    state->ShowStep(c.step);
    // Step 2 has no match: the view stays where step 9 left it.
    EXPECT_EQ(widget.Position, cell(c.at.X, c.at.Y));
  }
  for (int32_t i = 0; i < 120; ++i) view.UpdateFrame(kFrame, kFrame);
  EXPECT_EQ(view.CurrentStateType(), S::DebugFullStepDown) << "it never ends by itself";
  // Unlike an idling view, one in this state counts as busy for as long as it is shown.
  EXPECT_TRUE(view.IsBusy());
}

// Widgets with emotion clips for every view a stage shows.
struct EmotionWidgetSource final : IBFBlockWidgetSource {
  // Held by pointer so that widgets already handed out keep their address when the vector grows.
  // Releasing one does nothing, so its clips still count in the total.
  std::vector<std::unique_ptr<EmotionWidget>> Made;
  IBFBlockWidget* AcquireWidget(uint32_t) override {
    Made.push_back(std::make_unique<EmotionWidget>());
    return Made.back().get();
  }
  void ReleaseWidget(IBFBlockWidget*) override {}
  int32_t Played() const {
    int32_t n = 0;
    for (const auto& w : Made) n += w->Played;
    return n;
  }
};

constexpr uint32_t kStage = 1001;
constexpr int32_t kTurns = 8;

// The end of a game, for comparing two runs. The draw count reveals an extra draw from the
// generator even where the boards happen to agree.
struct Played {
  std::string Board;
  uint64_t Draws = 0;
  int32_t Turns = 0;
};

// The computer player's first turns, headless.
Played PlayHeadless(int32_t seed) {
  auto driver = DriveStage(kStage, seed);
  // The empty board text returned here fails the test's first assertion, so two missing stages
  // can't pass as equal.
  if (driver == nullptr) return {};
  int32_t turns = 0;
  for (int32_t i = 0; i < kTurns && driver->IsWaitingForInput(); ++i) {
    const auto move = driver->ComputerMove();
    if (!move.has_value() || move->Tap) break;
    driver->PlayMove(move->A, move->B);
    ++turns;
  }
  return {BFBoardText::Print(driver->Board()), driver->Logic.Stage.Random.DrawCount(), turns};
}

// The same turns shown: every view idles for three seconds between turns.
Played PlayShown(int32_t seed, int32_t* emotions) {
  auto driver = DriveStage(kStage, seed);
  if (driver == nullptr) return {};
  BFIngameLogicManager& logic = driver->Logic;
  logic.SetInstant(false);
  logic.Flow->SetInstant(false);
  logic.Director.SetSuspended(false);
  BFGamePropertyData& p = logic.Stage.Properties();
  p.m_DestroyBlockMoveStandardDistance *= 640.0f;
  p.m_GimmickBeeMoveStandardDistance *= 640.0f;
  p.m_GimmickFirecrackerMoveStandardDistance *= 640.0f;
  ManualFrameClock clock;
  EmotionWidgetSource widgets;
  Presentation present(logic.Director, logic.Stage.Board, &logic.Stage.PlayState, &logic.Stage.Properties());
  // Set before the views are created, so that they take their widgets from this source.
  present.Views.SetWidgetSource(&widgets);
  present.Views.CreateViewsForBoard(logic.Stage.Board);
  auto frame = [&] {
    logic.FrameStep(clock.Delta);
    present.Views.UpdateFrame(clock.Delta, clock.Delta);
  };
  int32_t turns = 0;
  for (int32_t i = 0; i < kTurns && driver->IsWaitingForInput(); ++i) {
    // Every view starts a clip at once. The 180 frames then cover the 0.5 s clip and the shortest
    // 2 s wait of a plain block, so waits are drawn and some views play again before the move.
    for (int32_t v = 0; v < present.Views.ViewCount(); ++v) present.Views.GetViewByIndex(v)->EnterIdle(true, 0.0f);
    for (int32_t f = 0; f < 180; ++f) frame();
    const auto move = driver->ComputerMove();
    if (!move.has_value() || move->Tap) break;
    logic.InputState.OnDragStart(driver->Board().GetBlock(move->A.X, move->A.Y)->Uid);
    logic.InputState.OnDragOver(driver->Board().GetBlock(move->B.X, move->B.Y)->Uid);
    // The stage still waits for input right after the drag; without this frame the loop below
    // could stop before the turn had begun.
    frame();
    // An ended stage never waits for input again, so the end must stop the loop too. The frame
    // limit keeps a stuck turn from hanging the test.
    for (int32_t f = 0; f < 3000 && !(driver->IsWaitingForInput() || driver->IsEnded()); ++f) frame();
    ++turns;
  }
  *emotions = widgets.Played();
  return {BFBoardText::Print(driver->Board()), logic.Stage.Random.DrawCount(), turns};
}

TEST(IdleReplayTest, AStageShownWithIdlingViewsEndsOnTheBoardItReachesHeadless) {
  for (const int32_t seed : {3, 11}) {
    SCOPED_TRACE(seed);
    const Played headless = PlayHeadless(seed);
    int32_t emotions = 0;
    const Played shown = PlayShown(seed, &emotions);
    ASSERT_FALSE(headless.Board.empty());
    // The stage is short: its turns run out or it clears within these.
    EXPECT_GE(headless.Turns, 2);
    EXPECT_EQ(shown.Turns, headless.Turns);
    // Guards against an empty success: equal draw counts would prove nothing if the views had
    // hardly idled.
    EXPECT_GT(emotions, 100) << "the views did idle and draw their waits";
    EXPECT_EQ(shown.Draws, headless.Draws);
    EXPECT_EQ(shown.Board, headless.Board);
  }
}

}  // namespace
}  // namespace handlers_test
