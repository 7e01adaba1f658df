/*
 * Keeps the ordered cells of one road and works out how far the frog can go along it. The frog's
 * place is not stored as an index: it is looked up from the frog block's position on each
 * question, so it follows the block as it moves. Used marks live on the board's cells, while
 * UsedPoints is a copy taken by CollectUsedPoints.
 */
#include "game/rules/model/railroad_path.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"

BFRailroadPath::BFRailroadPath() {
  UsedPoints.reserve(32);
  Points.reserve(32);
}

bool BFRailroadPath::Init(BFBoardModel* board, BFBoardBlock* frog) {
  Board = board;
  Frog = frog;
  return true;
}

void BFRailroadPath::SetPoints(const std::vector<BoardCoord>& points) {
  Points = points;
  // The goal is looked up on the board, so Init has to run before this. Without a board the points
  // are stored but Goal is left as it was.
  if (Points.empty() || Board == nullptr) return;
  BFBoardBlock* last = Board->GetBlock(Points.back().X, Points.back().Y);
  if (last == nullptr) return;
  if (last->Kind != BlockKind::G_FrogGoal) last->Kind = BlockKind::G_FrogGoal;
  Goal = last;
}

void BFRailroadPath::Clear() {
  Board = nullptr;
  Frog = nullptr;
  Goal = nullptr;
  Points.clear();
  UsedPoints.clear();
}

BoardCoord BFRailroadPath::GetPoint(int32_t index) const {
  if (index < 0 || index >= PointCount()) return BoardCoord::None();
  return Points[static_cast<size_t>(index)];
}

int32_t BFRailroadPath::IndexOf(int32_t x, int32_t y) const {
  for (size_t i = 0; i < Points.size(); ++i)
    if (Points[i] == BoardCoord(x, y)) return static_cast<int32_t>(i);
  return -1;
}

bool BFRailroadPath::IsEnd(int32_t x, int32_t y) const {
  return Points.size() >= 2 && Points.back() == BoardCoord(x, y);
}

int32_t BFRailroadPath::IndexAfterFrog() const {
  if (Frog == nullptr) return -1;
  int32_t i = IndexOf(Frog->Position.X, Frog->Position.Y);
  // A frog off the road must stay -1, since adding 1 would give 0, the first cell. A frog on the
  // last of five cells gives 5, one past the end.
  return i < 0 ? -1 : i + 1;
}

bool BFRailroadPath::IsUsed(BoardCoord p) const {
  const BFBoardCell* cell = Board != nullptr ? Board->GetCell(p.X, p.Y) : nullptr;
  return cell != nullptr && cell->IsRailroadUsed;
}

BoardCoord BFRailroadPath::NextFreePoint() const {
  int32_t i = IndexAfterFrog();
  if (i < 0 || i >= PointCount() || Board == nullptr) return BoardCoord::None();
  for (; i < PointCount(); ++i) {
    BoardCoord p = Points[static_cast<size_t>(i)];
    // A closed cell ends the search even if a free cell lies behind it, whereas a used cell is
    // merely stepped over.
    if (!Board->IsOpenCell(p.X, p.Y)) return BoardCoord::None();
    if (!IsUsed(p)) return p;
  }
  return BoardCoord::None();
}

bool BFRailroadPath::PathAheadOpen() const {
  int32_t i = IndexAfterFrog();
  if (i < 0 || Board == nullptr) return false;
  // Used marks don't matter here. With the frog on the last cell nothing is left to check and the
  // answer is true, while NextFreePoint answers None.
  for (; i < PointCount(); ++i) {
    BoardCoord p = Points[static_cast<size_t>(i)];
    if (!Board->IsOpenCell(p.X, p.Y)) return false;
  }
  return true;
}

void BFRailroadPath::RememberFrogPosition() {
  if (Frog != nullptr) LastFrogPosition = Frog->Position;
}

bool BFRailroadPath::CollectUsedPoints() {
  // The copy is in road order and goes stale when marks change later. HasUsedPoints reads this
  // copy; AnyPointUsed reads the cells themselves.
  UsedPoints.clear();
  for (BoardCoord p : Points)
    if (IsUsed(p)) UsedPoints.push_back(p);
  return !UsedPoints.empty();
}

bool BFRailroadPath::AnyPointUsed() const {
  for (BoardCoord p : Points)
    if (IsUsed(p)) return true;
  return false;
}

void BFRailroadPath::ClearUsedMarks() {
  if (Board != nullptr) {
    for (BoardCoord p : Points)
      if (BFBoardCell* cell = Board->GetCell(p.X, p.Y)) cell->IsRailroadUsed = false;
  }
  UsedPoints.clear();
}
