/*
 * Lends out reusable pointer lists by moving an index along an order table, and takes them all
 * back by setting the index to 0. The deques own the lists while the order vectors hold addresses
 * into them, so code that replaces or resizes a deque has to rebuild its order. Release parks the
 * lists in a per-thread spare, which the next Init on that thread swaps in.
 */
#include "game/rules/model/board_list_pool.h"

namespace {

// The lists of the last released pool, with their room: the next pool made on the same thread
// (the next game's) starts from them instead of making and reserving its own.
struct SpareLists {
  std::deque<BFBlockEventList> Events;
  std::deque<BFBoardBlockList> Blocks;
  bool Held = false;
};

SpareLists& Spare() {
  thread_local SpareLists spare;
  return spare;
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
  // The other pool's order cannot be copied, since its pointers lead to the other pool's lists.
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
  SpareLists& spare = Spare();
  if (spare.Held && m_EventLists.empty() && m_BlockLists.empty()) {
    m_EventLists.swap(spare.Events);
    m_BlockLists.swap(spare.Blocks);
    spare.Held = false;
  }
  // Lists taken over keep their room; a pool that had grown to 300 is cut back to 256 here.
  m_EventLists.resize(kInitialLists);
  m_BlockLists.resize(kInitialLists);
  ListOrder(m_EventLists, m_EventOrder);
  ListOrder(m_BlockLists, m_BlockOrder);
  return true;
}

template <typename List>
List& BFBoardListPool::TakeFrom(std::deque<List>& lists, std::vector<List*>& order, int32_t& index) {
  while (index >= static_cast<int32_t>(order.size())) {
    lists.emplace_back();
    order.push_back(&lists.back());
  }
  List& list = *order[static_cast<size_t>(index)];
  ++index;
  // Clearing keeps the capacity, so the reserve below costs only on a list's first use.
  list.clear();
  if (list.capacity() < kListCapacity) list.reserve(kListCapacity);
  return list;
}

// The template's body is in this file while the header's Take calls it from elsewhere, so each
// list type needs its line here.
template BFBlockEventList& BFBoardListPool::TakeFrom(std::deque<BFBlockEventList>&, std::vector<BFBlockEventList*>&,
                                                     int32_t&);
template BFBoardBlockList& BFBoardListPool::TakeFrom(std::deque<BFBoardBlockList>&, std::vector<BFBoardBlockList*>&,
                                                     int32_t&);

void BFBoardListPool::ResetAll() {
  m_EventListIndex = 0;
  m_BlockListIndex = 0;
}

void BFBoardListPool::ResetThreadCache() { Spare() = SpareLists{}; }

void BFBoardListPool::Release() {
  SpareLists& spare = Spare();
  // Only one set is kept per thread. When the spare is already held, this pool's lists are simply
  // destroyed below.
  if (!spare.Held) {
    spare.Events.swap(m_EventLists);
    spare.Blocks.swap(m_BlockLists);
    spare.Held = true;
  }
  m_EventLists.clear();
  m_BlockLists.clear();
  m_EventOrder.clear();
  m_BlockOrder.clear();
  ResetAll();
}
