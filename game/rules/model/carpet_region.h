#pragma once
// A closed rectangle of the board that opens once its colour goals are met.
#include "game/data/board_types.h"

#include <cstdint>
#include <vector>

class BFCarpetRegionGoal {
 public:
  int32_t Collected = 0;
  int32_t Target = 0;
  BlockColor Color = BlockColor::Red;

  void Set(BlockColor colour, int32_t target) {
    Target = target;
    Color = colour;
    Collected = 0;
  }
  bool Collect();
  bool IsMet() const { return Collected >= Target; }
};

class BFCarpetRegion {
 public:
  int32_t X = -1;
  int32_t Y = -1;
  int32_t Width = -1;
  int32_t Height = -1;
  std::vector<BFCarpetRegionGoal> Goals;

  void SetRect(int32_t x, int32_t y, int32_t width, int32_t height);
  void AddGoal(BlockColor colour, int32_t target);
  bool Contains(int32_t x, int32_t y) const { return X <= x && x < X + Width && Y <= y && y < Y + Height; }
  int32_t Right() const { return X + Width; }
  int32_t Bottom() const { return Y + Height; }
  int32_t GoalCount() const { return static_cast<int32_t>(Goals.size()); }
  BFCarpetRegionGoal* GetGoal(int32_t i);
  const BFCarpetRegionGoal* GetGoal(int32_t i) const;
  // The first goal of the colour; a second goal of the same colour is never counted.
  BFCarpetRegionGoal* FindGoal(BlockColor colour);
  const BFCarpetRegionGoal* FindGoal(BlockColor colour) const;
  bool HasGoal(BlockColor colour) const { return FindGoal(colour) != nullptr; }
  int32_t GoalIndex(BlockColor colour) const;
  bool Collect(BlockColor colour);
  bool AllGoalsMet() const;
  // Drops the goals and the rectangle; the region then contains no cell.
  void Clear();
};
