#pragma once

#include "game/rules/model/board_model.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Visits the records of the window cells in [x0, x1) x [y0, y1) column by column, top to bottom,
// as GetBlock and GetCell walk them, by record index and without their per-cell checks: a
// record's index is its cell, and a window cell has a record while its index is below both the
// record count and the window's bottom row. Empty slots of the list are passed over; visit takes
// the cell's column, row and record. A record is read as its cell is reached, so a visit sees
// what earlier ones did.
template <class Record, class Visit>
inline void ForEachWindowRecordIn(const BFBoardModel& board, const std::vector<Record*>& records, int32_t x0,
                                  int32_t x1, int32_t y0, int32_t y1, Visit&& visit) {
  const int32_t width = std::max(board.Width(), 0);
  const int32_t left = std::max({x0, board.MinX(), 0}), right = std::min({x1, board.MaxX(), width});
  const int32_t top = std::max({y0, board.MinY(), 0});
  const int32_t bottom = std::max(std::min({y1, board.MaxY(), board.Height()}), 0);
  const size_t w = static_cast<size_t>(width);
  const size_t end = std::min(records.size(), static_cast<size_t>(bottom) * w);
  Record* const* data = records.data();
  for (int32_t x = left; x < right; ++x) {
    int32_t y = top;
    for (size_t i = static_cast<size_t>(top) * w + static_cast<size_t>(x); i < end; i += w, ++y)
      if (Record* record = data[i]; record != nullptr) visit(x, y, *record);
  }
}

// ForEachWindowRecordIn of the whole window, visit taking the record alone.
template <class Record, class Visit>
inline void ForEachWindowRecordByColumn(const BFBoardModel& board, const std::vector<Record*>& records, Visit&& visit) {
  ForEachWindowRecordIn(board, records, board.MinX(), board.MaxX(), board.MinY(), board.MaxY(),
                        [&visit](int32_t, int32_t, Record& record) { visit(record); });
}
