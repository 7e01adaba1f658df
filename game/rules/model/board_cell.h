/*
 * Holds the state of one grid position in public fields, with small helpers for the changes that
 * belong together. The board's chain walks read the fall links and portal fields from here, and
 * its queries read the layer, walls and usability.
 */
#pragma once
// The record of one grid position: the place a block stands on, not the block.
#include "game/data/board_types.h"

#include <cstdint>

class BFBoardCell {
 public:
  BoardCoord Position;
  int32_t LastFillPass = 0;
  int32_t FillCount = 0;
  int32_t PendingCount = 0;
  CellSupplyType SupplyType = CellSupplyType::None;
  SupplyImageType SupplyImage = SupplyImageType::None;
  CellUsableKind Usable = CellUsableKind::None;
  CellLayerKind Layer = CellLayerKind::None;
  BoardDirection FulldownDirType = BoardDirection::Top;
  CellSpawnKind FulldownNodeType = CellSpawnKind::None;
  AnimalType Animal = AnimalType::None;
  CellGoalType Goal = CellGoalType::None;
  // A set of bits, so one cell can carry several walls at once.
  CellWallKind Walls = CellWallKind::None;
  BalloonGenType BalloonGen = BalloonGenType::None;
  bool IsRailroad = false;
  bool IsRailroadUsed = false;
  int32_t LayerHP = 0;
  PortalRole Portal = PortalRole::None;
  BoardCoord PortalPartner;
  CellFillKind MovingWalk = CellFillKind::None;
  FillPathSide MovingWalkSide = FillPathSide::None;
  BoardCoord MovingWalkPrev;
  BoardCoord MovingWalkNext;
  // Leads upstream, against the fall, in the board's chain walks; PrevFulldownCoord leads
  // downstream.
  BoardCoord NextFulldownCoord = BoardCoord::None();
  BoardCoord PrevFulldownCoord = BoardCoord::None();

  // Back to a blank cell; Position, Usable, PortalPartner and the moving-walk links stay.
  bool Reset();
  void SetPosition(int32_t x, int32_t y) { Position = {x, y}; }
  void InitLayerHp(int32_t hp) { LayerHP = hp; }
  bool DecLayerHp();
  // Looks at the HP alone: Layer keeps its kind when the HP reaches 0, and a cell without a layer
  // also counts as cleared.
  bool IsLayerCleared() const { return LayerHP <= 0; }
  bool HasNoLayer() const { return Layer == CellLayerKind::None; }
  bool IsPipe() const { return Layer == CellLayerKind::Pipe; }
  // Writes this end only; the partner's cell needs a call of its own.
  void SetPortal(PortalRole role, BoardCoord partner) {
    Portal = role;
    PortalPartner = partner;
  }
  void SetMovingWalkLinks(BoardCoord prev, BoardCoord next) {
    MovingWalkPrev = prev;
    MovingWalkNext = next;
  }
  void ClearRailroad() { IsRailroad = false; }
  void AddPending() { ++PendingCount; }
  bool TakePending();
  bool HasPending() const { return PendingCount > 0; }
  void ClearPending() { PendingCount = 0; }
  void ResetLastFillPass() { LastFillPass = -1; }
  void ResetFillCount() { FillCount = 0; }
  // PendingCount is not part of this and stays as it is.
  void ResetRefillState() {
    ResetLastFillPass();
    ResetFillCount();
  }
};
