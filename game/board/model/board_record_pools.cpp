#include "game/board/model/board_record_pools.h"

BFBoardBlock* BFBoardBlockGroup::Take(BlockColor colour) {
  for (auto& r : m_Records) {
    if (r->Color == BlockColor::None) {
      r->Color = colour;
      return r.get();
    }
  }
  m_Records.push_back(std::make_unique<BFBoardBlock>());
  m_Records.back()->Color = colour;
  return m_Records.back().get();
}

void BFBoardBlockGroup::ReleaseAll() {
  for (auto& r : m_Records) {
    r->Reset();
    r->Color = BlockColor::None;
  }
}

int32_t BFBoardBlockGroup::InUseCount() const {
  int32_t n = 0;
  for (const auto& r : m_Records) n += r->Color != BlockColor::None;
  return n;
}

BFBoardCell* BFBoardCellGroup::Take(CellUsableKind usable) {
  for (auto& r : m_Records) {
    if (r->Usable == CellUsableKind::None) {
      r->Usable = usable;
      return r.get();
    }
  }
  m_Records.push_back(std::make_unique<BFBoardCell>());
  m_Records.back()->Usable = usable;
  return m_Records.back().get();
}

void BFBoardCellGroup::ReleaseAll() {
  for (auto& r : m_Records) r->Usable = CellUsableKind::None;
}

int32_t BFBoardCellGroup::InUseCount() const {
  int32_t n = 0;
  for (const auto& r : m_Records) n += r->Usable != CellUsableKind::None;
  return n;
}
