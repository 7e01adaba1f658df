/*
 * Blanks a cell record and counts its layer HP and pending count down, neither below zero.
 */
#include "game/rules/model/board_cell.h"

bool BFBoardCell::Reset() {
  Portal = PortalRole::None;
  SupplyType = CellSupplyType::None;
  SupplyImage = SupplyImageType::None;
  LayerHP = 0;
  Layer = CellLayerKind::None;
  FulldownDirType = BoardDirection::Top;
  FulldownNodeType = CellSpawnKind::None;
  Animal = AnimalType::None;
  Goal = CellGoalType::None;
  Walls = CellWallKind::None;
  BalloonGen = BalloonGenType::None;
  IsRailroad = false;
  IsRailroadUsed = false;
  MovingWalk = CellFillKind::None;
  MovingWalkSide = FillPathSide::None;
  NextFulldownCoord = BoardCoord::None();
  PrevFulldownCoord = BoardCoord::None();
  PendingCount = 0;
  // The same -1 that ResetLastFillPass writes, not the 0 a new record starts with.
  LastFillPass = -1;
  FillCount = 0;
  return true;
}

// True only when a point was taken: from 1 it returns true and leaves 0, and the next call returns
// false.
bool BFBoardCell::DecLayerHp() {
  if (LayerHP <= 0) return false;
  --LayerHP;
  return true;
}

bool BFBoardCell::TakePending() {
  if (PendingCount <= 0) return false;
  --PendingCount;
  return true;
}
