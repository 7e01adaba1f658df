#pragma once
// Short-lived lists of snapshots and of blocks that the match processor borrows while it
// resolves a step; the whole pool is given back at once when it resets its turn state.
//
// Ownership: a list taken here belongs to its taker only until the next ResetAll, after which
// the same list object is handed out again and refilled. So a presentation record never keeps
// a pooled list: it copies it (`record.List = list;`, a copy of pointers) and takes over the
// snapshots in it, which its handler releases after playing them. A rewind never touches a
// snapshot, only the list objects. A record that must keep the values of a snapshot its
// producer goes on changing stores a value copy (`BFBlockEvent copy = *snapshot;`).
#include "game/rules/model/block_event.h"

#include <deque>
#include <memory>
#include <vector>

class BFBoardBlock;

using BFBlockEventList = std::vector<BFBlockEvent*>;
using BFBoardBlockList = std::vector<BFBoardBlock*>;

class BFBoardListPool {
 public:
  static constexpr int32_t kInitialLists = 256;
  static constexpr size_t kListCapacity = 256;

  BFBoardListPool() = default;
  // A copy holds lists of its own, in the same order.
  BFBoardListPool(const BFBoardListPool& other);
  BFBoardListPool& operator=(const BFBoardListPool& other);

  // Pre-makes 256 lists of each kind (taking over those of the last released pool, with their
  // room); a list gets room for 256 entries when first taken, so a game that takes few lists
  // (most do) does not pay for the rest.
  bool Init();
  // The next free list, emptied; the pool grows by one list when it runs out. Inline for the
  // usual take, a list made earlier that already has its room: the resolution takes thousands.
  BFBlockEventList& TakeEventList() { return Take(m_EventLists, m_EventOrder, m_EventListIndex); }
  BFBoardBlockList& TakeBlockList() { return Take(m_BlockLists, m_BlockOrder, m_BlockListIndex); }
  // Every list is free again; they keep their content until taken again.
  void ResetAll();
  // Drops every list; the next pool initialised takes them over.
  void Release();
  // Drops the lists a released pool left on this thread: the next pool starts with none, as the
  // first of the process does. For tests that need a fresh start.
  static void ResetThreadCache();

  int32_t EventListIndex() const { return m_EventListIndex; }
  int32_t BlockListIndex() const { return m_BlockListIndex; }
  int32_t EventListCount() const { return static_cast<int32_t>(m_EventLists.size()); }
  int32_t BlockListCount() const { return static_cast<int32_t>(m_BlockLists.size()); }

 private:
  template <typename List>
  static List& Take(std::deque<List>& lists, std::vector<List*>& order, int32_t& index) {
    if (static_cast<size_t>(index) < order.size()) {
      List& list = *order[static_cast<size_t>(index)];
      if (list.capacity() >= kListCapacity) {
        ++index;
        list.clear();
        return list;
      }
    }
    return TakeFrom(lists, order, index);
  }
  // Take's other cases: the pool grows, or the list gets its room.
  template <typename List>
  static List& TakeFrom(std::deque<List>& lists, std::vector<List*>& order, int32_t& index);

  int32_t m_EventListIndex = 0;
  int32_t m_BlockListIndex = 0;
  // A deque, so that a taken list stays where it is while the pool grows.
  std::deque<BFBlockEventList> m_EventLists;
  std::deque<BFBoardBlockList> m_BlockLists;
  // The deques' lists in order, so that a take is one index instead of a deque look-up.
  std::vector<BFBlockEventList*> m_EventOrder;
  std::vector<BFBoardBlockList*> m_BlockOrder;
};
