#pragma once
// The step down's hole test, which reads the block record, defined here so that the step down's
// sources inline it while step_down_system.h names the block only.
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/step_down_system.h"

#include <cstring>

inline bool BFStepDownSystem::IsFillableHole(const BFBoardBlock* block) const {
  if (Board == nullptr || block == nullptr || block->Color != BlockColor::Empty) return false;
  const BFBoardCell* cell = Board->GetCell(block->Position.X, block->Position.Y);
  if (cell == nullptr || cell->MovingWalk == CellFillKind::NotFill) return false;
  return !cell->IsPipe() || cell->PendingCount > 0;
}

inline uint64_t BFStepDownSystem::SourceWord(const BFBoardCell* cell) {
  static_assert(sizeof(BoardCoord) == sizeof(uint64_t));
  uint64_t word = 0;
  std::memcpy(&word, &cell->NextFulldownCoord, sizeof word);
  return word;
}
