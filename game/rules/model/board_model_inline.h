#pragma once
// The board's lookups that need the whole block record, defined here so that the sources that
// call them inline them while board_model.h names the block only.
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"

inline bool BFBoardModel::SwapBlocks(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  BFBoardBlock* a = GetBlock(x1, y1);
  BFBoardBlock* b = GetBlock(x2, y2);
  if (a == nullptr || b == nullptr) return false;
  m_Blocks[static_cast<size_t>(IndexOf(x1, y1))] = b;
  m_Blocks[static_cast<size_t>(IndexOf(x2, y2))] = a;
  b->SetPosition(x1, y1);
  a->SetPosition(x2, y2);
  return true;
}

inline bool BFBoardModel::IsJamCell(int32_t x, int32_t y) const {
  const BFBoardBlock* block = GetBlock(x, y);
  const BFBoardCell* cell = GetCell(x, y);
  return block != nullptr && cell != nullptr && cell->Layer == CellLayerKind::Jam && block->CanCarryJam();
}
