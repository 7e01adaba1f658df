/*
 * Answers rule questions about one block (can it match, carry jam, block a fill path, take a
 * colour) and changes its hit points, colours, hit sources and waits. The questions read what the
 * changes write: adding to hit points raises a flag that the match test looks at. Reset turns the
 * block back into an empty one.
 */
#include "game/rules/model/board_block.h"

#include "game/rules/model/block_rule_util.h"

#include <algorithm>
#include <atomic>

namespace board_rules {

bool IsFillPathBlockingKind(BlockKind k) {
  return IsFixedKind(k) && k != BlockKind::G_Cuckoo && k != BlockKind::G_Sweater && k != BlockKind::G_Gargoyle;
}

}  // namespace board_rules

using namespace board_rules;

BFBoardBlock::BFBoardBlock() {
  LinkedUids.reserve(4);
  FallSteps.reserve(16);
}

// Strict also refuses rainbows, covering props and cement. Changed hit points refuse a block too,
// unless it is a G_CookieBox2x2. G_HeartRingBox passes even when it cannot be hit, but being held
// or pending stops every kind.
bool BFBoardBlock::CanMatchColorState(bool strict) const {
  if (strict && (Kind == BlockKind::CandyRainbow || IsCoveringProp(Prop) || PropExt == BlockPropExtKind::Cement))
    return false;
  if (Kind != BlockKind::G_CookieBox2x2) {
    if (GimmickHpChanged || PropHpChanged || PropExtHpChanged) return false;
    if (Kind == BlockKind::CandyBombExt) return false;
  }
  return !IsHeld && !IsPendingExecute && (CanBeHit() || Kind == BlockKind::G_HeartRingBox);
}

bool BFBoardBlock::IsPlainSpecialNoRainbow() const {
  // A range test on the enum, so the order of BlockKind matters: a kind inserted between Fish and
  // CandyBombExt would count here at once.
  return IsFallingColor(Color) && Kind >= BlockKind::Fish && Kind <= BlockKind::CandyBombExt && !HasOverlay();
}

bool BFBoardBlock::IsPlainColorBlock() const {
  return IsFallingColor(Color) && Kind >= BlockKind::None && Kind <= BlockKind::CandyRainbow && !HasOverlay();
}

bool BFBoardBlock::IsSingleCellColored() const { return Color > BlockColor::Empty && !IsMultiCellKind(Kind); }

bool BFBoardBlock::CanCarryJam() const {
  if (Color == BlockColor::Empty) return true;
  return !HasOverlay() && (IsColorGimmickKind(Kind) || IsPlainColorBlock() || IsGimmickBombKind(Kind));
}

bool BFBoardBlock::IsActiveSweater(bool skipStateOne) const {
  return Kind == BlockKind::G_Sweater && !HasOverlay() && GimmickHP > 0 && !(skipStateOne && Value01 == 1);
}

bool BFBoardBlock::IsFrogStopKind(BlockKind kind) {
  switch (kind) {
    case BlockKind::CandyRainbow:
    case BlockKind::G_RainbowBomb:
    case BlockKind::G_RainbowBombMatch:
    case BlockKind::G_LineDecreaser:
    case BlockKind::G_LineDecreaserMatch:
    case BlockKind::G_WingBomb:
    case BlockKind::G_StripeBomb:
    case BlockKind::G_BigBomb:
    case BlockKind::G_DiamondBomb:
      return true;
    default:
      return false;
  }
}

bool BFBoardBlock::BlocksFillPath(BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt) {
  return propExt == BlockPropExtKind::Cement || IsFixingProp(prop) || IsFillPathBlockingKind(kind);
}

bool BFBoardBlock::IsFillPathGimmickKind(BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt) {
  // True only when the kind itself is the obstacle; under cement or a fixing prop, BlocksFillPath
  // is true but this is false.
  return propExt != BlockPropExtKind::Cement && !IsFixingProp(prop) && IsFillPathBlockingKind(kind);
}

int32_t BFBoardBlock::CandyColorBit(BlockColor colour) {
  switch (colour) {
    case BlockColor::Red:
      return 1;
    case BlockColor::Green:
      return 2;
    case BlockColor::Yellow:
      return 4;
    case BlockColor::Sky:
      return 8;
    case BlockColor::Purple:
      return 16;
    case BlockColor::Orange:
      return 32;
    default:
      return 0;
  }
}

bool BFBoardBlock::AcceptsCandyColor(int32_t bit) const {
  if (bit == 0) return false;
  // Value01Init sets which colours are wanted: 0 for four (bits 1 to 8), 1 for five (up to 16),
  // else six. With Value01Init 0 and Value02 5 (Red and Yellow), bits 2 and 8 are accepted, 1 is a
  // repeat and 16 is too high.
  if (Value01Init == 1 && bit >= 32) return false;
  if (Value01Init == 0 && bit >= 16) return false;
  return (Value02 & bit) == 0;
}

bool BFBoardBlock::IsCandyComplete() const {
  // These masks (15, 31, 63) must agree with the limits in AcceptsCandyColor, or AddCandyColor
  // could never fill them.
  int32_t needed = Value01Init == 0 ? 0b1111 : (Value01Init == 1 ? 0b11111 : 0b111111);
  return (Value02 & needed) == needed;
}

namespace {
// Sums saturate so huge stage values cannot overflow into negative hit points.
int32_t AddNotBelowZero(int32_t v, int32_t d) {
  // Added in 64 bits, since signed 32-bit overflow is undefined. 3 plus -5 gives 0.
  int64_t r = static_cast<int64_t>(v) + d;
  if (r < 0) return 0;
  if (r > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(r);
}
}  // namespace

// Leaves GimmickHpChanged as it is, unlike AddGimmickHp, which raises it even for a change of 0.
void BFBoardBlock::SetGimmickHp(int32_t v) { GimmickHP = std::max(0, v); }
void BFBoardBlock::AddGimmickHp(int32_t d) {
  GimmickHP = AddNotBelowZero(GimmickHP, d);
  GimmickHpChanged = true;
}
void BFBoardBlock::AddPropHp(int32_t d) {
  PropHP = AddNotBelowZero(PropHP, d);
  PropHpChanged = true;
}
void BFBoardBlock::AddPropExtHp(int32_t d) {
  PropExtHP = AddNotBelowZero(PropExtHP, d);
  PropExtHpChanged = true;
}
void BFBoardBlock::SetCounter(int32_t v) { Value01 = std::max(0, v); }
void BFBoardBlock::SetCandyColors(int32_t v) { Value02 = std::max(0, v); }
void BFBoardBlock::AddCandyColors(int32_t d) { Value02 = AddNotBelowZero(Value02, d); }

bool BFBoardBlock::AddCandyColor(int32_t bit) {
  if (!AcceptsCandyColor(bit)) return false;
  Value02 |= bit;
  return true;
}

void BFBoardBlock::AddHitSource(uint32_t uid) {
  if (uid == 0) return;
  // The list is emptied lazily: while the flag is down, old uids may still be in it and count for
  // nothing, so HasHitSource checks the flag before searching.
  if (!m_HitSourcesLive) {
    m_HitByUids.clear();
    m_HitSourcesLive = true;
  }
  m_HitByUids.push_back(uid);
}

bool BFBoardBlock::HasHitSource(uint32_t uid) const {
  if (uid == 0 || !m_HitSourcesLive) return false;
  return std::find(m_HitByUids.begin(), m_HitByUids.end(), uid) != m_HitByUids.end();
}

uint32_t BFBoardBlock::GetLinkedUid(int32_t i) const {
  if (i < 0 || i >= LinkedUidCount()) return 0;
  return LinkedUids[static_cast<size_t>(i)];
}

namespace {
// Process-wide, so a board handed to another thread still sees the marks made before.
std::atomic<uint64_t> g_SwapMarks{0};
}  // namespace

void BFBoardBlock::MarkSwapped() {
  IsSwapped = true;
  // Counts marks, not swapped blocks: marking the same block twice adds two, and Reset does not
  // lower it. Relaxed order keeps the count exact but orders no other memory between threads.
  g_SwapMarks.fetch_add(1, std::memory_order_relaxed);
}

uint64_t BFBoardBlock::SwapMarkCount() { return g_SwapMarks.load(std::memory_order_relaxed); }

void BFBoardBlock::AddWait(int32_t pass) {
  // Only the first wait sets the start: waits at passes 4, 5 and 6 give start 4 and count 3.
  if (PipeWaitCount == 0) PipeWaitStart = pass;
  ++PipeWaitCount;
  Vacated = false;
}

void BFBoardBlock::ClearWait() {
  Vacated = false;
  PipeWaitStart = 0;
  PipeWaitCount = 0;
}

void BFBoardBlock::Reset() {
  ResetFallState();
  ResetTurnFlags();
  IsStagePlaced = false;
  IsComboCenter = false;
  IsSwapped = false;
  IsGimmickTriggered = false;
  IsSkillTarget = false;
  IsPendingExecute = false;
  SpreadsJam = false;
  IsFrogReady = false;
  SupplyMode = BlockSupplyMode::Global;
  Color = BlockColor::Empty;
  Kind = BlockKind::Normal;
  Prop = BlockPropKind::None;
  PropExt = BlockPropExtKind::None;
  ParentUid = 0;
  LinkedUids.clear();
  GimmickHP = GimmickHPInit = 0;
  PropHP = PropHPInit = 0;
  PropExtHP = PropExtHPInit = 0;
  Value01 = Value01Init = 0;
  Value02 = Value02Init = 0;
  Value03 = Value03Init = 0;
  HitCount = 0;
}
