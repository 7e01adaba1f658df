/*
 * Keeps a board rectangle with a list of colour goals: a collected colour counts towards the first
 * goal that matches it, and the region is done once no goal falls short.
 */
#include "game/rules/model/carpet_region.h"

bool BFCarpetRegionGoal::Collect() {
  if (Collected >= Target) return false;
  ++Collected;
  return true;
}

void BFCarpetRegion::SetRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
}

void BFCarpetRegion::AddGoal(BlockColor colour, int32_t target) {
  BFCarpetRegionGoal goal;
  goal.Set(colour, target);
  // Growing the list can move the goals, so pointers from GetGoal or FindGoal must not be kept
  // across this call.
  Goals.push_back(goal);
}

BFCarpetRegionGoal* BFCarpetRegion::GetGoal(int32_t i) {
  if (i < 0 || i >= GoalCount()) return nullptr;
  return &Goals[static_cast<size_t>(i)];
}
const BFCarpetRegionGoal* BFCarpetRegion::GetGoal(int32_t i) const {
  return const_cast<BFCarpetRegion*>(this)->GetGoal(i);
}

BFCarpetRegionGoal* BFCarpetRegion::FindGoal(BlockColor colour) {
  int32_t i = GoalIndex(colour);
  return i < 0 ? nullptr : &Goals[static_cast<size_t>(i)];
}
const BFCarpetRegionGoal* BFCarpetRegion::FindGoal(BlockColor colour) const {
  return const_cast<BFCarpetRegion*>(this)->FindGoal(colour);
}

int32_t BFCarpetRegion::GoalIndex(BlockColor colour) const {
  for (size_t i = 0; i < Goals.size(); ++i)
    if (Goals[i].Color == colour) return static_cast<int32_t>(i);
  return -1;
}

bool BFCarpetRegion::Collect(BlockColor colour) {
  BFCarpetRegionGoal* goal = FindGoal(colour);
  return goal != nullptr && goal->Collect();
}

bool BFCarpetRegion::AllGoalsMet() const {
  for (const auto& g : Goals)
    if (!g.IsMet()) return false;
  // A region without goals counts as met.
  return true;
}

void BFCarpetRegion::Clear() {
  Goals.clear();
  // With X and Width both -1 the right edge is -2, so no x passes Contains.
  SetRect(-1, -1, -1, -1);
}
