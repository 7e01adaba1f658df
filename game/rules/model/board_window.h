#pragma once

#include "game/rules/model/board_model.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Visits the records of the board's window column by column, top to bottom, as GetBlock and
// GetCell walk it, by record index and without their per-cell checks: a record's index is its
// cell, and a window cell has a record while its index is below both the record count and the
// window's bottom row. Empty slots of the list are passed over.
template <class Record, class Visit>
inline void ForEachWindowRecordByColumn(const BFBoardModel& board, const std::vector<Record*>& records, Visit&& visit) {
  const size_t width = static_cast<size_t>(std::max(board.Width(), 0));
  const size_t left = static_cast<size_t>(std::max(board.MinX(), 0));
  const size_t right = static_cast<size_t>(std::max(std::min(board.MaxX(), board.Width()), 0));
  const size_t top = static_cast<size_t>(std::max(board.MinY(), 0));
  const size_t bottom = static_cast<size_t>(std::max(std::min(board.MaxY(), board.Height()), 0));
  const size_t end = std::min(records.size(), bottom * width);
  Record* const* data = records.data();
  for (size_t x = left; x < right; ++x)
    for (size_t i = top * width + x; i < end; i += width)
      if (Record* record = data[i]; record != nullptr) visit(*record);
}
