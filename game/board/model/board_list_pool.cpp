#include "game/board/model/board_list_pool.h"

namespace {
template <typename List>
std::unique_ptr<List> NewList() {
  auto list = std::make_unique<List>();
  list->reserve(BFBoardListPool::kListCapacity);
  return list;
}
}  // namespace

bool BFBoardListPool::Init() {
  m_EventLists.reserve(kInitialLists);
  m_BlockLists.reserve(kInitialLists);
  for (int32_t i = 0; i < kInitialLists; ++i) {
    m_EventLists.push_back(NewList<BFBlockEventList>());
    m_BlockLists.push_back(NewList<BFBoardBlockList>());
  }
  return true;
}

template <typename List>
List& BFBoardListPool::TakeFrom(std::vector<std::unique_ptr<List>>& lists, int32_t& index) {
  while (index >= static_cast<int32_t>(lists.size())) lists.push_back(NewList<List>());
  List& list = *lists[static_cast<size_t>(index)];
  ++index;
  list.clear();
  return list;
}

BFBlockEventList& BFBoardListPool::TakeEventList() { return TakeFrom(m_EventLists, m_EventListIndex); }
BFBoardBlockList& BFBoardListPool::TakeBlockList() { return TakeFrom(m_BlockLists, m_BlockListIndex); }

void BFBoardListPool::ResetAll() {
  m_EventListIndex = 0;
  m_BlockListIndex = 0;
}

void BFBoardListPool::Release() {
  m_EventLists.clear();
  m_BlockLists.clear();
  ResetAll();
}
