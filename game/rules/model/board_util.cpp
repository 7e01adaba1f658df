/*
 * Finds steps in a block's fall path and turns a time into the block's position on the board. For
 * an accelerating fall the run is bounded first, with FindRunStart and FindRunEnd, and
 * FallPathPosition then maps the distance covered since its start to a step and a fraction of it.
 * The lookups return steps by value and report a miss as Step -1, so their results need testing
 * with IsEmptyFallStep. The path searches that stop early, and the tests that look at the last
 * step, rely on steps stored in ascending order. The remaining functions do timing and grid
 * arithmetic.
 */
#include "game/rules/model/board_util.h"

#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using engine::Vector2;

Vector2 ToVector(BoardCoord c) { return {static_cast<float>(c.X), static_cast<float>(c.Y)}; }

// Moves a point by d cells in the travel direction of a block coming from that side.
Vector2 MoveAlong(Vector2 p, BoardDirection direction, float d) {
  // The direction is the side the block comes from, so Top adds to y and Left adds to x.
  switch (direction) {
    case BoardDirection::Top:
      return {p.x, p.y + d};
    case BoardDirection::Bottom:
      return {p.x, p.y - d};
    case BoardDirection::Left:
      return {p.x + d, p.y};
    case BoardDirection::Right:
      return {p.x - d, p.y};
  }
  return p;
}

// The cell next to `to` on the side a block enters from: where the second half of a portal
// step starts.
Vector2 CellBefore(BoardCoord to, BoardDirection direction) {
  return ToVector(BFBoardUtil::NeighborOnSide(to, direction));
}

// Base point and direction of a step for the distance covered in it; a portal step shows the
// block leaving From for the first half and entering To for the second.
void StepBase(const BFBlockFallStep& step, float d, Vector2& base, BoardDirection& direction) {
  // The caller still moves the base by the whole d, so the second half has to start one cell
  // before To. For a portal from (2,7) to (5,1), both sides Top, d = 0.25 gives (2,7.25) and d =
  // 0.75 gives (5,0.75).
  if (step.ThroughPortal && d >= 0.5f) {
    base = CellBefore(step.To, step.ToDirection);
    direction = step.ToDirection;
  } else if (step.ThroughPortal) {
    base = ToVector(step.From);
    direction = step.FromDirection;
  } else {
    base = ToVector(step.From);
    direction = step.ToDirection;
  }
}
}  // namespace

BFBlockFallStep BFBoardUtil::EmptyFallStep() {
  BFBlockFallStep step;
  step.Step = -1;
  return step;
}

// --- path lookups ---

BFBlockFallStep BFBoardUtil::FirstFallStep(const BFFallPath& path) {
  return path.empty() ? EmptyFallStep() : path.front();
}

BFBlockFallStep BFBoardUtil::LastFallStep(const BFFallPath& path) {
  return path.empty() ? EmptyFallStep() : path.back();
}

// Goes by the Slide flag alone, not by the coordinates.
BFBlockFallStep BFBoardUtil::FirstDiagonalStep(const BFFallPath& path) {
  for (const BFBlockFallStep& s : path)
    if (s.Slide) return s;
  return EmptyFallStep();
}

// Needs an exact match, so a pass in which the block waits gives the empty step.
BFBlockFallStep BFBoardUtil::FindFallStep(const BFFallPath& path, int32_t pass) {
  for (const BFBlockFallStep& s : path)
    if (s.Step == pass) return s;
  return EmptyFallStep();
}

BFBlockFallStep BFBoardUtil::FindLastStepAtOrBefore(const BFFallPath& path, int32_t pass) {
  BFBlockFallStep result = EmptyFallStep();
  for (const BFBlockFallStep& s : path) {
    // Stops at the first later step; if that is the very first one, the result stays empty.
    if (s.Step > pass) break;
    result = s;
  }
  return result;
}

// Given the empty step, this searches the whole path, since every real index is above -1.
BFBlockFallStep BFBoardUtil::FindNextTurnStep(const BFFallPath& path, const BFBlockFallStep& step) {
  for (const BFBlockFallStep& s : path)
    if (s.Step >= 0 && s.Step > step.Step && s.IsSlideStep()) return s;
  return EmptyFallStep();
}

// A portal step counts as straight wherever it leads. Otherwise the coordinate across the travel
// must not change: from (3,4) to (4,5) with Top is not straight.
bool BFBoardUtil::IsStraightFallStep(const BFBlockFallStep& step) {
  if (step.ThroughPortal) return true;
  if (step.ToDirection == BoardDirection::Left || step.ToDirection == BoardDirection::Right)
    return step.From.Y == step.To.Y;
  return step.From.X == step.To.X;
}

// The given step is taken as it is, without a straightness test, and is the result when nothing
// continues it.
BFBlockFallStep BFBoardUtil::FindRunEnd(const BFFallPath& path, const BFBlockFallStep& step) {
  BFBlockFallStep result = step;
  for (const BFBlockFallStep& s : path) {
    if (s.Step <= step.Step) continue;
    // The gap is measured from the last step accepted. With steps 3, 4, 5 and 7, a run from 3 ends
    // at 5, because 7 is two passes later.
    if (s.Step - result.Step > 1 || !IsStraightFallStep(s)) break;
    result = s;
  }
  return result;
}

// Mirrors FindRunEnd by walking the path backwards. A turning step ends the search and is not part
// of the run.
BFBlockFallStep BFBoardUtil::FindRunStart(const BFFallPath& path, const BFBlockFallStep& step,
                                          const BFBoardModel& board) {
  BFBlockFallStep result = step;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const BFBlockFallStep& s = *it;
    if (s.Step >= step.Step) continue;
    // A skipped step does not move result, so the gap to the step before it grows. With 3, 4, 5
    // and 6 where 4 ends outside the window, a search from 6 stops at 5.
    if (!board.IsInWindow(s.To.X, s.To.Y)) continue;
    if (result.Step - s.Step > 1 || !IsStraightFallStep(s)) break;
    result = s;
  }
  return result;
}

// True from the pass in which the last step starts; a block without a path counts as finished.
bool BFBoardUtil::IsFallFinished(const BFFallPath& path, int32_t pass) {
  return path.empty() || pass >= path.back().Step;
}

// Holds up to one pass after the last step's index. An empty path gives false here, unlike in
// IsFallFinished.
bool BFBoardUtil::IsFallNearEnd(const BFFallPath& path, int32_t pass) {
  return !path.empty() && path.back().Step + 1 >= pass;
}

// Steps 2, 5, 6 with waits 0, 2, 0 become 2, 3, 4. WaitSteps keeps its values, so a second call on
// the same path would lower the steps again.
void BFBoardUtil::RemoveStepWaits(BFFallPath& path) {
  int32_t waited = 0;
  for (BFBlockFallStep& s : path) {
    waited += s.WaitSteps;
    s.Step -= waited;
  }
}

// --- the fall curve ---

float BFBoardUtil::FallDistance(const BFGamePropertyData& props, float t) {
  return props.GetStraightFallDistance(t, kMaxFallDistance);
}

// The inverse of FallDistance: FallStepPosition uses it to tell when a cell has been covered.
float BFBoardUtil::FallTimeForDistance(const BFGamePropertyData& props, float d) {
  return props.GetStraightFallTime(d);
}

// --- positions ---

Vector2 BFBoardUtil::FallStepPosition(const BFGamePropertyData& props, const BFBlockFallStep& step, float time) {
  const float e = time - static_cast<float>(step.Step);
  // Once more time has passed than one cell takes, the block rests exactly on To.
  if (FallTimeForDistance(props, 1.0f) < e) return ToVector(step.To);
  // One step covers one cell; the cap only matters for tuning that lands at once.
  const float d = std::min(FallDistance(props, e), 1.0f);
  Vector2 base;
  BoardDirection direction = BoardDirection::Top;
  StepBase(step, d, base, direction);
  return MoveAlong(base, direction, d);
}

// The whole cells covered since the start select the step and the rest is the fraction within it.
// With a run starting at step 4 and 2.3 cells covered, the block is 0.3 into step 6.
BFFallPathPoint BFBoardUtil::FallPathPosition(const BFGamePropertyData& props, const BFFallPath& path,
                                              const BFBlockFallStep& runStart, const BFBlockFallStep& runEnd,
                                              float time) {
  const float e = time - static_cast<float>(runStart.Step);
  const float d = FallDistance(props, e);
  const float w = std::trunc(d);
  const float f = d - w;
  // Added in 64 bits and clamped afterwards, so a large step index cannot overflow.
  const int64_t wide = static_cast<int64_t>(runStart.Step) + static_cast<int64_t>(w);
  const auto i = static_cast<int32_t>(
      std::clamp<int64_t>(wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));

  BFFallPathPoint point;
  point.Fraction = f;
  const BFBlockFallStep s = FindFallStep(path, i);
  // No step has this index: the block is either past the run, and rests at its end, or in a gap,
  // and rests where the last step before it ended.
  if (IsEmptyFallStep(s)) {
    point.Step = s;
    point.Position = runEnd.Step <= i ? ToVector(runEnd.To) : ToVector(FindLastStepAtOrBefore(path, i).To);
    return point;
  }
  point.Step = s;
  // The index already belongs to a later run, so the block is held at the end of this one.
  if (runEnd.Step < s.Step) {
    point.Position = ToVector(runEnd.To);
    return point;
  }
  Vector2 base;
  BoardDirection direction = BoardDirection::Top;
  StepBase(s, f, base, direction);
  Vector2 p = MoveAlong(base, direction, f);
  // Keeps the last step from passing its target. The clamp applies only on the target's own line,
  // so the first half of a portal step in another column or row is left alone. The exact
  // comparison works because both values are whole cell numbers that MoveAlong does not touch.
  if (s.Step == runEnd.Step) {
    const Vector2 end = ToVector(runEnd.To);
    switch (runEnd.ToDirection) {
      case BoardDirection::Top:
        if (p.x == end.x) p.y = std::min(p.y, end.y);
        break;
      case BoardDirection::Bottom:
        if (p.x == end.x) p.y = std::max(p.y, end.y);
        break;
      case BoardDirection::Left:
        if (p.y == end.y) p.x = std::min(p.x, end.x);
        break;
      case BoardDirection::Right:
        if (p.y == end.y) p.x = std::max(p.x, end.x);
        break;
    }
  }
  point.Position = p;
  return point;
}

// One cell per pass. A time before the step is not clamped and places the block short of From.
Vector2 BFBoardUtil::LinearStepPosition(const BFBlockFallStep& step, float time) {
  const float e = time - static_cast<float>(step.Step);
  if (e >= 1.0f) return ToVector(step.To);
  return MoveAlong(ToVector(step.From), step.ToDirection, e);
}

Vector2 BFBoardUtil::FallStepPositionLinear(const BFBlockFallStep& step, float time) {
  const float e = time - static_cast<float>(step.Step);
  if (e >= 1.0f) return ToVector(step.To);
  if (step.ThroughPortal) {
    // Split in halves as in StepBase, but ToDirection is used for both of them.
    const Vector2 base = e >= 0.5f ? CellBefore(step.To, step.ToDirection) : ToVector(step.From);
    return MoveAlong(base, step.ToDirection, e);
  }
  // The speed is scaled so that the step takes one pass whatever its height: from (2,8) to (2,5)
  // with Bottom, half a pass gives y = 6.5.
  const float rows = static_cast<float>(std::abs(step.From.Y - step.To.Y));
  return MoveAlong(ToVector(step.From), step.ToDirection, e * rows);
}

// The first half goes from From to firstMid, the second from secondMid to To. The midpoints may
// differ, in which case the block jumps between them after e = 0.5. A time before the step gives
// From.
Vector2 BFBoardUtil::InterpolateDiagonalStep(const BFBlockFallStep& step, float time, Vector2 firstMid,
                                             Vector2 secondMid) {
  const float e = time - static_cast<float>(step.Step);
  const Vector2 from = ToVector(step.From);
  const Vector2 to = ToVector(step.To);
  if (e >= 1.0f) return to;
  if (e <= 0.5f) {
    const float k = std::clamp(2.0f * e, 0.0f, 1.0f);
    return {from.x + k * (firstMid.x - from.x), from.y + k * (firstMid.y - from.y)};
  }
  const float k = std::clamp(2.0f * (e - 0.5f), 0.0f, 1.0f);
  return {secondMid.x + k * (to.x - secondMid.x), secondMid.y + k * (to.y - secondMid.y)};
}

Vector2 BFBoardUtil::FallStepSideOffset(const BFGamePropertyData& props, const BFBlockFallStep& step, float offset,
                                        float t) {
  const BoardDirection direction = step.ToDirection;
  const bool vertical = direction == BoardDirection::Top || direction == BoardDirection::Bottom;
  // Turned round for travel toward smaller coordinates, so a positive offset points along the
  // travel for each direction.
  if (direction == BoardDirection::Bottom || direction == BoardDirection::Right) offset = -offset;
  const Vector2 from = ToVector(step.From);
  const Vector2 to = ToVector(step.To);
  // m is the coordinate along the travel, c the one across it.
  const float m0 = vertical ? from.y : from.x;
  const float m1 = vertical ? to.y : to.x;
  const float c0 = vertical ? from.x : from.y;
  const float c1 = vertical ? to.x : to.y;

  const float delta = std::fabs(m1 - m0);
  float o = 0.0f;
  // Avoids dividing by a distance near 0; without movement along the main axis only the offset
  // acts.
  if (delta > 0.01f) {
    o = std::pow(t / delta, props.m_BlockFulldownstepDiagonalPow);
    if (m1 < m0) o = -o;
  }
  // Across the travel the slide is even, while along it the power curve applies and the offset
  // fades out by t = 1. From (3,4) to (4,5) with Top, a power of 2 and no offset, t = 0.5 gives
  // (3.5,4.25).
  const float cross = c0 + (c1 - c0) * t;
  float main = m0 + o + (1.0f - t) * offset;
  // Neither the offset nor the curve may carry the block past its target row or column.
  if (direction == BoardDirection::Bottom || direction == BoardDirection::Right)
    main = std::max(main, m1);
  else
    main = std::min(main, m1);
  return vertical ? Vector2{cross, main} : Vector2{main, cross};
}

float BFBoardUtil::SameLineFallDelay(const BFBlockFallStep& a, const BFBlockFallStep& b, float time) {
  const bool vertical = a.ToDirection == BoardDirection::Top || a.ToDirection == BoardDirection::Bottom;
  const bool sameLine = vertical ? a.From.Y == b.To.Y : a.From.X == b.To.X;
  // Not clamped: the result turns negative once time has passed the start of a.
  return sameLine ? static_cast<float>(a.Step) - time : 0.0f;
}

// --- timing ---

float BFBoardUtil::TravelTime(engine::Vector3 from, engine::Vector3 to, float baseSeconds, float standardDistance,
                              float secondsPerStandardDistance) {
  const float distance = Vector2::Distance({from.x, from.y}, {to.x, to.y});
  return BFGamePropertyData::GetFlightTime(baseSeconds, standardDistance, secondsPerStandardDistance, distance);
}

// An n of 0 or less gives 0. The early exit needs an acceleration that is not negative, since
// otherwise later intervals could rise above 0 again.
float BFBoardUtil::CandyDirectionTime(const BFGamePropertyData& props, int32_t n, int32_t /*unused*/) {
  float total = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    const float term = props.GetCandyBlockDirectionInterval(k);
    // Once the interval reaches 0 it stays there.
    if (term == 0.0f && props.m_CandyBlockDirectionPerTimeAcceleration >= 0.0f) break;
    total += term;
  }
  return total;
}

// --- grid geometry ---

BoardCoord BFBoardUtil::NeighborOnSide(BoardCoord cell, BoardDirection direction) {
  // Returns the cell the block comes from, not the one it moves to: for Top that is the row above.
  switch (direction) {
    case BoardDirection::Top:
      return {cell.X, cell.Y - 1};
    case BoardDirection::Bottom:
      return {cell.X, cell.Y + 1};
    case BoardDirection::Left:
      return {cell.X - 1, cell.Y};
    case BoardDirection::Right:
      return {cell.X + 1, cell.Y};
  }
  return cell;
}

// n shifts the result across the travel, so n = 0 gives the same cell as NeighborOnSide.
BoardCoord BFBoardUtil::DiagonalNeighbor(BoardCoord cell, BoardDirection direction, int32_t n) {
  switch (direction) {
    case BoardDirection::Top:
      return {cell.X + n, cell.Y - 1};
    case BoardDirection::Bottom:
      return {cell.X + n, cell.Y + 1};
    case BoardDirection::Left:
      return {cell.X - 1, cell.Y + n};
    case BoardDirection::Right:
      return {cell.X + 1, cell.Y + n};
  }
  return {0, 0};
}

bool BFBoardUtil::AreNotOpposite(BoardDirection a, BoardDirection b) {
  using D = BoardDirection;
  // Equal and perpendicular directions both give true.
  return !((a == D::Top && b == D::Bottom) || (a == D::Bottom && b == D::Top) || (a == D::Left && b == D::Right) ||
           (a == D::Right && b == D::Left));
}

// The column is compared first, so a diagonal move counts as sideways: from (3,4) to (2,5) gives
// Right, the side it comes from. Two equal cells give Top.
BoardDirection BFBoardUtil::MoveDirection(BoardCoord p, BoardCoord q) {
  if (q.X < p.X) return BoardDirection::Right;
  if (q.X > p.X) return BoardDirection::Left;
  if (q.Y < p.Y) return BoardDirection::Bottom;
  return BoardDirection::Top;
}

// Same order of tests as MoveDirection, but equal cells are told apart as None.
FillPathSide BFBoardUtil::FillPathSideOf(BoardCoord p, BoardCoord q) {
  if (q.X < p.X) return FillPathSide::Right;
  if (q.X > p.X) return FillPathSide::Left;
  if (q.Y < p.Y) return FillPathSide::Bottom;
  if (q.Y > p.Y) return FillPathSide::Top;
  return FillPathSide::None;
}

// x decides before y: (-1,2) gives 1. A result of 0 means either rightward or no offset, so
// callers that care must test for zero themselves.
int32_t BFBoardUtil::DirectionOf(engine::Vector2Int offset) {
  if (offset.x < 0) return 1;
  if (offset.x > 0) return 0;
  if (offset.y < 0) return 3;
  if (offset.y > 0) return 2;
  return 0;
}

bool BFBoardUtil::IsRowNearWindow(const BFBoardModel& board, int32_t y) {
  // The row just above the window counts, the one below does not: a window of rows 9 to 17 accepts
  // 8 to 17.
  return board.MinY() - 1 <= y && y <= board.MaxY();
}
