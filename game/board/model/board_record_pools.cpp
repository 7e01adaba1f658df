/*
 * Hands out block and cell records and frees them together for reuse. A cursor, m_FirstUnknown,
 * marks where the search for a free record resumes.
 */
#include "game/board/model/board_record_pools.h"

BFBoardBlock* BFBoardBlockGroup::Take(BlockColor colour) {
  // A record freed behind the cursor is not found until ReleaseAll. With three free records and
  // the cursor at 0, three takes reuse them and the fourth adds one, leaving the cursor at 4.
  for (; m_FirstUnknown < m_Records.size(); ++m_FirstUnknown) {
    BFBoardBlock* r = m_Records[m_FirstUnknown];
    if (r->Color == BlockColor::None) {
      r->Color = colour;
      ++m_FirstUnknown;
      return r;
    }
  }
  BFBoardBlock* record = m_Storage.Next();
  record->Color = colour;
  m_Records.push_back(record);
  m_FirstUnknown = m_Records.size();
  return record;
}

void BFBoardBlockGroup::ReleaseAll() {
  for (auto& r : m_Records) {
    r->Reset();
    // Set after Reset, so the record counts as free whatever colour Reset leaves.
    r->Color = BlockColor::None;
  }
  m_FirstUnknown = 0;
}

int32_t BFBoardBlockGroup::InUseCount() const {
  int32_t n = 0;
  for (const auto& r : m_Records) n += r->Color != BlockColor::None;
  return n;
}

BFBoardCell* BFBoardCellGroup::Take(CellUsableKind usable) {
  for (; m_FirstUnknown < m_Records.size(); ++m_FirstUnknown) {
    BFBoardCell* r = m_Records[m_FirstUnknown];
    if (r->Usable == CellUsableKind::None) {
      r->Usable = usable;
      ++m_FirstUnknown;
      return r;
    }
  }
  BFBoardCell* record = m_Storage.Next();
  record->Usable = usable;
  m_Records.push_back(record);
  m_FirstUnknown = m_Records.size();
  return record;
}

void BFBoardCellGroup::ReleaseAll() {
  // Unlike blocks, cells keep their other fields, so whoever takes one must set them.
  for (auto& r : m_Records) r->Usable = CellUsableKind::None;
  m_FirstUnknown = 0;
}

int32_t BFBoardCellGroup::InUseCount() const {
  int32_t n = 0;
  for (const auto& r : m_Records) n += r->Usable != CellUsableKind::None;
  return n;
}
