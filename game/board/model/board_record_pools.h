#pragma once
// Block and cell records kept between stages, so that building a board reuses records.
// A block record with Color None and a cell record with Usable None are free.
#include "game/board/model/board_block.h"
#include "game/board/model/board_cell.h"

#include <memory>
#include <vector>

class BFBoardBlockGroup {
 public:
  BFBoardBlockGroup() { m_Records.reserve(256); }
  // The first free record gets the colour; a new record is added when none is free.
  BFBoardBlock* Take(BlockColor colour);
  void ReleaseAll();
  int32_t Count() const { return static_cast<int32_t>(m_Records.size()); }
  int32_t InUseCount() const;

 private:
  std::vector<std::unique_ptr<BFBoardBlock>> m_Records;
};

class BFBoardCellGroup {
 public:
  BFBoardCellGroup() { m_Records.reserve(256); }
  BFBoardCell* Take(CellUsableKind usable);
  void ReleaseAll();
  int32_t Count() const { return static_cast<int32_t>(m_Records.size()); }
  int32_t InUseCount() const;

 private:
  std::vector<std::unique_ptr<BFBoardCell>> m_Records;
};
