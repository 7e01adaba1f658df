#pragma once
// One frog road: the cells from a frog to its goal at the last cell.
#include "game/data/board_types.h"

#include <vector>

class BFBoardBlock;
class BFBoardModel;

class BFRailroadPath {
 public:
  BFRailroadPath();

  BFBoardModel* Board = nullptr;
  BFBoardBlock* Frog = nullptr;
  BFBoardBlock* Goal = nullptr;
  BoardCoord LastFrogPosition;
  std::vector<BoardCoord> UsedPoints;
  std::vector<BoardCoord> Points;

  bool Init(BFBoardModel* board, BFBoardBlock* frog);
  // The block at the last point becomes the goal (and a G_FrogGoal).
  void SetPoints(const std::vector<BoardCoord>& points);
  void Clear();
  int32_t PointCount() const { return static_cast<int32_t>(Points.size()); }
  BoardCoord GetPoint(int32_t index) const;
  int32_t IndexOf(int32_t x, int32_t y) const;
  bool Contains(int32_t x, int32_t y) const { return IndexOf(x, y) >= 0; }
  bool IsEnd(int32_t x, int32_t y) const;
  int32_t IndexAfterFrog() const;
  BoardCoord NextFreePoint() const;
  bool PathAheadOpen() const;
  bool HasFrogAndGoal() const { return Frog != nullptr && Goal != nullptr; }
  void DetachFrog() { Frog = nullptr; }
  void DetachGoal() { Goal = nullptr; }
  void RememberFrogPosition();
  bool IsLastFrogPosition(int32_t x, int32_t y) const { return LastFrogPosition == BoardCoord(x, y); }
  bool CollectUsedPoints();
  bool HasUsedPoints() const { return !UsedPoints.empty(); }
  bool AnyPointUsed() const;
  void ClearUsedMarks();

 private:
  bool IsUsed(BoardCoord p) const;
};
