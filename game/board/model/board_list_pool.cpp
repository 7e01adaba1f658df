/*
 * Hands out event and block lists in sequence and takes them all back at once by setting the
 * indices to zero. The deques own the lists, and the order vectors point into them for access by
 * index. Release passes roomy buffers to a store shared by all pools, from which TakeFrom draws
 * before it allocates.
 */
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
    // The elements move along with the buffer; TakeFrom clears them before the list is used again.
    if (list.capacity() >= BFBoardListPool::kListCapacity) spare.push_back(std::move(list));
  }
}

template <typename List>
void ListOrder(std::deque<List>& lists, std::vector<List*>& order) {
  order.clear();
  order.reserve(lists.size());
  for (List& list : lists) order.push_back(&list);
}

}  // namespace

BFBoardListPool::BFBoardListPool(const BFBoardListPool& other)
    : m_EventListIndex(other.m_EventListIndex),
      m_BlockListIndex(other.m_BlockListIndex),
      m_EventLists(other.m_EventLists),
      m_BlockLists(other.m_BlockLists) {
  // The pointers must be made anew: copied ones would lead into the other pool's lists.
  ListOrder(m_EventLists, m_EventOrder);
  ListOrder(m_BlockLists, m_BlockOrder);
}

BFBoardListPool& BFBoardListPool::operator=(const BFBoardListPool& other) {
  if (this == &other) return *this;
  m_EventListIndex = other.m_EventListIndex;
  m_BlockListIndex = other.m_BlockListIndex;
  m_EventLists = other.m_EventLists;
  m_BlockLists = other.m_BlockLists;
  ListOrder(m_EventLists, m_EventOrder);
  ListOrder(m_BlockLists, m_BlockOrder);
  return *this;
}

bool BFBoardListPool::Init() {
  m_EventLists.resize(kInitialLists);
  m_BlockLists.resize(kInitialLists);
  ListOrder(m_EventLists, m_EventOrder);
  ListOrder(m_BlockLists, m_BlockOrder);
  return true;
}

template <typename List>
List& BFBoardListPool::TakeFrom(std::deque<List>& lists, std::vector<List*>& order, int32_t& index) {
  // With 4 lists and index 4, one list is added. Growing a deque at its end does not move its
  // elements, so earlier pointers and handed-out references stay valid.
  while (index >= static_cast<int32_t>(order.size())) {
    lists.emplace_back();
    order.push_back(&lists.back());
  }
  List& list = *order[static_cast<size_t>(index)];
  ++index;
  if (list.capacity() < kListCapacity) {
    std::vector<List>& spare = SpareLists<List>();
    if (spare.empty()) {
      list.reserve(kListCapacity);
    } else {
      // The swap leaves the too small buffer in the store's last slot, and pop_back then frees it.
      list.swap(spare.back());
      spare.pop_back();
    }
  }
  list.clear();
  return list;
}

BFBlockEventList& BFBoardListPool::TakeEventList() { return TakeFrom(m_EventLists, m_EventOrder, m_EventListIndex); }
BFBoardBlockList& BFBoardListPool::TakeBlockList() { return TakeFrom(m_BlockLists, m_BlockOrder, m_BlockListIndex); }

// Lists keep their contents and room until taken again, so references from before the reset must
// no longer be used: the next takes return the same lists.
void BFBoardListPool::ResetAll() {
  m_EventListIndex = 0;
  m_BlockListIndex = 0;
}

void BFBoardListPool::Release() {
  // Must come before the clears, which would free the buffers.
  KeepSpare(m_EventLists);
  KeepSpare(m_BlockLists);
  m_EventLists.clear();
  m_BlockLists.clear();
  m_EventOrder.clear();
  m_BlockOrder.clear();
  ResetAll();
}
