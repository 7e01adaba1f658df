#pragma once
// The small records that carry matches between the detectors, the move scanner, the match
// processing and the re-roll of refilled blocks. Groups are pooled program-wide: a cascade and
// every move scan make many of them.
#include "game/data/board_types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BFBlockEvent;

// The values are the order in which every caller tries the detectors: the combination first,
// then the strongest shape down to the weakest.
enum class MatchShape : int32_t {
  Line2 = 0,
  Line5 = 1,
  Cross5 = 2,
  Tree5 = 3,
  RightAngle5 = 4,
  Line4 = 5,
  Line2x2 = 6,
  Line3 = 7,
  // A tap on an active gimmick bomb; no detector makes it.
  Active = 8,
  // Marks an empty MatchShapeCells.
  MaxCount = 9,
};

// The other cells of one placement of a shape, relative to its anchor (never listed).
using MatchOffsetList = std::vector<BoardCoord>;

// A free list of heap records that never gives memory back while the program runs: records
// still in use when the pool is cleared stay valid, and nothing leaks at exit. Records released
// twice, or not taken from the pool, are refused so that one record never has two takers.
class BFPoolLink {
 public:
  BFPoolLink() = default;
  // A copy is a plain value, never a pool member.
  BFPoolLink(const BFPoolLink&) noexcept {}
  BFPoolLink& operator=(const BFPoolLink&) noexcept { return *this; }

 private:
  template <typename T>
  friend class BFRecordPool;
  bool m_Pooled = false;
  bool m_Free = false;
};

template <typename T>
class BFRecordPool {
 public:
  explicit BFRecordPool(size_t capacity) : m_Capacity(capacity), m_RingSize(capacity) {
    m_Ring.resize(capacity);
    m_All.reserve(capacity);
  }

  T* Take() {
    if (m_Count == 0) [[unlikely]]
      return Make();
    T* record = m_Ring[m_Head];
    // Compare and wrap: a division on every take and release costs more than the branch.
    if (++m_Head == m_RingSize) m_Head = 0;
    --m_Count;
    record->m_Free = false;
    return record;
  }

  bool Release(T* record) {
    if (record == nullptr || !record->m_Pooled || record->m_Free) return false;
    if (m_Count == m_RingSize) [[unlikely]]
      Grow();
    // Head and count are both below the ring's size here, so one subtraction wraps the sum.
    size_t slot = m_Head + m_Count;
    if (slot >= m_RingSize) slot -= m_RingSize;
    m_Ring[slot] = record;
    ++m_Count;
    record->m_Free = true;
    return true;
  }

  // Frees the records waiting in the pool; records still taken are kept.
  void Clear() {
    std::erase_if(m_All, [](const std::unique_ptr<T>& r) { return r->m_Free; });
    m_Ring.assign(m_Capacity, nullptr);
    m_RingSize = m_Capacity;
    m_Head = 0;
    m_Count = 0;
  }

  int32_t FreeCount() const { return static_cast<int32_t>(m_Count); }
  // Records out of the pool now (taken and not given back).
  int32_t TakenCount() const { return static_cast<int32_t>(m_All.size() - m_Count); }

 private:
  // Both rare paths stay out of line: inlined, they made every take and release save and
  // restore six registers.
  [[gnu::noinline]] T* Make() {
    m_All.push_back(std::make_unique<T>());
    T* record = m_All.back().get();
    record->m_Pooled = true;
    return record;
  }

  [[gnu::noinline]] void Grow() {
    std::vector<T*> ring(m_RingSize * 2 + 1, nullptr);
    for (size_t i = 0; i < m_Count; ++i) ring[i] = m_Ring[(m_Head + i) % m_RingSize];
    m_Ring = std::move(ring);
    m_RingSize = m_Ring.size();
    m_Head = 0;
  }

  size_t m_Capacity;
  size_t m_RingSize;
  std::vector<std::unique_ptr<T>> m_All;
  std::vector<T*> m_Ring;
  size_t m_Head = 0;
  size_t m_Count = 0;
};

// Setup values of the block a match creates.
class BlockDescriptor {
 public:
  uint32_t Uid = 0;
  BlockColor Color = BlockColor::None;
  BlockKind Kind = BlockKind::None;
  BlockPropKind Prop = BlockPropKind::None;
  BlockPropExtKind PropExt = BlockPropExtKind::None;
  int32_t GimmickHP = 0;
  int32_t Value01 = 0;
  int32_t Value02 = 0;
  int32_t Value03 = 0;
  int32_t PropHP = 0;
  int32_t PropExtHP = 0;

  void Set(BlockColor color, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt, int32_t gimmickHP,
           int32_t value01, int32_t value02, int32_t value03, int32_t propHP, int32_t propExtHP);
  void SetUid(uint32_t uid) { Uid = uid; }
  void SetColor(BlockColor color) { Color = color; }

  bool operator==(const BlockDescriptor&) const = default;
};

// A candidate match. The descriptor is held by value, so a group, a snapshot and a match
// result each own their copy.
class MatchGroup : public BFPoolLink {
 public:
  MatchShape Shape = MatchShape::Line3;
  std::optional<BlockDescriptor> Descriptor;
  int64_t Score = 0;
  BoardCoord Source;
  BoardCoord Target;
  BoardCoord Origin;
  // The detector's own list; it outlives every group that points at it.
  const MatchOffsetList* Offsets = nullptr;
  bool Flagged = false;
  bool IsGimmickBomb = false;

  // A pooled group still holds its last values: every taker calls Set.
  static MatchGroup* Take();
  static bool Release(MatchGroup* group);
  static void ClearPool();
  static int32_t PoolCount();

  void Set(MatchShape shape, std::optional<BlockDescriptor> descriptor, int64_t score, BoardCoord source,
           BoardCoord target, const MatchOffsetList* offsets);
  void SetScore(int64_t value) { Score = value; }
  void AddScore(int64_t value) { Score += value; }
  // Shape, score, source, target and origin; descriptor, offsets and flags are not compared.
  bool SameAs(const MatchGroup* other) const;
};

// A processed match that makes a block: the snapshot of the block that turns into it, what it
// becomes, and the cells of the match, origin first.
class MatchResult {
 public:
  BFBlockEvent* Event = nullptr;
  BlockDescriptor Descriptor;
  std::vector<BoardCoord> Cells;

  void Set(BFBlockEvent* event, const BlockDescriptor& descriptor, const std::vector<BoardCoord>& cells);
};

// One shape with its absolute cells, for the re-roll of refilled blocks.
class MatchShapeCells {
 public:
  std::vector<BoardCoord> Cells;
  MatchShape Shape = MatchShape::MaxCount;

  void Clear() {
    Cells.clear();
    Shape = MatchShape::MaxCount;
  }
  void Add(BoardCoord cell) { Cells.push_back(cell); }
  int32_t Count() const { return static_cast<int32_t>(Cells.size()); }
  // (0, 0) outside the list.
  BoardCoord GetCell(int32_t i) const;
};
