/*
 * Feeds one program-wide pool of block snapshots. Create and Clone take a snapshot, clear what its
 * last user left, then copy state in; Release hands it back. Pooled snapshots keep old values, so
 * the order is fixed: reset first, copy second. The comparisons at the end only order snapshots
 * and never touch the pool.
 */
#include "game/rules/model/block_event.h"

#include "game/rules/model/board_block.h"

namespace {
// At namespace scope, not in a function: every take and release asked the guard of a local
// static, and its first-use path made each release save and restore six registers.
BFRecordPool<BFBlockEvent> g_SnapshotPool(1024);
BFRecordPool<BFBlockEvent>& SnapshotPool() { return g_SnapshotPool; }
}  // namespace

BFBlockEvent* BFBlockEvent::Take() { return g_SnapshotPool.Take(); }
bool BFBlockEvent::Release(BFBlockEvent* snapshot) { return SnapshotPool().Release(snapshot); }
void BFBlockEvent::ClearPool() { SnapshotPool().Clear(); }
int32_t BFBlockEvent::PoolCount() { return SnapshotPool().FreeCount(); }
int32_t BFBlockEvent::TakenCount() { return SnapshotPool().TakenCount(); }

namespace {

// What Create copies from the block into a snapshot just taken.
[[gnu::always_inline]] inline BFBlockEvent* FillFrom(BFBlockEvent* e, const BFBoardBlock* block, float delay) {
  // Reset must come first: it zeroes ParentUid, so running it after the copy would lose the
  // parent. It leaves Uid, Color, hit points and the like alone, so a block field added to the
  // snapshot needs a line here and in Clone, or it shows the previous user's value.
  e->Reset();
  e->Position = block->Position;
  e->Uid = block->Uid;
  e->ParentUid = block->ParentUid;
  e->Color = block->Color;
  e->Kind = block->Kind;
  e->Prop = block->Prop;
  e->PropExt = block->PropExt;
  e->IsComboCenter = block->IsComboCenter;
  e->GimmickHP = block->GimmickHP;
  e->GimmickHPInit = block->GimmickHPInit;
  e->Value01 = block->Value01;
  e->Value01Init = block->Value01Init;
  e->Value02 = block->Value02;
  e->Value02Init = block->Value02Init;
  e->Value03 = block->Value03;
  e->Value03Init = block->Value03Init;
  e->HitCount = block->HitCount;
  e->PropHP = block->PropHP;
  e->PropExtHP = block->PropExtHP;
  e->Delay = delay;
  // Asked once, now; later changes to the block do not reach the snapshot.
  e->Immune = block->IsImmune();
  return e;
}

[[gnu::noinline, gnu::cold]] BFBlockEvent* CreateMade(const BFBoardBlock* block, float delay) {
  return FillFrom(g_SnapshotPool.Take(), block, delay);
}

}  // namespace

BFBlockEvent* BFBlockEvent::Create(const BFBoardBlock* block, float delay) {
  if (block == nullptr) return nullptr;
  // A pool with none free makes one, out of line: a call on the way made every take save and
  // restore the block and the delay.
  if (g_SnapshotPool.FreeCount() == 0) [[unlikely]]
    return CreateMade(block, delay);
  return FillFrom(g_SnapshotPool.Take(), block, delay);
}

BFBlockEvent* BFBlockEvent::Clone(const BFBlockEvent* s) {
  if (s == nullptr) return nullptr;
  BFBlockEvent* e = Take();
  e->Reset();
  e->Uid = s->Uid;
  e->ParentUid = s->ParentUid;
  e->Position = s->Position;
  e->IsComboCenter = s->IsComboCenter;
  e->Color = s->Color;
  e->Kind = s->Kind;
  e->Prop = s->Prop;
  e->PropExt = s->PropExt;
  e->GimmickHP = s->GimmickHP;
  e->GimmickHPInit = s->GimmickHPInit;
  e->Value01Init = s->Value01Init;
  e->Value02Init = s->Value02Init;
  e->Value03Init = s->Value03Init;
  e->Value01 = s->Value01;
  e->Value02 = s->Value02;
  e->Value03 = s->Value03;
  e->PropHP = s->PropHP;
  e->PropExtHP = s->PropExtHP;
  e->Immune = s->Immune;
  e->HitCount = s->HitCount;
  e->Delay = s->Delay;
  e->JamSource = s->JamSource;
  return e;
}

// Position, kind, colour and hit points survive this, so a caller that fills a snapshot from Take
// by hand must set those itself.
void BFBlockEvent::Reset() {
  Descriptor.reset();
  ParentUid = 0;
  FixedOnPath = BecomesSpecial = Merged = MatchOrigin = JamSource = SkipDestroy = Converted = FloatAway = false;
  ComboCount = 0;
  HitterUid = FlightTargetUid = 0;
  HoldTime = ExtraDelay = Distance = 0.0f;
  LaunchColor = FlightTargetColor = BlockColor::None;
  MadeKind = FlightTargetKind = BlockKind::None;
  CellLayer = CellLayerKind::None;
  FlightTargetPosition = BoardCoord::None();
  FlightStartX = FlightStartY = -1.0f;
}

// Colour gimmicks match by the colour number in Value01Init, not by Color. The initial value is
// read, so a change to Value01 leaves the match colour alone.
BlockColor BFBlockEvent::GetMatchColor() const {
  return BFBoardBlock::IsColorGimmickKind(Kind) ? static_cast<BlockColor>(Value01Init) : Color;
}

bool BFBlockEvent::CompareByKind(const BFBlockEvent* a, const BFBlockEvent* b) {
  if (a == nullptr || b == nullptr) return a != nullptr && b == nullptr;
  return a->Kind > b->Kind;
}

bool BFBlockEvent::CompareByDistance(const BFBlockEvent* a, const BFBlockEvent* b) {
  // Keeps the order strict, as std::sort demands: a real snapshot goes before a missing one, and
  // two missing ones count as equal. Distances 3, null, 1 sort to 1, 3, null.
  if (a == nullptr || b == nullptr) return a != nullptr && b == nullptr;
  return a->Distance < b->Distance;
}
