#include "game/rules/model/board_record_pools.h"

#include "game/rules/model/board_block.h"

namespace {

// The first record from `first` on whose `field` says free (None) is handed out marked `value`;
// with none free a new one is made. Records go out in the order they were made.
template <class T, class F>
T* TakeFree(std::vector<T*>& records, size_t& first, BFRecordChunks<T>& storage, F T::*field, F value) {
  for (; first < records.size(); ++first) {
    T* r = records[first];
    if (r->*field == F::None) {
      r->*field = value;
      ++first;
      return r;
    }
  }
  T* record = storage.Next();
  record->*field = value;
  records.push_back(record);
  first = records.size();
  return record;
}

template <class T, class F>
int32_t CountInUse(const std::vector<T*>& records, F T::*field) {
  int32_t n = 0;
  for (const T* r : records) n += r->*field != F::None;
  return n;
}

}  // namespace

BFBoardBlockGroup::BFBoardBlockGroup() { m_Records.reserve(256); }
BFBoardBlockGroup::~BFBoardBlockGroup() = default;

BFBoardBlock* BFBoardBlockGroup::Take(BlockColor colour) {
  return TakeFree(m_Records, m_FirstUnknown, m_Storage, &BFBoardBlock::Color, colour);
}

void BFBoardBlockGroup::ReleaseAll() {
  for (auto& r : m_Records) {
    r->Reset();
    r->Color = BlockColor::None;
  }
  m_FirstUnknown = 0;
}

int32_t BFBoardBlockGroup::InUseCount() const { return CountInUse(m_Records, &BFBoardBlock::Color); }

BFBoardCell* BFBoardCellGroup::Take(CellUsableKind usable) {
  return TakeFree(m_Records, m_FirstUnknown, m_Storage, &BFBoardCell::Usable, usable);
}

void BFBoardCellGroup::ReleaseAll() {
  for (auto& r : m_Records) r->Usable = CellUsableKind::None;
  m_FirstUnknown = 0;
}

int32_t BFBoardCellGroup::InUseCount() const { return CountInUse(m_Records, &BFBoardCell::Usable); }
