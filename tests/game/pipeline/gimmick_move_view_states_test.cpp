// The gimmick view states on a view with a widget that has clips: where the widget is at each
// moment of a move, which clips and parts play, and on which step each state ends.
#include "game/pipeline/gimmick_move_view_states.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/gimmick_widget.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using S = BFBlockViewStateType;

// One object serves both as block widget and as gimmick widget, so a view given it can move it and
// also play clips on it. It keeps the latest position instead of a history, as these tests look at
// chosen moments.
struct ClipWidget final : IBFBlockWidget, IBFGimmickWidget {
  engine::Vector2 Position{0, 0};
  bool Visible = true;
  float Scale = 1.0f;
  // Clip lengths by type and animation. Each test enters those it needs; a missing one reads as
  // zero, which stands for a widget without that clip.
  std::map<std::pair<BlockType, BlockObjectAnimKind>, float> Lengths;
  std::vector<std::pair<BlockType, BlockObjectAnimKind>> Played;
  engine::Vector2 Mouse{0, 0};
  int32_t Particles = 0;
  int32_t ExParticles = 0;

  void ShowBlock(const BFBlockView&) override {}
  void SetWorldPosition(engine::Vector2 p) override { Position = p; }
  engine::Vector2 WorldPosition() const override { return Position; }
  void SetVisible(bool v) override { Visible = v; }
  void SetScale(float s) override { Scale = s; }
  void SetDepthOffset(int32_t) override {}
  void PlayReserveSwapLocalPosition(float, engine::Vector2) override {}
  void ResetReserveSwapTransferRoot() override {}
  void PlayPush(engine::Vector2, float, float) override {}
  void SetActiveJam(bool) override {}
  void PlayHighlight() override {}

  void PlayBlockObjectAnimation(BlockType type, BlockObjectAnimKind anim, float, bool) override {
    // Neither speed nor looping is kept, only which clip was asked for and in what order.
    Played.emplace_back(type, anim);
  }
  float GetBlockObjectAnimationLength(BlockType type, BlockObjectAnimKind anim) const override {
    auto it = Lengths.find({type, anim});
    return it == Lengths.end() ? 0.0f : it->second;
  }
  void StopAnimation() override {}
  void PlayBlockObjectAnimationAll(BlockObjectAnimKind, float, bool) override {}
  float GetAnimationLength(BlockObjectAnimKind) const override { return 0.0f; }
  void HideHitIdleObjectAll() override {}
  void PlayHitEffect(int32_t) override {}
  void PlayHitIdleEffect(int32_t) override {}
  void PlayShowEffect() override {}
  void PlayHideEffect() override {}
  void SetCandyBombTween(bool) override {}
  bool SetSweaterMouseLocalPosition(engine::Vector2 local) override {
    // Kept apart from Position, so that a mouse running inside the sweater can be told from a
    // widget that moved.
    Mouse = local;
    return true;
  }
  // The two kinds of landing particles are counted apart, so a test sees which kind played as well
  // as how often.
  void PlayFrogJumpParticles(bool extended) override { ++(extended ? ExParticles : Particles); }
  void PlayFrogWarning() override {}
  void SetFrogGoalActive(bool) override {}
  void PlayRulerMovingAnimation(int32_t) override {}
  void PlayRulerHitTween() override {}
  void HideRulerHitTween() override {}
  bool GetIceBrickPieceWorldPosition(int32_t, engine::Vector2*) const override { return false; }
  bool IsPlayingHPAnimation() const override { return false; }
  bool Has(BlockType type, BlockObjectAnimKind anim) const {
    // Looks through everything played since the list was last cleared. A test that needs to know a
    // clip was not played has to clear the list first.
    return std::find(Played.begin(), Played.end(), std::pair{type, anim}) != Played.end();
  }
};

class GimmickViewStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout.Initialize(nullptr);
    // Cells are 78 units wide and high, so half a cell is the 39 the mouse test looks for.
    layout.SetGrid(5, 5, 78, 78);
    view.Setup(&layout, 1000.0f);
    view.SetWidget(&widget);
    view.X = 1;
    view.Y = 1;
  }
  template <class P>
  P* Param() {
    return view.GetStateParam<P>();
  }
  void Enter(S type) {
    // The view hands out its parameter by state type, so a test fills it through Param first and
    // then enters. Calling Enter first would start the state on older values.
    view.ChangeState(type, view.GetStateParam(type), true);
    ASSERT_EQ(view.CurrentStateType(), type);
  }
  // Steps until the state ends; how many steps it took, -1 past the limit.
  int32_t StepsToEnd(float dt, int32_t limit = 200) {
    // Counting starts at one, so the result includes the step that ended the state.
    for (int32_t i = 1; i <= limit; ++i) {
      view.UpdateFrame(dt, dt);
      if (view.CurrentStateType() == S::None) return i;
    }
    return -1;
  }
  void ExpectAt(float x, float y) const {
    // Takes fractions of a cell, so a place halfway through a move can be written as 2.5.
    const engine::Vector2 at = layout.CellToWorld(x, y);
    EXPECT_NEAR(widget.Position.x, at.x, 0.01f) << "x " << x;
    EXPECT_NEAR(widget.Position.y, at.y, 0.01f) << "y " << y;
  }

  BFBoardLayout layout;
  ClipWidget widget;
  BFBlockView view;
};

TEST_F(GimmickViewStateTest, AFrogJumpFollowsItsCurveLandsOnTimeAndPlaysItsLanding) {
  // Two cells in 0.5 s, so one update of 0.25 s must leave the frog on the cell between them.
  Param<FrogMoveViewStateParam>()->Set(1, 1, 3, 1, 1.1f, 0.5f, true, true, nullptr);
  Enter(S::FrogMove);
  EXPECT_TRUE(view.IsBusy()) << "the turn waits for the frog";
  EXPECT_TRUE(widget.Has(BlockType::Frog, BlockObjectAnimKind::MoveShort));
  view.UpdateFrame(0.25f, 0.25f);
  ExpectAt(2, 1);
  // The particles belong to the landing, so none may play in mid-jump.
  EXPECT_EQ(widget.ExParticles, 0);
  view.UpdateFrame(0.25f, 0.25f);
  EXPECT_EQ(view.CurrentStateType(), S::None);
  ExpectAt(3, 1);
  EXPECT_EQ(widget.ExParticles, 1);
  EXPECT_TRUE(widget.Has(BlockType::Frog, BlockObjectAnimKind::MoveLong)) << "the long move starts on landing";

  // A jump of no time lands on its first step, with the plain particles and no long move.
  widget.Played.clear();
  // The list was cleared so that the long move of the first jump cannot be taken for one here.
  Param<FrogMoveViewStateParam>()->Set(3, 1, 3, 2, 1.0f, 0.0f, false, false, nullptr);
  Enter(S::FrogMove);
  EXPECT_EQ(StepsToEnd(1.0f / 60.0f), 1);
  ExpectAt(3, 2);
  EXPECT_EQ(widget.Particles, 1);
  EXPECT_FALSE(widget.Has(BlockType::Frog, BlockObjectAnimKind::MoveLong));
}

TEST_F(GimmickViewStateTest, TheSweatersMouseRunsFromOneCellTowardsTheOtherOverItsClip) {
  // The mouse has no time of its own: the run lasts as long as this clip, and 0.25 s of 0.5 s is
  // half the way.
  widget.Lengths[{BlockType::Sweater, BlockObjectAnimKind::MoveShort}] = 0.5f;
  Param<MouseMoveViewStateParam>()->Set(0, 1, 1, 1, nullptr);
  Enter(S::MouseMove);
  // Unlike the frog's jump, this run does not hold up the turn.
  EXPECT_FALSE(view.IsBusy());
  // The run is measured from this offset: 39 units further along x after half the clip, 78 at its
  // end, with y unchanged.
  const engine::Vector2 start = layout.DirectionVector(0, 1, 1, 1);
  view.UpdateFrame(0.25f, 0.25f);
  EXPECT_NEAR(widget.Mouse.x, start.x + 39.0f, 0.01f);
  EXPECT_NEAR(widget.Mouse.y, start.y, 0.01f);
  view.UpdateFrame(0.25f, 0.25f);
  EXPECT_EQ(view.CurrentStateType(), S::None);
  EXPECT_NEAR(widget.Mouse.x, start.x + 78.0f, 0.01f);
  EXPECT_TRUE(widget.Has(BlockType::Sweater, BlockObjectAnimKind::MoveLong));
  EXPECT_TRUE(widget.Position == engine::Vector2(0, 0)) << "the widget itself never moved";

  // A widget without the sweater's clips, or no widget at all: the run ends on its first step.
  for (IBFBlockWidget* w : {static_cast<IBFBlockWidget*>(&widget), static_cast<IBFBlockWidget*>(nullptr)}) {
    // With no lengths left every clip reads as zero, so the first pass has a widget without clips
    // and the second has no widget.
    widget.Lengths.clear();
    view.SetWidget(w);
    Param<MouseMoveViewStateParam>()->Set(1, 1, 1, 2, nullptr);
    Enter(S::MouseMove);
    EXPECT_EQ(StepsToEnd(1.0f / 60.0f), 1);
  }
}

TEST_F(GimmickViewStateTest, ClipStatesEndOnTheStepTheirTimeHasPassed) {
  struct Case {
    const char* name;
    BlockKind kind;
    S state;
    // In seconds, as is the clip length. Both are multiples of the 0.25 s step or zero, so the
    // step counts are exact.
    float wait;
    float clip;
    int32_t steps;
  };
  // Steps of 0.25 s.
  const Case cases[] = {
      // Wait, then the box's execute clip, then the clip's length.
      {"heart-ring box executes", BlockKind::G_HeartRingBox, S::GimmickExecute, 0.25f, 0.5f, 4},
      // Other kinds hold the given wait twice: before and after the process step.
      {"another gimmick executes", BlockKind::G_Mirror, S::GimmickExecute, 0.25f, 0.5f, 3},
      {"execute without a wait", BlockKind::G_Mirror, S::GimmickExecute, 0.0f, 0.0f, 3},
      // Strictly past the damage clip: a length equal to the time needs one more step.
      {"value change", BlockKind::G_HeartRingBox, S::GimmickChangeValue, 0.0f, 0.5f, 3},
      {"value change without a clip", BlockKind::G_HeartRingBox, S::GimmickChangeValue, 0.0f, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    widget.Lengths.clear();
    // Lengths are entered for the box only. The mirror finds none, so its step count comes from
    // the wait alone.
    widget.Lengths[{BlockType::HeartRingBox, BlockObjectAnimKind::Execute}] = c.clip;
    widget.Lengths[{BlockType::HeartRingBox, BlockObjectAnimKind::Damage}] = c.clip;
    view.Kind = c.kind;
    // Only the execute state takes values from the test; a value change is entered with the
    // parameter as the view holds it.
    if (c.state == S::GimmickExecute) Param<GimmickExecuteViewStateParam>()->Set(c.kind, BlockPropKind::None, c.wait);
    Enter(c.state);
    EXPECT_FALSE(view.IsBusy());
    // The box takes one step for its wait, one to start the clip and two for its 0.5 s, four in
    // all. The mirror takes three even with no wait, as each of its stages uses up a step. The
    // value change stands at 0.5 s after two steps, which is not yet past the clip, and ends on
    // the third.
    EXPECT_EQ(StepsToEnd(0.25f), c.steps);
  }
}

// Builds a path from pairs of cells. Turn indices and directions keep their defaults, so the moves
// below depend on the order of the pairs alone.
std::vector<BFBlockFallStep> Path(std::initializer_list<std::pair<BoardCoord, BoardCoord>> cells) {
  std::vector<BFBlockFallStep> steps;
  for (const auto& [from, to] : cells) {
    BFBlockFallStep s;
    s.From = from;
    s.To = to;
    steps.push_back(s);
  }
  return steps;
}

TEST_F(GimmickViewStateTest, ABeltMoveLastsOneStepTimeAndWrapsOffOneEdgeOntoTheOther) {
  BFBlockMoveTuning tuning;
  tuning.WaitTime = 0.2f;
  // For a belt this is the time of the whole path, however many cells it has.
  tuning.SecondsPerStep = 0.5f;
  tuning.EndDelay = 0.1f;
  // Five cells: after the wait the whole move takes 0.5 s, 0.1 s a cell.
  const auto belt = Path({{{0, 2}, {1, 2}}, {{1, 2}, {2, 2}}, {{2, 2}, {3, 2}}, {{3, 2}, {4, 2}}, {{4, 2}, {4, 3}}});
  Param<MovingwalkMoveViewStateParam>()->Set(&belt, MovingwalkSide::None, MovingwalkSide::None, tuning);
  Enter(S::MovingwalkMove);
  EXPECT_TRUE(view.IsBusy());
  view.UpdateFrame(0.2f, 0.2f);  // the wait
  // A tenth of the 0.5 s is half of the first cell.
  view.UpdateFrame(0.05f, 0.05f);
  ExpectAt(0.5f, 2);
  view.UpdateFrame(0.2f, 0.2f);
  ExpectAt(2.5f, 2);
  // 0.45 s is path time 4.5: four cells done and half of the fifth, which turns down from row 2 to
  // row 3.
  view.UpdateFrame(0.2f, 0.2f);
  ExpectAt(4, 2.5f);
  view.UpdateFrame(0.05f, 0.05f);
  ExpectAt(4, 3);
  EXPECT_EQ(view.CurrentStateType(), S::MovingwalkMove) << "its end delay";
  // The end delay of 0.1 s is two steps of 0.05 s, during which the block already rests on its
  // cell.
  EXPECT_EQ(StepsToEnd(0.05f), 2);

  // The last belt cell on the right leads back in on the left: off the right edge in the first
  // half of the step, in from the left in the second.
  const auto wrap = Path({{{3, 0}, {4, 0}}, {{4, 0}, {0, 0}}});
  // The sides mark where the path leaves and comes back in. Without them the step from column 4 to
  // column 0 would be a plain move across the board.
  Param<MovingwalkMoveViewStateParam>()->Set(&wrap, MovingwalkSide::Right, MovingwalkSide::Left, tuning);
  Enter(S::MovingwalkMove);
  view.UpdateFrame(0.2f, 0.2f);
  // Two cells share the 0.5 s, so each takes 0.25 s and 0.3125 s is path time 1.25. The wrap step
  // covers one cell off the edge in its first half, so a quarter of it is half a cell out, at 4.5.
  view.UpdateFrame(0.3125f, 0.3125f);  // path time 1.25
  ExpectAt(4.5f, 0);
  // Three quarters through the wrap step the block is halfway along its way in from column -1 to
  // column 0.
  view.UpdateFrame(0.125f, 0.125f);  // path time 1.75
  ExpectAt(-0.5f, 0);
  EXPECT_GT(StepsToEnd(0.05f), 0);
  ExpectAt(0, 0);
  EXPECT_FLOAT_EQ(widget.Scale, 1.0f);
}

TEST_F(GimmickViewStateTest, ABalloonComingOnIsShownWhenItMovesAndOneLeavingIsHiddenAtTheEnd) {
  BFBlockMoveTuning tuning;
  tuning.WaitTime = 0.1f;
  // For a balloon this is the time of each cell, not of the whole path as on the belt.
  tuning.SecondsPerStep = 0.2f;
  tuning.EndDelay = 0.1f;
  const auto up = Path({{{2, 4}, {2, 3}}, {{2, 3}, {2, 2}}});
  // The balloon has to start hidden, or its being shown could not be put down to the move.
  view.SetVisible(false);
  Param<BalloonMoveViewStateParam>()->Set(&up, true, false, tuning);
  Enter(S::BalloonMove);
  // It is put on its first cell on entry, while still hidden, so it does not appear somewhere else
  // when shown.
  ExpectAt(2, 4);
  EXPECT_FALSE(widget.Visible) << "hidden until it moves";
  view.UpdateFrame(0.1f, 0.1f);
  EXPECT_TRUE(widget.Visible);
  view.UpdateFrame(0.3f, 0.3f);
  // 0.3 s at 0.2 s a cell is one cell and a half: from row 4 past row 3 to 2.5.
  ExpectAt(2, 2.5f);
  EXPECT_GT(StepsToEnd(0.05f), 0);
  ExpectAt(2, 2);
  EXPECT_TRUE(widget.Visible);

  // The path ends in row -1, above the board. The balloon is visible from the move before, so only
  // this move can hide it.
  const auto away = Path({{{2, 0}, {2, -1}}});
  Param<BalloonMoveViewStateParam>()->Set(&away, false, true, tuning);
  Enter(S::BalloonMove);
  EXPECT_GT(StepsToEnd(0.05f), 0);
  EXPECT_FALSE(widget.Visible) << "it left the board";
}

}  // namespace
