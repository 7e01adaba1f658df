/*
 * Checks the helpers that turn a block's recorded fall path into a position at a given time, plus
 * some small timing and grid functions. The paths are written by hand as lists of steps. The
 * lookup tests search them by pass number, and the motion tests pass a step or a run together with
 * a time to the position functions. Several motion tests flatten the fall curve so that the
 * expected coordinates can be worked out in the head. Rows grow downward, and a step's direction
 * names the side the block comes from, so Top means falling down.
 */
#include "game/rules/model/board_util.h"

#include "game/data/property/game_property_data.h"
#include "tests/game/rules/model/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using engine::Vector2;

// Builds a one-pass step without waits. The direction is not worked out from the two cells, so a
// sideways or upward move must pass its own; otherwise the step counts as coming from the top.
BFBlockFallStep Step(int32_t pass, BoardCoord from, BoardCoord to, BoardDirection dir = BoardDirection::Top) {
  BFBlockFallStep s;
  s.Step = pass;
  s.EndStep = pass;
  s.From = from;
  s.To = to;
  s.FromDirection = dir;
  s.ToDirection = dir;
  return s;
}

// A slide keeps the Top direction although its column changes, so its eased position moves
// straight down until the step ends.
BFBlockFallStep Slide(int32_t pass, BoardCoord from, BoardCoord to) {
  BFBlockFallStep s = Step(pass, from, to);
  s.Slide = true;
  s.SlidePass = pass;
  return s;
}

// g = 1 and p = 1 make the fall curve d = t / 2: one cell takes two passes.
BFGamePropertyData LinearCurve() {
  BFGamePropertyData props;
  props.m_BlockFulldownstepGravity = 1.0f;
  props.m_BlockFulldownStraightPowFactor = 1.0f;
  return props;
}

// EXPECT_FLOAT_EQ tolerates only a few units of rounding. Failures are reported at these lines
// rather than at the caller, so loops add a SCOPED_TRACE to tell their cases apart.
void ExpectAt(Vector2 p, float x, float y) {
  EXPECT_FLOAT_EQ(p.x, x);
  EXPECT_FLOAT_EQ(p.y, y);
}

TEST(FallPathLookups, EmptyPathsAndMissingStepsAnswerTheEmptyStep) {
  const BFFallPath empty;
  // A Step of -1 marks the empty step. Lookups give it back by value instead of a null, so callers
  // test that number.
  EXPECT_EQ(BFBoardUtil::FindFallStep(empty, 0).Step, -1);
  EXPECT_EQ(BFBoardUtil::FirstFallStep(empty).Step, -1);
  EXPECT_EQ(BFBoardUtil::LastFallStep(empty).Step, -1);
  EXPECT_EQ(BFBoardUtil::FirstDiagonalStep(empty).Step, -1);
  // An empty path is already finished at pass 0 but is not near its end, so neither answer can
  // stand in for the other.
  EXPECT_TRUE(BFBoardUtil::IsFallFinished(empty, 0));
  EXPECT_FALSE(BFBoardUtil::IsFallNearEnd(empty, 0));
  const BFBlockFallStep none = BFBoardUtil::EmptyFallStep();
  EXPECT_EQ(none.From, BoardCoord(0, 0));
  EXPECT_FALSE(none.Slide);

  const BFFallPath path = {Step(2, {0, 0}, {0, 1}), Step(3, {0, 1}, {0, 2}), Slide(4, {0, 2}, {1, 3})};
  EXPECT_EQ(BFBoardUtil::FindFallStep(path, 3).To, BoardCoord(0, 2));
  // The exact lookup needs a step on that very pass. The at-or-before lookup takes the latest
  // earlier one, so pass 99 gives step 4, while pass 1 lies before the first step and gives the
  // empty step.
  EXPECT_EQ(BFBoardUtil::FindFallStep(path, 7).Step, -1);
  EXPECT_EQ(BFBoardUtil::FindLastStepAtOrBefore(path, 1).Step, -1);
  EXPECT_EQ(BFBoardUtil::FindLastStepAtOrBefore(path, 3).Step, 3);
  EXPECT_EQ(BFBoardUtil::FindLastStepAtOrBefore(path, 99).Step, 4);
  EXPECT_EQ(BFBoardUtil::FirstDiagonalStep(path).Step, 4);
  EXPECT_EQ(BFBoardUtil::FindNextTurnStep(path, path[0]).Step, 4);
  // The search begins after the step it is given: the slide itself is path[2], and no later turn
  // follows it.
  EXPECT_EQ(BFBoardUtil::FindNextTurnStep(path, path[2]).Step, -1);
  EXPECT_FALSE(BFBoardUtil::IsFallFinished(path, 3));
  EXPECT_TRUE(BFBoardUtil::IsFallFinished(path, 4));
}

// Each step moves earlier by its own wait plus all waits before it. The running sums are 2, 2 and
// 3, so passes 5, 6 and 7 become 3, 4 and 4. EndStep and WaitSteps keep their values, and two
// steps may end up on the same pass.
TEST(FallPathLookups, RemoveStepWaitsFoldsEveryEarlierWaitIntoTheSteps) {
  BFFallPath path = {Step(5, {0, 0}, {0, 1}), Step(6, {0, 1}, {0, 2}), Step(7, {0, 2}, {0, 3})};
  path[0].WaitSteps = 2;
  path[1].WaitSteps = 0;
  path[2].WaitSteps = 1;
  BFBoardUtil::RemoveStepWaits(path);
  EXPECT_EQ(path[0].Step, 3);
  EXPECT_EQ(path[1].Step, 4);
  EXPECT_EQ(path[2].Step, 4);
  EXPECT_EQ(path[2].EndStep, 7);
  EXPECT_EQ(path[2].WaitSteps, 1);
}

// A run is a stretch of straight steps on consecutive passes. Here passes 0 and 1 form one, the
// slide on 2 cuts it, pass 3 stands alone because the next step is on 5, and passes 5 and 6 form
// the last.
TEST(FallPathLookups, StraightRunsEndAtAGapOrATurn) {
  auto board = MakeFilledBoard(3, 8);
  const BFFallPath path = {
      Step(0, {0, 0}, {0, 1}), Step(1, {0, 1}, {0, 2}), Slide(2, {0, 2}, {1, 3}),
      Step(3, {1, 3}, {1, 4}), Step(5, {1, 4}, {1, 5}), Step(6, {1, 5}, {1, 6}),
  };
  EXPECT_EQ(BFBoardUtil::FindRunEnd(path, path[0]).Step, 1);  // the slide turns
  EXPECT_EQ(BFBoardUtil::FindRunEnd(path, path[3]).Step, 3);  // two passes apart
  EXPECT_EQ(BFBoardUtil::FindRunEnd(path, path[4]).Step, 6);
  EXPECT_EQ(BFBoardUtil::FindRunStart(path, path[1], *board).Step, 0);
  EXPECT_EQ(BFBoardUtil::FindRunStart(path, path[5], *board).Step, 5);
  EXPECT_EQ(BFBoardUtil::FindRunStart(path, path[3], *board).Step, 3);

  // Steps that end above the window (an earlier round) do not start a run.
  board->SetWindow(board->MinX(), board->MaxX(), 2, board->MaxY());
  // path[0] ends on row 1, above the new first row 2, so the run now begins with path[1], which
  // ends on row 2.
  EXPECT_EQ(BFBoardUtil::FindRunStart(path, path[1], *board).Step, 1);

  // A portal step counts as straight even though both its row and column change. Without a portal,
  // changing both makes the step diagonal, while a purely sideways step is still straight.
  BFBlockFallStep portal = Step(0, {4, 4}, {0, 0});
  portal.ThroughPortal = true;
  EXPECT_TRUE(BFBoardUtil::IsStraightFallStep(portal));
  EXPECT_FALSE(BFBoardUtil::IsStraightFallStep(Step(0, {1, 0}, {2, 1}, BoardDirection::Left)));
  EXPECT_TRUE(BFBoardUtil::IsStraightFallStep(Step(0, {1, 0}, {2, 0}, BoardDirection::Left)));
}

// Position depends on the time since the step's own pass. For the slide on pass 3, time 4 is one
// pass in, which gives 1 / 2 = 0.5 cells. Past the two passes one cell takes, the block jumps to
// To, column included.
TEST(FallMotion, AStepEasesUntilItsLastCellAndThenSitsOnTo) {
  const BFGamePropertyData props = LinearCurve();
  EXPECT_FLOAT_EQ(BFBoardUtil::FallTimeForDistance(props, 1.0f), 2.0f);
  EXPECT_FLOAT_EQ(BFBoardUtil::FallDistance(props, 1.0f), 0.5f);

  // A slide from (0,0) to (1,1) shows where the eased position differs from To.
  const BFBlockFallStep s = Slide(3, {0, 0}, {1, 1});
  ExpectAt(BFBoardUtil::FallStepPosition(props, s, 3.0f), 0.0f, 0.0f);
  ExpectAt(BFBoardUtil::FallStepPosition(props, s, 4.0f), 0.0f, 0.5f);
  ExpectAt(BFBoardUtil::FallStepPosition(props, s, 5.0f), 0.0f, 1.0f);  // e = time for one cell: still eased
  ExpectAt(BFBoardUtil::FallStepPosition(props, s, 5.01f), 1.0f, 1.0f);

  // Each direction names the side the block comes from.
  ExpectAt(BFBoardUtil::FallStepPosition(props, Step(0, {2, 2}, {2, 1}, BoardDirection::Bottom), 1.0f), 2.0f, 1.5f);
  ExpectAt(BFBoardUtil::FallStepPosition(props, Step(0, {2, 2}, {3, 2}, BoardDirection::Left), 1.0f), 2.5f, 2.0f);
  ExpectAt(BFBoardUtil::FallStepPosition(props, Step(0, {2, 2}, {1, 2}, BoardDirection::Right), 1.0f), 1.5f, 2.0f);
}

// FromDirection steers the first half of the step and ToDirection the second, so the block can
// fall out of one portal and come sideways out of the other.
TEST(FallMotion, APortalStepLeavesFromAndEntersToInHalves) {
  const BFGamePropertyData props = LinearCurve();
  BFBlockFallStep portal = Step(0, {2, 3}, {5, 0});
  portal.ThroughPortal = true;
  portal.FromDirection = BoardDirection::Top;
  portal.ToDirection = BoardDirection::Left;
  // d = 0.49: half a cell out of From, moving down.
  ExpectAt(BFBoardUtil::FallStepPosition(props, portal, 0.98f), 2.0f, 3.49f);
  // d = 0.5 is already the second half: from the cell left of To, moving right.
  ExpectAt(BFBoardUtil::FallStepPosition(props, portal, 1.0f), 4.5f, 0.0f);
  ExpectAt(BFBoardUtil::FallStepPosition(props, portal, 1.5f), 4.75f, 0.0f);
}

// The whole run shares one clock. At time 3 the block is 1.5 cells down, inside path[1]; at time 6
// it has covered all three cells, and the returned step is the empty one to show that the run is
// over.
TEST(FallMotion, ARunAcceleratesFromItsStartAndStopsAtItsEnd) {
  const BFGamePropertyData props = LinearCurve();
  const BFFallPath path = {Step(0, {0, 0}, {0, 1}), Step(1, {0, 1}, {0, 2}), Step(2, {0, 2}, {0, 3})};
  const BFBlockFallStep& start = path.front();
  const BFBlockFallStep& end = path.back();
  struct Case {
    float time;
    float y;
    int32_t step;
  };
  // d = t / 2 cells from the run's start, not from each step's own start.
  const Case cases[] = {{1.0f, 0.5f, 0}, {2.0f, 1.0f, 1},  {3.0f, 1.5f, 1},
                        {5.0f, 2.5f, 2}, {6.0f, 3.0f, -1}, {50.0f, 3.0f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const BFFallPathPoint p = BFBoardUtil::FallPathPosition(props, path, start, end, c.time);
    ExpectAt(p.Position, 0.0f, c.y);
    EXPECT_EQ(p.Step.Step, c.step);
  }
  // A run that ends early holds its end even while later steps exist.
  const BFFallPathPoint held = BFBoardUtil::FallPathPosition(props, path, start, path[1], 5.0f);
  // The curve alone would give 2.5 cells at time 5, but the chosen end caps it at 2.
  ExpectAt(held.Position, 0.0f, 2.0f);
}

// With zero or negative gravity, or zero power, the time for a cell is 0. Even at time 0 the
// single step then sits on its To and the run on the To of its last step.
TEST(FallMotion, TuningWithoutGravityOrPowerLandsAtOnceInsteadOfDividingByZero) {
  struct Case {
    float g;
    float p;
  };
  const Case cases[] = {{0.0f, 1.9f}, {1.0f, 0.0f}, {-2.0f, 1.9f}, {0.0f, 0.0f}};
  const BFFallPath path = {Step(0, {0, 0}, {0, 1}), Step(1, {0, 1}, {0, 2})};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "g " << c.g << " p " << c.p);
    BFGamePropertyData props;
    props.m_BlockFulldownstepGravity = c.g;
    props.m_BlockFulldownStraightPowFactor = c.p;
    EXPECT_TRUE(std::isfinite(BFBoardUtil::FallDistance(props, 1.0f)));
    EXPECT_EQ(BFBoardUtil::FallTimeForDistance(props, 1.0f), 0.0f);
    for (float time : {0.0f, 0.5f, 3.0f}) {
      ExpectAt(BFBoardUtil::FallStepPosition(props, path[0], time), 0.0f, 1.0f);
      ExpectAt(BFBoardUtil::FallPathPosition(props, path, path[0], path[1], time).Position, 0.0f, 2.0f);
    }
  }
  // A very long time on sound tuning cannot overflow the pass index either.
  const BFGamePropertyData sound;
  ExpectAt(BFBoardUtil::FallPathPosition(sound, path, path[0], path[1], 1.0e9f).Position, 0.0f, 2.0f);
}

TEST(FallMotion, LinearAndTwoPointSteps) {
  // At time 0.5 the first function has covered half of the two rows, from 4 to 3, while the second
  // has moved only half a cell, to 3.5.
  const BFBlockFallStep up = Step(0, {1, 4}, {1, 2}, BoardDirection::Bottom);
  ExpectAt(BFBoardUtil::FallStepPositionLinear(up, 0.5f), 1.0f, 3.0f);  // two rows at constant speed
  ExpectAt(BFBoardUtil::LinearStepPosition(up, 0.5f), 1.0f, 3.5f);
  // A sideways step covers no rows: the balloon rise waits at From until the step ends.
  const BFBlockFallStep sideways = Step(0, {1, 4}, {2, 4}, BoardDirection::Left);
  ExpectAt(BFBoardUtil::FallStepPositionLinear(sideways, 0.99f), 1.0f, 4.0f);
  ExpectAt(BFBoardUtil::FallStepPositionLinear(sideways, 1.0f), 2.0f, 4.0f);

  const BFBlockFallStep walk = Step(0, {0, 0}, {2, 2});
  // The two extra points split the step into two legs. Time 0.25 is halfway from (0,0) to (1,0),
  // and time 0.75 is halfway from (2,1) to (2,2).
  ExpectAt(BFBoardUtil::InterpolateDiagonalStep(walk, 0.25f, {1, 0}, {2, 1}), 0.5f, 0.0f);
  ExpectAt(BFBoardUtil::InterpolateDiagonalStep(walk, 0.75f, {1, 0}, {2, 1}), 2.0f, 1.5f);
  ExpectAt(BFBoardUtil::InterpolateDiagonalStep(walk, 1.0f, {1, 0}, {2, 1}), 2.0f, 2.0f);
}

TEST(FallMotion, DiagonalSlideOffsetAndTurnDelay) {
  BFGamePropertyData props;
  props.m_BlockFulldownstepDiagonalPow = 2.0f;
  const BFBlockFallStep slide = Slide(0, {1, 1}, {2, 2});
  // The block starts half a row above From and the offset is gone by the end. Halfway through it
  // has crossed half the column but only 0.5 of the 1.5 rows.
  ExpectAt(BFBoardUtil::FallStepSideOffset(props, slide, -0.5f, 0.0f), 1.0f, 0.5f);
  ExpectAt(BFBoardUtil::FallStepSideOffset(props, slide, -0.5f, 0.5f), 1.5f, 1.0f);
  ExpectAt(BFBoardUtil::FallStepSideOffset(props, slide, -0.5f, 1.0f), 2.0f, 2.0f);

  const BFBlockFallStep turn = Slide(4, {1, 3}, {2, 4});
  // The delay applies when the earlier step ends on the cell where the turn starts, here (1,3). A
  // step ending on (1,2) does not join up and gives no delay.
  EXPECT_FLOAT_EQ(BFBoardUtil::SameLineFallDelay(turn, Step(3, {1, 2}, {1, 3}), 2.5f), 1.5f);
  EXPECT_FLOAT_EQ(BFBoardUtil::SameLineFallDelay(turn, Step(3, {1, 1}, {1, 2}), 2.5f), 0.0f);
}

TEST(MotionTiming, TravelTimeAndCandyDirectionTime) {
  // Only x and y count: the distance is 5, where z would make it 13. The result is 1 + 2 * 5 / 5 =
  // 3. A zero in the fourth argument leaves just the base time of 1.
  EXPECT_FLOAT_EQ(BFBoardUtil::TravelTime({0, 0, 5}, {3, 4, -7}, 1.0f, 5.0f, 2.0f), 3.0f);
  EXPECT_FLOAT_EQ(BFBoardUtil::TravelTime({0, 0, 0}, {3, 4, 0}, 1.0f, 0.0f, 2.0f), 1.0f);

  BFGamePropertyData props;
  props.m_CandyBlockDirectionPerTime = 0.2f;
  props.m_CandyBlockDirectionPerTimeAcceleration = 0.15f;
  // Each further direction takes 0.15 less than the one before, but not less than nothing: 0.2 +
  // 0.05 + 0 = 0.25.
  EXPECT_FLOAT_EQ(BFBoardUtil::CandyDirectionTime(props, 3), 0.25f);
  EXPECT_FLOAT_EQ(BFBoardUtil::CandyDirectionTime(props, 1), 0.2f);
  EXPECT_EQ(BFBoardUtil::CandyDirectionTime(props, 0), 0.0f);
  EXPECT_EQ(BFBoardUtil::CandyDirectionTime(props, -4), 0.0f);
  // Once a term reaches zero the sum stops growing, so even the largest count gives the same 0.25.
  EXPECT_FLOAT_EQ(BFBoardUtil::CandyDirectionTime(props, std::numeric_limits<int32_t>::max()), 0.25f);
}

TEST(GridGeometry, NeighboursAndDirections) {
  using D = BoardDirection;
  const BoardCoord c{3, 5};
  struct Case {
    D d;
    BoardCoord side;
    BoardCoord diagonal;  // n = 2
  };
  const Case cases[] = {
      {D::Top, {3, 4}, {5, 4}},
      {D::Bottom, {3, 6}, {5, 6}},
      {D::Left, {2, 5}, {2, 7}},
      {D::Right, {4, 5}, {4, 7}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(EnumName(k.d));
    EXPECT_EQ(BFBoardUtil::NeighborOnSide(c, k.d), k.side);
    EXPECT_EQ(BFBoardUtil::DiagonalNeighbor(c, k.d, 2), k.diagonal);
  }
  // A value outside the enum leaves the side neighbour at the cell itself, but the diagonal
  // neighbour falls back to (0,0), which is a real coordinate.
  EXPECT_EQ(BFBoardUtil::NeighborOnSide(c, static_cast<D>(9)), c);
  EXPECT_EQ(BFBoardUtil::DiagonalNeighbor(c, static_cast<D>(9), 2), BoardCoord(0, 0));

  EXPECT_FALSE(BFBoardUtil::AreNotOpposite(D::Top, D::Bottom));
  EXPECT_FALSE(BFBoardUtil::AreNotOpposite(D::Right, D::Left));
  EXPECT_TRUE(BFBoardUtil::AreNotOpposite(D::Top, D::Left));
  EXPECT_TRUE(BFBoardUtil::AreNotOpposite(D::Top, D::Top));

  struct Move {
    BoardCoord q;
    D direction;
    FillPathSide side;
    int32_t code;
  };
  // The column decides before the row: (2,9) is four rows down but one column left, so the answer
  // is Right. For the same cell, the direction Top and the code 0 also occur for real moves; only
  // FillPathSide::None tells that case apart.
  const Move moves[] = {
      {{2, 9}, D::Right, FillPathSide::Right, 1},   {{4, 0}, D::Left, FillPathSide::Left, 0},
      {{3, 4}, D::Bottom, FillPathSide::Bottom, 3}, {{3, 6}, D::Top, FillPathSide::Top, 2},
      {{3, 5}, D::Top, FillPathSide::None, 0},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.q.ToString());
    EXPECT_EQ(BFBoardUtil::MoveDirection(c, m.q), m.direction);
    EXPECT_EQ(BFBoardUtil::FillPathSideOf(c, m.q), m.side);
    EXPECT_EQ(BFBoardUtil::DirectionOf({m.q.X - c.X, m.q.Y - c.Y}), m.code);
  }

  auto board = MakeFilledBoard(2, 10, 4);
  // With a window from 4 to 8, row 3 just before it and row 8 still count as near, while 2 and 9
  // do not.
  board->SetWindow(board->MinX(), board->MaxX(), 4, 8);
  EXPECT_FALSE(BFBoardUtil::IsRowNearWindow(*board, 2));
  EXPECT_TRUE(BFBoardUtil::IsRowNearWindow(*board, 3));
  EXPECT_TRUE(BFBoardUtil::IsRowNearWindow(*board, 8));
  EXPECT_FALSE(BFBoardUtil::IsRowNearWindow(*board, 9));
}

}  // namespace
