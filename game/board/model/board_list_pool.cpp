#include "game/board/model/board_list_pool.h"

bool BFBoardListPool::Init() {
  m_EventLists.resize(kInitialLists);
  m_BlockLists.resize(kInitialLists);
  return true;
}

template <typename List>
List& BFBoardListPool::TakeFrom(std::deque<List>& lists, int32_t& index) {
  while (index >= static_cast<int32_t>(lists.size())) lists.emplace_back();
  List& list = lists[static_cast<size_t>(index)];
  ++index;
  list.clear();
  if (list.capacity() < kListCapacity) list.reserve(kListCapacity);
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
