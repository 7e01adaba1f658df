#pragma once
// STAND-IN: the one query of the board layout that the board helpers use.
// The presentation owns the full layout; delete this file when it lands.
#include "engine/core/math.h"

class BFBoardLayout {
 public:
  virtual ~BFBoardLayout() = default;
  // The centre of the cell at (x, y) in the board's local space.
  virtual engine::Vector2 CellToLocal(float x, float y) const = 0;
};
