/*
 * Turns a bomb snapshot into a render record plus damage over a fixed shape, and strips blocks
 * layer by layer for a full hit. The shaped blasts submit their record, damage the area while they
 * still hold the snapshot, and hand it to the record last. Rainbow bombs follow the same order
 * with a colour sweep in place of an area. Bombs moved by an indirect swap are remembered by uid,
 * held, and triggered later through the full hit.
 */
#include "game/rules/resolve/gimmick_bombs.h"

#include "game/data/tag_categories.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/special_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/resolve_context.h"

#include <cstdlib>

BFGimmickBombs::BFGimmickBombs(BFResolveContext& context, BFMatchProcessor& processor)
    : m_Context(context), m_Processor(processor) {
  m_SwapSelection.reserve(2);
}

// Each branch passes ownership of the snapshot on, so the caller must not use it afterwards.
void BFGimmickBombs::BlastGimmickBomb(BFBlockEvent* snapshot) {
  if (snapshot == nullptr) return;
  switch (snapshot->Kind) {
    case BlockKind::G_WingBomb:
      WingBombBlast(snapshot);
      return;
    case BlockKind::G_StripeBomb:
      StripeBombBlast(snapshot);
      return;
    case BlockKind::G_BigBomb:
      BigBombBlast(snapshot);
      return;
    case BlockKind::G_DiamondBomb:
      DiamondBombBlast(snapshot);
      return;
    default:
      BFBlockEvent::Release(snapshot);
      return;
  }
}

// The pieces share one block list and one special list, so nothing is destroyed until the whole
// shape has been gathered, and specials run last. The snapshot is only read and stays with the
// caller, even when a missing pool makes this do nothing.
void BFGimmickBombs::BombPieces(BFBlockEvent* s, bool jam, const std::vector<std::array<int32_t, 4>>& pieces) {
  if (m_Context.ListPool == nullptr) return;
  BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
  BFBoardBlockList& blocks = m_Context.ListPool->TakeBlockList();
  for (const auto& piece : pieces)
    m_Processor.Specials().AreaBlast(s->Uid, piece[0], piece[1], piece[2], piece[3], s->Delay, jam, specials, blocks);
  m_Processor.Hits().DestroyList(&blocks, s->Delay, true, false);
  m_Processor.ExecuteSpecialList(specials);
}

// Leaves the snapshot with exactly one fate: owned by the record, or released if no record could
// be made.
template <class T>
static void SetOrRelease(T* record, BFBlockEvent* s) {
  if (record != nullptr) {
    record->Set(s);
  } else {
    BFBlockEvent::Release(s);
  }
}

// A plus of five cells. At (4, 4) the pieces are columns 3 to 5 of row 4, then (4, 3) and (4, 5);
// they do not overlap, so the centre is blasted once.
void BFGimmickBombs::WingBombBlast(BFBlockEvent* s) {
  if (s == nullptr) return;
  auto* e = m_Context.NewEvent<ProcessGimmickWingBombEvent>(s->Delay);
  m_Context.Submit(e);
  // Jam spreads if the bomb's cell has it now or the snapshot already carried it.
  const bool jam = m_Processor.CellLayers().IsJamAt(s->Position) || s->JamSource;
  const int32_t x = s->Position.X;
  const int32_t y = s->Position.Y;
  BombPieces(s, jam, {{x - 1, x + 2, y, y + 1}, {x, x + 1, y - 1, y}, {x, x + 1, y + 1, y + 2}});
  // This must come last, because the blast still reads the uid and delay of s.
  SetOrRelease(e, s);
}

// A 3x3 square of nine cells around the bomb.
void BFGimmickBombs::StripeBombBlast(BFBlockEvent* s) {
  if (s == nullptr) return;
  auto* e = m_Context.NewEvent<ProcessGimmickStripeBombEvent>(s->Delay);
  m_Context.Submit(e);
  const bool jam = m_Processor.CellLayers().IsJamAt(s->Position) || s->JamSource;
  const int32_t x = s->Position.X;
  const int32_t y = s->Position.Y;
  BombPieces(s, jam, {{x - 1, x + 2, y - 1, y + 2}});
  SetOrRelease(e, s);
}

// A 5x5 square: a bomb at (4, 4) covers columns and rows 2 to 6.
void BFGimmickBombs::BigBombBlast(BFBlockEvent* s) {
  if (s == nullptr) return;
  auto* e = m_Context.NewEvent<ProcessGimmickBigBombEvent>(s->Delay);
  m_Context.Submit(e);
  const bool jam = m_Processor.CellLayers().IsJamAt(s->Position) || s->JamSource;
  const int32_t x = s->Position.X;
  const int32_t y = s->Position.Y;
  BombPieces(s, jam, {{x - 2, x + 3, y - 2, y + 3}});
  SetOrRelease(e, s);
}

// Builds a diamond from one-column pieces whose height shrinks with distance from the centre.
// Radius 2 gives columns of 1, 3, 5, 3 and 1 cells, 13 in total; radius 4 gives 41.
void BFGimmickBombs::DiamondPieces(BFBlockEvent* s, int32_t radius, bool small) {
  auto* e = m_Context.NewEvent<ProcessGimmickDiamondBombEvent>(s->Delay);
  m_Context.Submit(e);
  // The small diamond looks only at its cell and ignores a jam flag carried by the snapshot.
  const bool jam = small ? m_Processor.CellLayers().IsJamAt(s->Position)
                         : m_Processor.CellLayers().IsJamAt(s->Position) || s->JamSource;
  const int32_t x = s->Position.X;
  const int32_t y = s->Position.Y;
  std::vector<std::array<int32_t, 4>> pieces;
  pieces.reserve(static_cast<size_t>(2 * radius + 1));
  auto column = [&](int32_t i) {
    const int32_t reach = radius - std::abs(i);
    pieces.push_back({x + i, x + i + 1, y - reach, y + reach + 1});
  };
  // Columns run from the centre to the right, then from the centre to the left, which fixes the
  // order in which blocks are hit.
  for (int32_t i = 0; i <= radius; ++i) column(i);
  for (int32_t i = -1; i >= -radius; --i) column(i);
  BombPieces(s, jam, pieces);
  if (e != nullptr) {
    e->Set(s, small);
  } else {
    BFBlockEvent::Release(s);
  }
}

void BFGimmickBombs::DiamondBombBlast(BFBlockEvent* s) {
  if (s != nullptr) DiamondPieces(s, 4, false);
}

void BFGimmickBombs::SmallDiamondBlast(BFBlockEvent* s) {
  if (s != nullptr) DiamondPieces(s, 2, true);
}

// Makes the snapshot the other overloads take over, and drops the sweep time they return.
void BFGimmickBombs::RainbowBombSweep(BFBoardBlock* bomb, float delay, bool zeroDelay) {
  if (bomb == nullptr) return;
  BFBlockEvent* s = BFResolveContext::Snap(bomb, delay);
  if (bomb->Kind == BlockKind::G_RainbowBombMatch) {
    RainbowBombMatchSweep(s, zeroDelay);
  } else {
    RainbowBombSweep(s, zeroDelay);
  }
}

float BFGimmickBombs::RainbowSweepOf(BFBlockEvent* s, bool zeroDelay, bool matchKind) {
  // A zero delay moves only the record to the start; the sweep below still uses the snapshot's own
  // delay.
  const float delay = zeroDelay ? 0.0f : s->Delay;
  BFRainbowBombEvent<BFRenderEventType::GimmickRainbowBomb>* bombEvent = nullptr;
  BFRainbowBombEvent<BFRenderEventType::GimmickRainbowBombMatch>* matchEvent = nullptr;
  if (matchKind) {
    matchEvent = m_Context.NewEvent<GimmickRainbowBombMatchEvent>(delay);
    m_Context.Submit(matchEvent);
  } else {
    bombEvent = m_Context.NewEvent<GimmickRainbowBombEvent>(delay);
    m_Context.Submit(bombEvent);
  }
  // The swept colour is the bomb's initial value read as a colour. The record needs the resulting
  // time, so it is filled after the sweep, and s has to stay alive until then.
  const float t = m_Processor.Rainbows().RainbowColourSweep(static_cast<BlockColor>(s->Value01Init), s, s->Delay, true);
  if (bombEvent != nullptr) {
    bombEvent->Set(s, zeroDelay, t);
  } else if (matchEvent != nullptr) {
    matchEvent->Set(s, zeroDelay, t);
  } else {
    BFBlockEvent::Release(s);
  }
  return t;
}

float BFGimmickBombs::RainbowBombSweep(BFBlockEvent* s, bool zeroDelay) {
  return s != nullptr ? RainbowSweepOf(s, zeroDelay, false) : 0.0f;
}

float BFGimmickBombs::RainbowBombMatchSweep(BFBlockEvent* s, bool zeroDelay) {
  return s != nullptr ? RainbowSweepOf(s, zeroDelay, true) : 0.0f;
}

// Runs the specials only after the full hit is complete. False means that nothing on the block or
// its cell could be hit.
bool BFGimmickBombs::TriggerGimmickBomb(BFBoardBlock* block, float delay, bool merged, uint32_t uid) {
  if (block == nullptr || m_Context.ListPool == nullptr) return false;
  BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
  if (!FullHit(block, delay, specials, merged, uid)) {
    BFResolveContext::ReleaseAll(specials);
    return false;
  }
  m_Processor.ExecuteSpecialList(specials);
  return true;
}

// Works from the outside in: extra prop, prop, the block itself, then the layers of its cell. A
// success at one stage does not end the method, so one call can take them all. Specials are only
// collected, and the caller has to run or release them.
bool BFGimmickBombs::FullHit(BFBoardBlock* block, float delay, BFBlockEventList& specials, bool merged, uint32_t uid) {
  if (block == nullptr || m_Context.Board == nullptr) return false;
  bool result = false;
  if (block->HasPropExt() && block->PropExtHP > 0) {
    // The count is fixed before the loop because hits can lower the value: 3 points mean three
    // hits.
    const int32_t h = block->PropExtHP;
    bool any = false;
    // The hit stands before the or, so it is still made after an earlier one succeeded.
    for (int32_t i = 0; i < h; ++i) any = m_Processor.Hits().HitPropExt(block, delay, true) || any;
    if (any) {
      block->IsHeld = false;
      m_Processor.Hits().DestroySingle(block, delay);
      result = true;
    }
  }
  if (block->HasProp() && block->PropHP > 0) {
    const int32_t h = block->PropHP;
    bool any = false;
    for (int32_t i = 0; i < h; ++i) any = m_Processor.Hits().HitProp(block, delay) || any;
    if (any) {
      block->IsHeld = false;
      m_Processor.Hits().DestroySingle(block, delay);
      result = true;
    }
  }
  if (block->IsGimmick()) {
    // A frog takes the damage set in the common table, or none without the table; other gimmicks
    // take as many hits as they have points.
    const int32_t n = block->Kind == BlockKind::G_Frog
                          ? (m_Context.Common != nullptr ? m_Context.Common->SkillDestroyFrogDamage : 0)
                          : block->GimmickHP;
    bool any = false;
    for (int32_t i = 0; i < n; ++i) {
      // With three points the hold of an ice brick box is lifted after the first and second hit,
      // but not after the last.
      const bool hit = m_Processor.Hits().HitBlock(uid, block, delay, false, false, BlockColor::None);
      any = any || hit;
      // A box counts one hit per step; each of these is a hit of its own.
      if (hit && i < n - 1 && block->Kind == BlockKind::G_IceBrickBox2x2) block->IsHeld = false;
    }
    if (any) {
      m_Processor.Hits().DestroySingle(block, delay);
      result = true;
    }
  } else if (block->IsPlainSpecial()) {
    // The snapshot is taken before the destroy event so that it still describes the special.
    specials.push_back(BFResolveContext::Snap(block, delay));
    m_Processor.Hits().EmitDestroyEvent(block, delay, false, merged);
    result = true;
  } else if (block->IsPlainNormal()) {
    block->IsHeld = false;
    m_Processor.Hits().EmitDestroyEvent(block, delay, false, false);
    result = true;
  }
  // Layers are hit whatever happened to the block, so a cell with layers makes the result true on
  // its own.
  if (const BFBoardCell* cell = m_Context.Board->GetCell(block->Position.X, block->Position.Y)) {
    const int32_t layers = cell->LayerHP;
    for (int32_t i = 0; i < layers; ++i) m_Processor.CellLayers().HitCellLayers(block, delay, false);
    if (layers > 0) result = true;
  }
  return result;
}

// Uids are kept instead of pointers, so a block that has left the board by the time of the trigger
// is simply not found.
void BFGimmickBombs::SetSwapSelection(uint32_t first, uint32_t second) {
  m_SwapSelection.clear();
  m_SwapSelection.push_back(first);
  m_SwapSelection.push_back(second);
}

void BFGimmickBombs::HoldSwappedGimmickBombs() {
  if (m_Context.Board == nullptr) return;
  for (uint32_t uid : m_SwapSelection) {
    BFBoardBlock* b = m_Context.Board->FindBlockByUid(uid);
    if (b != nullptr && b->IsActiveGimmickBomb()) b->IsHeld = true;
  }
}

// Returns true once a held bomb was still there to trigger, whatever the full hit reported.
bool BFGimmickBombs::TriggerSwappedGimmickBombs() {
  if (m_SwapSelection.empty() || m_Context.Board == nullptr) return false;
  bool result = false;
  for (uint32_t uid : m_SwapSelection) {
    // Looked up inside the loop, so a second bomb already removed by the first one's blast is
    // skipped.
    BFBoardBlock* b = m_Context.Board->FindBlockByUid(uid);
    if (b == nullptr || !b->IsActiveGimmickBomb()) continue;
    // Undoes the hold set by HoldSwappedGimmickBombs before the bomb is hit.
    b->IsHeld = false;
    TriggerGimmickBomb(b, 0.0f, false, 0);
    result = true;
  }
  // Forgetting the pair keeps a later call from triggering the same swap again.
  m_SwapSelection.clear();
  return result;
}
