// A block's fall played frame by frame on a view with a recording widget: the freeze, the
// eased straight run, the fade-in of a block entering from above, the slide with its depth,
// pipes and portals, the landing bounce and its sound; and the same motion without a view as
// the director's fall time estimate runs it.
#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_move_states.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/board_director.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/step_down_motion.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using S = BFBlockViewStateType;

// Stands in for the drawn block and records what the view asks of it. Calls the fall tests do not
// look at have empty bodies.
struct FallWidget final : IBFBlockWidget {
  std::vector<engine::Vector2> Positions;
  bool Visible = true;
  int32_t Depth = 0;
  // The highest depth ever set. Depth alone would not show a raise that is put back before the
  // test looks.
  int32_t MaxDepth = 0;
  std::vector<float> Bounces;
  std::vector<BoardDirection> BounceDirections;
  int32_t BounceUpdates = 0;
  int32_t BounceEnds = 0;
  // Counted rather than flagged, so that a fade started again on a later frame is caught.
  int32_t AlphaShows = 0;
  std::vector<float> ScaleTweens;
  int32_t ScaleStops = 0;

  void ShowBlock(const BFBlockView&) override {}
  // Each write is appended, even one that repeats the last place, so the list's size tells whether
  // a frame moved the block and its order gives the course of the fall.
  void SetWorldPosition(engine::Vector2 p) override { Positions.push_back(p); }
  engine::Vector2 WorldPosition() const override {
    // Before the first write the widget counts as standing at the origin.
    return Positions.empty() ? engine::Vector2{0, 0} : Positions.back();
  }
  void SetVisible(bool v) override { Visible = v; }
  void SetScale(float) override {}
  void SetDepthOffset(int32_t d) override {
    Depth = d;
    MaxDepth = std::max(MaxDepth, d);
  }
  void PlayReserveSwapLocalPosition(float, engine::Vector2) override {}
  void ResetReserveSwapTransferRoot() override {}
  void PlayPush(engine::Vector2, float, float) override {}
  void SetActiveJam(bool) override {}
  void PlayHighlight() override {}
  void StartBounce(float height, BoardDirection direction) override {
    Bounces.push_back(height);
    BounceDirections.push_back(direction);
  }
  void UpdateBounce(float) override { ++BounceUpdates; }
  void EndBounce() override { ++BounceEnds; }
  void PlayAlphaShow(float, const engine::AnimationCurve&) override { ++AlphaShows; }
  void PlayScaleTween(float, float scale) override { ScaleTweens.push_back(scale); }
  void StopScaleTween() override { ++ScaleStops; }
};

// Collects the effects outside the block's own widget, in call order, so tests can check both how
// often they fire and with which cells.
struct FallEffects final : IBFFallEffects {
  std::vector<std::pair<BoardCoord, BoardCoord>> Portals;
  int32_t Drops = 0;
  void PlayPortalEffect(BoardCoord from, BoardCoord to) override { Portals.emplace_back(from, to); }
  void PlayDropSound() override { ++Drops; }
};

BFBlockFallStep Step(int32_t index, BoardCoord from, BoardCoord to, BoardDirection dir = BoardDirection::Top) {
  BFBlockFallStep s;
  // The index is the turn the step is played in, not its place in the path: a path that starts at
  // index 2 waits two turns first. Slide, portal and pipe stay at their defaults and are set by
  // the tests that need them.
  s.Step = s.EndStep = index;
  s.From = from;
  s.To = to;
  s.FromDirection = s.ToDirection = dir;
  return s;
}

// A 3x4 board with one red view on it. Round tuning values, 0.1 s of freeze and 0.1 s a turn, let
// the tests count frames by hand.
class FullStepDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse("R G B\nY B R\nG R Y\nB Y G", board, &error)) << error;
    props.m_BlockFulldownstepFreezeTime = 0.1f;
    props.m_BlockFulldownstepMoveSecondPerTurn = 0.1f;
    props.m_BlockFulldownstepBounceTotalTime = 0.3f;
    // The states read their tuning through the singleton, which here points at a member of the
    // fixture. TearDown must clear it, or it would point at a destroyed object once the test ends.
    BFSingleton<BFGamePropertyData>::SetInstance(&props);
    ASSERT_TRUE(layout.SetGrid(3, 4, 10, 10));
    view.Setup(&layout, 100.0f);
    view.SetWidget(&widget);
    view.Bind(7);
    // A play colour, as only those sound their landing.
    view.Color = BlockColor::Red;
  }
  void TearDown() override { BFSingleton<BFGamePropertyData>::SetInstance(nullptr); }

  void Fall(const std::vector<BFBlockFallStep>& path, bool visibleAtStart = true, bool animated = true,
            float speed = 1.0f) {
    // The parameter is given the path's address, while callers pass temporaries. The copy in the
    // fixture keeps the path alive for as long as the state runs.
    m_Path = path;
    auto* p = view.GetStateParam<FullStepDownViewStateParam>();
    p->Set(&m_Path, false, visibleAtStart, &board, animated, speed, &effects);
    view.ChangeState(S::FullStepDown, p, true);
  }
  // Frames of dt until the fall state is left; the frames it took.
  int32_t RunToEnd(float dt = 1.0f / 60.0f) {
    // The cap keeps a fall that never lands from hanging the run. The count includes the frame on
    // which the state was left.
    for (int32_t frame = 1; frame < 1000; ++frame) {
      view.UpdateFrame(dt, dt);
      if (view.CurrentStateType() != S::FullStepDown) return frame;
    }
    return -1;
  }
  engine::Vector2 Cell(float x, float y) const { return layout.CellToWorld(x, y); }

  BFGamePropertyData props;
  BFBoardModel board;
  BFBoardLayout layout;
  BFBlockView view;
  FallWidget widget;
  FallEffects effects;
  std::vector<BFBlockFallStep> m_Path;
};

TEST_F(FullStepDownTest, AStraightFallFreezesThenEasesDownAndLandsWithOneBounceAndOneDropSound) {
  Fall({Step(0, {0, 0}, {0, 1}), Step(1, {0, 1}, {0, 2}), Step(2, {0, 2}, {0, 3})});
  // Entering the state may already place the widget, so moves are counted from here and not from
  // zero.
  const size_t atEntry = widget.Positions.size();
  // The freeze: 0.1 s without a move.
  for (int i = 0; i < 5; ++i) view.UpdateFrame(0.016f, 0.016f);
  EXPECT_EQ(widget.Positions.size(), atEntry) << "no move during the freeze";
  const int32_t frames = RunToEnd(0.016f);
  ASSERT_GT(frames, 0);
  // Moving down the screen: every frame at or below the last, and faster and faster.
  std::vector<float> ys;
  for (size_t i = atEntry; i < widget.Positions.size(); ++i) ys.push_back(widget.Positions[i].y);
  // The indices below reach back four places from the end, so a short list has to stop the test
  // here.
  ASSERT_GE(ys.size(), 6u);
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_LE(ys[i], ys[i - 1] + 1e-4f) << i;
  const float early = std::abs(ys[2] - ys[1]);
  // The very last gap is left out, because the landing frame can be cut short by the last cell and
  // would look slow.
  const float late = std::abs(ys[ys.size() - 3] - ys[ys.size() - 4]);
  EXPECT_GT(late, early) << "gravity: the block gathers speed";
  EXPECT_EQ(widget.Positions.back(), Cell(0, 3)) << "it rests on its last cell";
  ASSERT_EQ(widget.Bounces.size(), 1u);
  EXPECT_FLOAT_EQ(widget.Bounces[0], 3.0f) << "three rows fallen on a linear height curve";
  EXPECT_EQ(widget.BounceDirections[0], BoardDirection::Top);
  EXPECT_EQ(effects.Drops, 1);
  // The bounce runs on past the state for its tuned time, then ends.
  for (int i = 0; i < 30; ++i) view.UpdateFrame(0.016f, 0.016f);
  EXPECT_GT(widget.BounceUpdates, 0);
  EXPECT_EQ(widget.BounceEnds, 1);
  EXPECT_FALSE(view.IsBouncing());
}

TEST_F(FullStepDownTest, TheFreezeScalesWithSpeedAndCarriesItsLeftoverIntoTheMotion) {
  struct Row {
    float speed;
    int32_t stillFrames;
  };
  // Frames of 1/32 s against a freeze of 1/8 s: four frames at speed 1, two at speed 2; the
  // frame that ends the freeze does not move yet.
  props.m_BlockFulldownstepFreezeTime = 0.125f;
  for (const Row row : {Row{1.0f, 4}, Row{2.0f, 2}}) {
    SCOPED_TRACE(row.speed);
    // The view and widget are shared by both rows, so positions of the first fall must go;
    // RunToEnd at the end of each pass has the view out of the state before the next fall starts.
    widget.Positions.clear();
    Fall({Step(0, {1, 0}, {1, 1}), Step(1, {1, 1}, {1, 2})}, true, true, row.speed);
    const size_t atEntry = widget.Positions.size();
    int32_t still = 0;
    // The loop also counts the first frame that moves, hence the minus one below. At speed 1 it
    // leaves with still at 5, which is four frames at rest. The times are binary fractions, so no
    // rounding can shift the count.
    while (widget.Positions.size() == atEntry && still < 20) {
      view.UpdateFrame(0.03125f, 0.03125f);
      ++still;
    }
    EXPECT_EQ(still - 1, row.stillFrames) << "frames without a move";
    RunToEnd();
  }
}

TEST_F(FullStepDownTest, ABlockEnteringFromAboveStaysHiddenUntilItsFirstStepThenFadesInOnce) {
  // Row -1 lies above the board, and index 2 makes the block wait two turns before it enters.
  BFBlockFallStep outside = Step(2, {2, -1}, {2, 0});
  Fall({outside, Step(3, {2, 0}, {2, 1})}, false);
  EXPECT_FALSE(widget.Visible);
  // Freeze and the two steps of waiting before the path starts.
  for (int i = 0; i < 15; ++i) view.UpdateFrame(0.016f, 0.016f);
  EXPECT_FALSE(widget.Visible) << "still waiting above the board";
  EXPECT_EQ(widget.AlphaShows, 0);
  RunToEnd();
  EXPECT_TRUE(widget.Visible);
  // The step in lasts several frames, but the fade may start on only one of them.
  EXPECT_EQ(widget.AlphaShows, 1);
  EXPECT_EQ(widget.Positions.back(), Cell(2, 1));
}

TEST_F(FullStepDownTest, APortalStepFlaresBothEndsOnceAndAPipeScalesTheBlockOncePerStep) {
  BFBlockFallStep portal = Step(0, {0, 1}, {2, 0});
  portal.ThroughPortal = true;
  // The same step also runs through a pipe, so one fall covers both effects.
  portal.PipeKind = FallStepPipeKind::PipeAll;
  Fall({portal, Step(1, {2, 0}, {2, 1})});
  RunToEnd();
  // One entry although the step is played over several frames: the flare belongs to the step, not
  // to the frame.
  ASSERT_EQ(effects.Portals.size(), 1u);
  EXPECT_EQ(effects.Portals[0].first, (BoardCoord{0, 1}));
  EXPECT_EQ(effects.Portals[0].second, (BoardCoord{2, 0}));
  ASSERT_FALSE(widget.ScaleTweens.empty());
  EXPECT_FLOAT_EQ(widget.ScaleTweens.front(), props.m_FullstepdownPipeScale);
  // The count shows that the tween is started when the scale changes from step to step and not
  // again on every frame.
  EXPECT_EQ(widget.ScaleTweens.size(), 2u) << "into the pipe, then back to 1 on the plain step";
  EXPECT_FLOAT_EQ(widget.ScaleTweens.back(), 1.0f);
  EXPECT_GE(widget.ScaleStops, 1) << "the exit puts the scale back";
}

TEST_F(FullStepDownTest, ASideSlideRaisesTheDepthWhileItPassesAndPutsItBackAtTheEnd) {
  // The slide goes down and sideways at once, from column 0 to column 1, which is what takes the
  // block past its neighbours.
  BFBlockFallStep slide = Step(1, {0, 1}, {1, 2});
  slide.Slide = true;
  slide.SlidePass = 1;
  Fall({Step(0, {0, 0}, {0, 1}), slide});
  RunToEnd();
  // Read from the maximum, since the depth is back down by the time the state has ended.
  EXPECT_GE(widget.MaxDepth, 20) << "drawn in front of its neighbours on the way";
  EXPECT_LT(widget.Depth, 20) << "and back with them once landed";
  EXPECT_EQ(widget.Positions.back(), Cell(1, 2));
  EXPECT_EQ(widget.Bounces.size(), 1u);
  EXPECT_EQ(effects.Drops, 1);
}

TEST_F(FullStepDownTest, AFallWithoutAnimationEndsAtOnceOnItsCellWithNoBounceOrSound) {
  Fall({Step(0, {0, 0}, {0, 1}), Step(1, {0, 1}, {0, 2})}, true, false);
  // The state is still entered and left through one frame, so code that waits for its end works
  // the same without animation.
  EXPECT_EQ(RunToEnd(), 1);
  EXPECT_EQ(widget.Positions.back(), Cell(0, 2));
  EXPECT_TRUE(widget.Bounces.empty());
  EXPECT_EQ(effects.Drops, 0);
}

TEST_F(FullStepDownTest, OnlyPlayColoursSoundTheirLandingAndAPartStaysHidden) {
  view.Color = BlockColor::None;
  Fall({Step(0, {0, 0}, {0, 1})});
  RunToEnd();
  EXPECT_EQ(widget.Bounces.size(), 1u);
  EXPECT_EQ(effects.Drops, 0) << "a gimmick without a play colour lands silently";

  // The play colour is put back so that the silence checked below comes from being hidden and not
  // from the colour.
  view.Color = BlockColor::Red;
  // Written straight to the widget: if the fall shows the block at any later point, this flag
  // turns true and stays so unless it is hidden again.
  widget.Visible = false;
  m_Path = {Step(0, {1, 0}, {1, 1})};
  auto* p = view.GetStateParam<FullStepDownViewStateParam>();
  p->Set(&m_Path, false, false, &board, true, 1.0f, &effects);
  // Set after Set and before the state change, so that the flag is in place when the state starts.
  p->StaysHidden = true;
  view.ChangeState(S::FullStepDown, p, true);
  RunToEnd();
  EXPECT_FALSE(widget.Visible) << "a part of a bigger block is never drawn by its fall";
  EXPECT_EQ(effects.Drops, 0);
}

TEST(BlockViewBounce, ARunningBounceRefusesANewOneUnlessTheViewIsArmed) {
  BFBlockView view;
  FallWidget widget;
  // No layout is needed, as a bounce does not depend on the cell grid.
  view.Setup(nullptr, 100.0f);
  view.SetWidget(&widget);
  EXPECT_TRUE(view.StartBounce(2, BoardDirection::Top)) << "construction arms the view";
  EXPECT_FALSE(view.StartBounce(2, BoardDirection::Top)) << "disarmed by the start, refused while it runs";
  // Arming lets one start through while the earlier bounce is still running. That start uses it
  // up, so the next call is refused again.
  view.ArmBounce();
  EXPECT_TRUE(view.StartBounce(1, BoardDirection::Left));
  EXPECT_FALSE(view.StartBounce(1, BoardDirection::Left));
  // Four calls, two of them granted: a refused start never reaches the widget.
  EXPECT_EQ(widget.Bounces.size(), 2u);
}

TEST(StepDownMotion, TheDirectorEstimatesAFallWithItsOwnMotionAndAgreesWithTheView) {
  BFGamePropertyData props;
  props.m_BlockFulldownstepMoveSecondPerTurn = 0.1f;
  BFSingleton<BFGamePropertyData>::SetInstance(&props);
  BFBoardModel board;
  std::string error;
  ASSERT_TRUE(BFBoardText::Parse("R G\nY B\nG R\nB Y", board, &error)) << error;
  BFBoardDirector director;
  ASSERT_TRUE(director.Setup(&board, &props));
  BFBoardBlock* block = board.GetBlock(0, 3);
  // The path is written onto the block itself, from (0, 0) down to its own cell (0, 3), because
  // the estimate reads the block's steps.
  for (int32_t i = 0; i < 3; ++i)
    block->AddFallStep(i, {0, i}, {0, i + 1}, BoardDirection::Top, BoardDirection::Top, false, 0, 0, false,
                       FallStepPipeKind::None);
  const float shortFall = director.EstimateFallTime(block, 0.0f, 1.0f);
  EXPECT_GT(shortFall, 0.0f);
  // The extra step ends in row 4, below this four-row board. Here it only makes the path one turn
  // longer.
  block->AddFallStep(3, {0, 3}, {0, 4}, BoardDirection::Top, BoardDirection::Top, false, 0, 0, false,
                     FallStepPipeKind::None);
  const float longFall = director.EstimateFallTime(block, 0.0f, 1.0f);
  EXPECT_GT(longFall, shortFall) << "a longer path takes longer";
  EXPECT_NEAR(director.EstimateFallTime(block, 0.2f, 1.0f), longFall + 0.2f, 0.05f) << "the start delay adds";

  // The motion alone lands exactly when a view playing the same path does.
  BFStepDownMotion motion;
  motion.SetProperties(&props);
  motion.Setup(block->FallSteps, &board, 0.1f);
  // Advance is given the whole time since the start, not the time since the last call. It is
  // sampled every 0.01 s, so the 0.03 s allowed below is three samples.
  float t = 0.0f;
  while (!motion.Advance(t) && t < 10.0f) t += 0.01f;
  EXPECT_TRUE(motion.Landed());
  EXPECT_NEAR(t + 0.0f, longFall, 0.03f);
  BFSingleton<BFGamePropertyData>::SetInstance(nullptr);
}

TEST(StepDownMotion, ARefilledColumnLandsEveryBlockOnItsCellWithinTheDirectorsEstimate) {
  // A cleared column of eight refilled from above as the stage makes it: the k-th block waits
  // k steps, enters at (6, -1) and falls 8 - k rows, with the game's own tuning and the speed-up
  // of a long cascade. Each view must land on its cell, once, in the time the director set
  // aside for the fall, or the turn waits on it.
  BFGamePropertyData props;
  BFSingleton<BFGamePropertyData>::SetInstance(&props);
  BFBoardModel board;
  std::string error;
  const std::string row = "R G B Y R G B\n";
  std::string text;
  for (int32_t y = 0; y < 8; ++y) text += row;
  ASSERT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
  BFBoardLayout layout;
  ASSERT_TRUE(layout.SetGrid(7, 8, 10, 10));
  BFBoardDirector director;
  ASSERT_TRUE(director.Setup(&board, &props));
  // With this speed-up, two frames of state time are 2 / 60 * 1.3, about 0.043 s, which is how far
  // frames and estimate may differ below.
  constexpr float kSpeed = 1.3f;
  constexpr float kFrame = 1.0f / 60.0f;

  for (int32_t wait = 0; wait < 8; ++wait) {
    SCOPED_TRACE(wait);
    // The block that waits longest lands highest. With a wait of 3 the steps run from index 3 to
    // 7: the first goes from (6, -1) to (6, 0), the last from (6, 3) to (6, 4), which is 7 - 3.
    BFBoardBlock* block = board.GetBlock(6, 7 - wait);
    ASSERT_NE(block, nullptr);
    // Steps are added to the end of the list, so leftovers would lengthen the path.
    block->FallSteps.clear();
    for (int32_t i = wait; i < 8; ++i)
      block->AddFallStep(i, {6, i - wait - 1}, {6, i - wait}, BoardDirection::Top, BoardDirection::Top, false, 0, 0,
                         false, FallStepPipeKind::None);
    // The freeze is passed as the start delay, since the view also goes through it before it
    // moves.
    const float estimate = director.EstimateFallTime(block, props.m_BlockFulldownstepFreezeTime, kSpeed);
    ASSERT_GT(estimate, 0.0f);

    // View, widget and effects are new for each block, so a count of one means this block's
    // landing.
    BFBlockView view;
    FallWidget widget;
    FallEffects effects;
    view.Setup(&layout, 100.0f);
    view.SetWidget(&widget);
    view.Bind(100 + static_cast<uint32_t>(wait));
    view.Color = BlockColor::Red;
    std::vector<BFBlockFallStep> path = block->FallSteps;
    auto* p = view.GetStateParam<FullStepDownViewStateParam>();
    p->Set(&path, false, false, &board, true, kSpeed, &effects);
    // The same tuning the director was set up with; the two times can be compared only if both
    // sides use it.
    p->Properties = &props;
    view.ChangeState(S::FullStepDown, p, true);
    int32_t frames = 0;
    // The frame cap turns a fall that never lands into a failed assert instead of a hang.
    while (view.CurrentStateType() == S::FullStepDown && frames < 2000) {
      view.UpdateFrame(kFrame, kFrame);
      ++frames;
    }
    ASSERT_NE(view.CurrentStateType(), S::FullStepDown) << "the fall never ended";
    // The estimate runs the state's clock, which the speed-up drives faster than the frames.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame * kSpeed, estimate, 2.0f * kFrame * kSpeed);
    EXPECT_EQ(widget.Positions.back(), layout.CellToWorld(6.0f, static_cast<float>(7 - wait)));
    EXPECT_TRUE(widget.Visible) << "it entered the visible rows";
    ASSERT_EQ(widget.Bounces.size(), 1u);
    EXPECT_EQ(effects.Drops, 1);
  }
  // The properties are local to the test, so the singleton must let go of them before they are
  // destroyed.
  BFSingleton<BFGamePropertyData>::SetInstance(nullptr);
}

}  // namespace
