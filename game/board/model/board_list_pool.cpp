#include "game/board/model/board_list_pool.h"

namespace {

// Lists of released pools, with their room: a pool made later (the next game's) takes them
// before reserving its own. Bounded, so that many boards torn down at once do not pin memory.
constexpr size_t kSpareLimit = 1024;

template <typename List>
std::vector<List>& SpareLists() {
  static std::vector<List> spare;
  return spare;
}

template <typename List>
void KeepSpare(std::deque<List>& lists) {
  std::vector<List>& spare = SpareLists<List>();
  for (List& list : lists) {
    if (spare.size() >= kSpareLimit) break;
    if (list.capacity() >= BFBoardListPool::kListCapacity) spare.push_back(std::move(list));
  }
}

}  // namespace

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
  if (list.capacity() < kListCapacity) {
    std::vector<List>& spare = SpareLists<List>();
    if (spare.empty()) {
      list.reserve(kListCapacity);
    } else {
      list.swap(spare.back());
      spare.pop_back();
    }
  }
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
  KeepSpare(m_EventLists);
  KeepSpare(m_BlockLists);
  m_EventLists.clear();
  m_BlockLists.clear();
  ResetAll();
}
