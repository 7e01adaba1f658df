// Gimmick bombs: area blasts of fixed shapes, rainbow bomb sweeps, the full hit that takes
// every layer of a block at once, and the holding of bombs moved by an indirect swap.
#include "game/board/model/board_block.h"
#include "game/board/model/board_cell.h"
#include "game/board/model/board_model.h"
#include "game/board/records/gimmick_events.h"
#include "game/board/records/special_events.h"
#include "game/board/resolve/match_processor.h"
#include "game/data/tag_categories.h"

#include <cstdlib>

// Takes over the snapshot: a blast passes it on to its record, and a kind without a blast releases
// it here. The list argument is unused, because BombPieces collects and runs the caught specials
// itself.
void BFMatchProcessor::BlastGimmickBomb(BFBlockEvent* snapshot, BFBlockEventList&) {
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

// Blasts the pieces of one shape as a single bomb, with one shared list of caught specials and one
// of blocks. A piece is {first x, end x, first y, end y}, ends exclusive. The snapshot is only
// read and stays the caller's.
void BFMatchProcessor::BombPieces(BFBlockEvent* s, bool jam, const std::vector<std::array<int32_t, 4>>& pieces) {
  if (m_ListPool == nullptr) return;
  BFBlockEventList& specials = m_ListPool->TakeEventList();
  BFBoardBlockList& blocks = m_ListPool->TakeBlockList();
  for (const auto& piece : pieces)
    AreaBlast(s->Uid, piece[0], piece[1], piece[2], piece[3], s->Delay, jam, specials, blocks);
  DestroyList(&blocks, s->Delay, true, false);
  ExecuteSpecialList(specials);
}

template <class T>
static void SetOrRelease(T* record, BFBlockEvent* s) {
  // NewEvent gives null without a director; then no record can own the snapshot, and it would leak
  // if not released here.
  if (record != nullptr) {
    record->Set(s);
  } else {
    BFBlockEvent::Release(s);
  }
}

// A plus of five cells. At (4, 4) the pieces cover x 3 to 5 at y 4, then (4, 3) and (4, 5), so no
// cell is hit twice.
void BFMatchProcessor::WingBombBlast(BFBlockEvent* s) {
  if (s == nullptr) return;
  auto* e = NewEvent<ProcessGimmickWingBombEvent>(s->Delay);
  // Submitted before the blast so that the bomb's record comes ahead of those the blast submits.
  // It is filled afterwards, since Set gives the snapshot away while BombPieces still reads it.
  Submit(e);
  const bool jam = IsJamAt(s->Position) || s->JamSource;
  const int32_t x = s->Position.X;
  const int32_t y = s->Position.Y;
  BombPieces(s, jam, {{x - 1, x + 2, y, y + 1}, {x, x + 1, y - 1, y}, {x, x + 1, y + 1, y + 2}});
  SetOrRelease(e, s);
}

void BFMatchProcessor::StripeBombBlast(BFBlockEvent* s) {
  if (s == nullptr) return;
  auto* e = NewEvent<ProcessGimmickStripeBombEvent>(s->Delay);
  Submit(e);
  const bool jam = IsJamAt(s->Position) || s->JamSource;
  const int32_t x = s->Position.X;
  const int32_t y = s->Position.Y;
  BombPieces(s, jam, {{x - 1, x + 2, y - 1, y + 2}});
  SetOrRelease(e, s);
}

void BFMatchProcessor::BigBombBlast(BFBlockEvent* s) {
  if (s == nullptr) return;
  auto* e = NewEvent<ProcessGimmickBigBombEvent>(s->Delay);
  Submit(e);
  const bool jam = IsJamAt(s->Position) || s->JamSource;
  const int32_t x = s->Position.X;
  const int32_t y = s->Position.Y;
  BombPieces(s, jam, {{x - 2, x + 3, y - 2, y + 3}});
  SetOrRelease(e, s);
}

void BFMatchProcessor::DiamondPieces(BFBlockEvent* s, int32_t radius, bool small) {
  auto* e = NewEvent<ProcessGimmickDiamondBombEvent>(s->Delay);
  Submit(e);
  // The small diamond carries jam only from the cell it stands on; the large one, like the other
  // bombs, also when the snapshot is a jam source.
  const bool jam = small ? IsJamAt(s->Position) : IsJamAt(s->Position) || s->JamSource;
  const int32_t x = s->Position.X;
  const int32_t y = s->Position.Y;
  std::vector<std::array<int32_t, 4>> pieces;
  pieces.reserve(static_cast<size_t>(2 * radius + 1));
  // One column of the diamond, a cell shorter at both ends per step from the centre. With radius 2
  // the reaches are 2, 1 and 0, so columns hold 5, 3 and 1 cells, 13 cells in all.
  auto column = [&](int32_t i) {
    const int32_t reach = radius - std::abs(i);
    pieces.push_back({x + i, x + i + 1, y - reach, y + reach + 1});
  };
  for (int32_t i = 0; i <= radius; ++i) column(i);
  for (int32_t i = -1; i >= -radius; --i) column(i);
  BombPieces(s, jam, pieces);
  if (e != nullptr) {
    e->Set(s, small);
  } else {
    BFBlockEvent::Release(s);
  }
}

void BFMatchProcessor::DiamondBombBlast(BFBlockEvent* s) {
  if (s != nullptr) DiamondPieces(s, 4, false);
}

void BFMatchProcessor::SmallDiamondBlast(BFBlockEvent* s) {
  if (s != nullptr) DiamondPieces(s, 2, true);
}

void BFMatchProcessor::RainbowBombSweep(BFBoardBlock* bomb, float delay, bool zeroDelay, BFBlockEventList&) {
  if (bomb == nullptr) return;
  BFBlockEvent* s = Snap(bomb, delay);
  if (bomb->Kind == BlockKind::G_RainbowBombMatch) {
    RainbowBombMatchSweep(s, zeroDelay);
  } else {
    RainbowBombSweep(s, zeroDelay);
  }
}

float BFMatchProcessor::RainbowSweepOf(BFBlockEvent* s, bool zeroDelay, bool matchKind) {
  // zeroDelay moves only the record: with a snapshot delay of 0.5 the record starts at 0 while the
  // colour sweep below still counts from 0.5.
  const float delay = zeroDelay ? 0.0f : s->Delay;
  BFRainbowBombEvent<BFRenderEventType::GimmickRainbowBomb>* bombEvent = nullptr;
  BFRainbowBombEvent<BFRenderEventType::GimmickRainbowBombMatch>* matchEvent = nullptr;
  if (matchKind) {
    matchEvent = NewEvent<GimmickRainbowBombMatchEvent>(delay);
    Submit(matchEvent);
  } else {
    bombEvent = NewEvent<GimmickRainbowBombEvent>(delay);
    Submit(bombEvent);
  }
  // The colour to sweep comes from the snapshot's Value01Init. The returned time goes into the
  // record, so Set has to wait until the sweep is done.
  const float t = RainbowColourSweep(static_cast<BlockColor>(s->Value01Init), s, s->Delay, true);
  if (bombEvent != nullptr) {
    bombEvent->Set(s, zeroDelay, t);
  } else if (matchEvent != nullptr) {
    matchEvent->Set(s, zeroDelay, t);
  } else {
    BFBlockEvent::Release(s);
  }
  return t;
}

float BFMatchProcessor::RainbowBombSweep(BFBlockEvent* s, bool zeroDelay) {
  return s != nullptr ? RainbowSweepOf(s, zeroDelay, false) : 0.0f;
}

float BFMatchProcessor::RainbowBombMatchSweep(BFBlockEvent* s, bool zeroDelay) {
  return s != nullptr ? RainbowSweepOf(s, zeroDelay, true) : 0.0f;
}

bool BFMatchProcessor::TriggerGimmickBomb(BFBoardBlock* block, float delay, bool merged, uint32_t uid) {
  if (block == nullptr || m_ListPool == nullptr) return false;
  BFBlockEventList& specials = m_ListPool->TakeEventList();
  if (!FullHit(block, delay, specials, merged, uid)) {
    ReleaseAll(specials);
    return false;
  }
  ExecuteSpecialList(specials);
  return true;
}

// Works through the extension, the prop, the block itself and the cell's layers, testing each on
// the state the previous stage left. Snapshots added to specials are the caller's to execute or
// release.
bool BFMatchProcessor::FullHit(BFBoardBlock* block, float delay, BFBlockEventList& specials, bool merged,
                               uint32_t uid) {
  if (block == nullptr || m_Board == nullptr) return false;
  bool result = false;
  if (block->HasPropExt() && block->PropExtHP > 0) {
    const int32_t h = block->PropExtHP;
    bool any = false;
    // The call stands left of || so that it runs on every pass; the other way round, the first
    // success would skip the remaining hits.
    for (int32_t i = 0; i < h; ++i) any = HitPropExt(block, delay, true) || any;
    if (any) {
      block->IsHeld = false;
      DestroySingle(block, delay);
      result = true;
    }
  }
  if (block->HasProp() && block->PropHP > 0) {
    const int32_t h = block->PropHP;
    bool any = false;
    for (int32_t i = 0; i < h; ++i) any = HitProp(block, delay) || any;
    if (any) {
      block->IsHeld = false;
      DestroySingle(block, delay);
      result = true;
    }
  }
  if (block->IsGimmick()) {
    const int32_t n = block->Kind == BlockKind::G_Frog ? (m_Common != nullptr ? m_Common->SkillDestroyFrogDamage : 0)
                                                       : block->GimmickHP;
    bool any = false;
    for (int32_t i = 0; i < n; ++i) {
      const bool hit = HitBlock(uid, block, delay, false, false, BlockColor::None);
      any = any || hit;
      // A box counts one hit per step; each of these is a hit of its own.
      if (hit && i < n - 1 && block->Kind == BlockKind::G_IceBrickBox2x2) block->IsHeld = false;
    }
    if (any) {
      DestroySingle(block, delay);
      result = true;
    }
  } else if (block->IsPlainSpecial()) {
    specials.push_back(Snap(block, delay));
    EmitDestroyEvent(block, delay, false, merged);
    result = true;
  } else if (block->IsPlainNormal()) {
    block->IsHeld = false;
    EmitDestroyEvent(block, delay, false, false);
    result = true;
  }
  if (const BFBoardCell* cell = m_Board->GetCell(block->Position.X, block->Position.Y)) {
    // Read once, before the hits. A layered cell gives true even if the block itself did not
    // react.
    const int32_t layers = cell->LayerHP;
    for (int32_t i = 0; i < layers; ++i) HitCellLayers(block, delay, false);
    if (layers > 0) result = true;
  }
  return result;
}

void BFMatchProcessor::HoldSwappedGimmickBombs() {
  if (m_Board == nullptr) return;
  for (uint32_t uid : m_SwapSelection) {
    BFBoardBlock* b = m_Board->FindBlockByUid(uid);
    // A held block counts as handled in this step, so the bomb waits until
    // TriggerSwappedGimmickBombs lifts the mark.
    if (b != nullptr && b->IsActiveGimmickBomb()) b->IsHeld = true;
  }
}

bool BFMatchProcessor::TriggerSwappedGimmickBombs() {
  if (m_SwapSelection.empty() || m_Board == nullptr) return false;
  bool result = false;
  for (uint32_t uid : m_SwapSelection) {
    BFBoardBlock* b = m_Board->FindBlockByUid(uid);
    // The uid is looked up again, so a bomb that is gone or has changed since the swap is skipped.
    if (b == nullptr || !b->IsActiveGimmickBomb()) continue;
    b->IsHeld = false;
    TriggerGimmickBomb(b, 0.0f, false, 0);
    result = true;
  }
  m_SwapSelection.clear();
  return result;
}
