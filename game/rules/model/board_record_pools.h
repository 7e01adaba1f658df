#pragma once
// Block and cell records kept between stages, so that building a board reuses records.
// ReleaseAll frees every record (a block record then has Color None, a cell record Usable
// None); Take hands them out again in the order they were made, then makes new ones.
#include "game/rules/model/board_cell.h"

#include <cstddef>
#include <memory>
#include <vector>

class BFBoardBlock;

// Storage for the records of a group: made 60 at a time (a whole 12 x 15 grid is three), one
// allocation for each 60, where a heap block per record cost every new board driver hundreds
// of allocations. A record keeps its address for the group's life.
template <class T>
class BFRecordChunks {
 public:
  T* Next() {
    if (m_Used == kChunk) {
      m_Chunks.push_back(std::make_unique<T[]>(kChunk));
      m_Used = 0;
    }
    return &m_Chunks.back()[m_Used++];
  }

 private:
  static constexpr size_t kChunk = 60;
  std::vector<std::unique_ptr<T[]>> m_Chunks;
  size_t m_Used = kChunk;
};

class BFBoardBlockGroup {
 public:
  // Out of line: the block record is only named here.
  BFBoardBlockGroup();
  ~BFBoardBlockGroup();
  BFBoardBlockGroup(const BFBoardBlockGroup&) = delete;
  BFBoardBlockGroup& operator=(const BFBoardBlockGroup&) = delete;
  // The first record not handed out since ReleaseAll gets the colour; a new record is added
  // when none is left.
  BFBoardBlock* Take(BlockColor colour);
  void ReleaseAll();
  int32_t Count() const { return static_cast<int32_t>(m_Records.size()); }
  int32_t InUseCount() const;

 private:
  BFRecordChunks<BFBoardBlock> m_Storage;
  // In the order they were made; a free one is found from the front.
  std::vector<BFBoardBlock*> m_Records;
  // Every record before it was handed out since the last ReleaseAll: a board takes its records
  // in order, and a search from the front each time made building a grid quadratic.
  size_t m_FirstUnknown = 0;
};

class BFBoardCellGroup {
 public:
  BFBoardCellGroup() { m_Records.reserve(256); }
  BFBoardCell* Take(CellUsableKind usable);
  void ReleaseAll();
  int32_t Count() const { return static_cast<int32_t>(m_Records.size()); }
  int32_t InUseCount() const;

 private:
  BFRecordChunks<BFBoardCell> m_Storage;
  std::vector<BFBoardCell*> m_Records;
  size_t m_FirstUnknown = 0;
};
