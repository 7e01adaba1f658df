#pragma once
// A moving walk (conveyor): a loop of cells along which every block shifts one visible place
// per turn. NotFill nodes are hidden places that blocks pass through like a tunnel.
#include "game/data/board_types.h"

#include <vector>

class BFBoardModel;

class FillPathNode {
 public:
  CellFillKind MovingWalkType = CellFillKind::None;
  int32_t X = 0;
  int32_t Y = 0;

  static FillPathNode Make() { return {}; }
  void Set(CellFillKind type, int32_t x, int32_t y) {
    MovingWalkType = type;
    X = x;
    Y = y;
  }
  BoardCoord Coord() const { return {X, Y}; }
};

class BFFillPathModel {
 public:
  BFFillPathModel() { PathScratch.reserve(32); }

  std::vector<BoardCoord> PathScratch;
  BFBoardModel* Board = nullptr;
  std::vector<FillPathNode> Nodes;

  // A walk that passes one cell twice is refused (it never moves): shifting it would put one
  // record into two cells and drop another from the board.
  bool Init(BFBoardModel* board, const std::vector<FillPathNode>& nodes);
  // Writes the walk's kinds, links and end side into its cells.
  void SetupCells();
  // Shifts every block one visible place forward; false when the walk is stopped.
  bool Move();
  void OpenIfBlocked();
  // Index taken modulo the node count (negative counts from the end); null for an empty walk.
  const FillPathNode* NodeAt(int32_t index) const;

 private:
  bool AllNodesOpen() const;

  bool m_HasRepeatedCell = false;
};
