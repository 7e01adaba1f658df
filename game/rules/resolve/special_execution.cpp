// What each special block does when it goes off: the cells it hits, their order and delays,
// and the chain reactions, computed depth first inside one call. Timing lives only in the
// delays, so a whole cascade is known the moment it starts.
#include "game/data/property/game_property_data.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_window.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/special_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/resolve_inline.h"
#include "game/rules/resolve/specials.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Length of one diagonal step in cells. Ray multiplies its delay by it, so a diagonal blast
// travels at the same speed per unit of distance as a straight one.
constexpr float kSqrt2 = 1.41421356f;

// OpenBlockAt of every cell of [x0, x1) x [y0, y1), column by column and top to bottom: an open
// cell is a window cell, whose record is read by index, that no carpet region covers.
template <class Visit>
void ForEachOpenBlock(const BFResolveContext& context, int32_t x0, int32_t x1, int32_t y0, int32_t y1, Visit&& visit) {
  const BFBoardModel* board = context.Board;
  if (board == nullptr) return;
  // Asked once for the whole walk, so boards without carpet regions skip the test per cell.
  const bool carpets = board->HasCarpetRegions();
  ForEachWindowRecordIn(*board, board->Blocks(), x0, x1, y0, y1, [&](int32_t x, int32_t y, BFBoardBlock& block) {
    if (!carpets || !board->IsInCarpetRegion(x, y)) visit(x, y, block);
  });
}
}  // namespace

BFSpecials::BFSpecials(BFResolveContext& context, BFMatchProcessor& processor)
    : m_Context(context), m_Processor(processor) {
  // MostCommonColour refills this buffer on each call; with the room reserved here it need not
  // allocate as long as the colour range fits into 16 counters.
  m_ColourCounts.reserve(16);
}

// Delay between a merge and its effect; without properties it is 0 and the effect starts at once.
float BFSpecials::MergeTime() const {
  return m_Context.Properties != nullptr ? m_Context.Properties->GetTotalMergeDirectTime() : 0.0f;
}

float BFSpecials::Euclid(float ax, float ay, float bx, float by) {
  const float dx = ax - bx;
  const float dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

// Takes over the snapshot: each branch either releases it or passes it to a method that does, so
// the caller must not touch s afterwards.
void BFSpecials::ExecuteSpecial(BFBlockEvent* s) {
  if (s == nullptr) return;
  switch (s->Kind) {
    case BlockKind::Fish:
      m_Processor.Flyers().QueueFish(s);
      // The upgraded state queues a second fish from the same snapshot, which is why the release
      // comes only after both calls.
      if (m_Context.PlayState != nullptr && m_Context.PlayState->IsFishUpgraded) m_Processor.Flyers().QueueFish(s);
      BFBlockEvent::Release(s);
      return;
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      RewardSpecial(s);
      ExecuteStripe(s);
      return;
    case BlockKind::Diagonal:
      RewardSpecial(s);
      ExecuteDiagonal(s);
      return;
    case BlockKind::CandyBomb:
      RewardSpecial(s);
      CandyBombBlast(s, false);
      return;
    // Same blast as a CandyBomb, but without the gold.
    case BlockKind::CandyBombExt:
      CandyBombBlast(s, false);
      return;
    case BlockKind::CandyRainbow:
      RewardSpecial(s);
      ExecuteRainbow(s);
      return;
    default:
      BFBlockEvent::Release(s);
      return;
  }
}

// Pays the configured gold of the special's kind at the place and time it goes off. Stripes and
// diagonals share one amount. Without a contents record these kinds pay 0, while a kind not listed
// keeps the starting amount of 1.
void BFSpecials::RewardSpecial(const BFBlockEvent* s) {
  if (s == nullptr) return;
  int32_t amount = 1;
  switch (s->Kind) {
    case BlockKind::Fish:
      amount = m_Context.Contents != nullptr ? m_Context.Contents->IngameClearRewardGoldPerSpecialBlockFish : 0;
      break;
    case BlockKind::StripeX:
    case BlockKind::StripeY:
    case BlockKind::Diagonal:
      amount = m_Context.Contents != nullptr ? m_Context.Contents->IngameClearRewardGoldPerSpecialBlockStripe : 0;
      break;
    case BlockKind::CandyBomb:
      amount = m_Context.Contents != nullptr ? m_Context.Contents->IngameClearRewardGoldPerSpecialBlockCandyBomb : 0;
      break;
    case BlockKind::CandyRainbow:
      amount = m_Context.Contents != nullptr ? m_Context.Contents->IngameClearRewardGoldPerSpecialBlockCandyRainbow : 0;
      break;
    default:
      break;
  }
  m_Processor.Missions().RewardGold(amount, false, s->Position.X, s->Position.Y, s->Delay);
}

// Sets off the specials a blast has reached. Each of them may reach further ones and come back
// here, which makes the cascade depth first. The snapshots pass to this method and the caller's
// list comes back empty.
void BFSpecials::ExecuteSpecialList(BFBlockEventList& specials) {
  if (specials.empty()) return;
  if (m_Context.ListPool == nullptr || m_Context.Board == nullptr) {
    m_Context.ReleaseAll(specials);
    return;
  }
  // The list may be the caller's scratch that a nested blast takes again: work on a copy.
  BFBlockEventList& work = m_Context.ListPool->TakeEventList();
  work.assign(specials.begin(), specials.end());
  specials.clear();
  // Stable with a fixed key, so seeded replays repeat.
  BFResolveContext::StableSort(work, BFBlockEvent::CompareByKind);
  for (BFBlockEvent* s : work) ExecuteSpecial(s);
  // Only the pointers are dropped here; ExecuteSpecial has already disposed of the snapshots.
  work.clear();
}

// Handles one cell of a stripe or a ray at time t. The jam flag belongs to the running arm and is
// carried from cell to cell, so cells must be visited outward from the centre. A special that is
// reached is only noted in the list; it goes off after the sweep.
void BFSpecials::SweepCell(uint32_t uid, BoardCoord p, float t, bool& jam, BFBlockEventList& specials) {
  BFBoardBlock* block = m_Context.OpenBlockAt(p);
  if (block == nullptr) return;
  if (!jam) {
    // The flag is raised on the jam cell itself and jam is spread from the next cell on. With
    // cells A, B, C and jam on B, A and B get none and C does.
    jam = m_Processor.CellLayers().IsJamAtInline(p);
  } else {
    m_Processor.CellLayers().SpreadJam(p, t);
  }
  m_Processor.CellLayers().HitCellLayersInline(block, t, true);
  // A block already held or waiting to execute has been dealt with elsewhere in the cascade. Its
  // cell layers still take the hit above, but the block is neither hit nor noted a second time.
  if (block->IsHeld || block->IsPendingExecute || block->Kind == BlockKind::CandyBombExt) return;
  // Both answers are taken before the hit, so the steps below go by the block as the sweep found
  // it.
  const bool canHit = block->CanBeHit();
  const bool special = block->IsPlainSpecial();
  // When the call returns false the block is marked held, which makes later sweeps of the same
  // cascade pass it by.
  if (!m_Processor.Hits().HitOrDestroyInline(uid, block, t, false)) block->IsHeld = true;
  if (!canHit) return;
  // The snapshot has to be taken before DestroySingle; it carries the time t at which the chained
  // special will start.
  if (special) specials.push_back(m_Context.Snap(block, t));
  m_Processor.Hits().DestroySingle(block, t, true);
}

void BFSpecials::ExecuteStripe(BFBlockEvent* s) {
  if (s == nullptr) return;
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) {
    BFBlockEvent::Release(s);
    return;
  }
  if (auto* e = m_Context.NewEvent<ProcessStripeEvent>(s->Delay)) {
    e->Set(s->Uid, s->Position, s->Color, s->Kind);
    m_Context.Submit(e);
  }
  // Jam comes either from the cell the stripe stands on or with the snapshot, when the stripe
  // itself was set off by a jam-carrying blast.
  const bool jam = m_Processor.CellLayers().IsJamAtInline(s->Position) || s->JamSource;
  const BoardCoord p = s->Position;
  // The ranges are half open, so p.Y to p.Y + 1 is a band one cell thick across the whole window.
  if (s->Kind == BlockKind::StripeX) {
    StripeSweep(s->Uid, p, m_Context.Board->MinX(), m_Context.Board->MaxX(), p.Y, p.Y + 1, BlockKind::StripeX, s->Delay,
                m_Context.Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock), jam);
  } else {
    StripeSweep(s->Uid, p, p.X, p.X + 1, m_Context.Board->MinY(), m_Context.Board->MaxY(), BlockKind::StripeY, s->Delay,
                m_Context.Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock), jam);
  }
  // Released last because the sweep's arguments are read from s; by now the whole chain started by
  // this stripe has been computed.
  BFBlockEvent::Release(s);
}

// Runs outward from p in two arms, each cell delayed by its distance from p. With p.X = 3, delay
// 0.2 and interval 0.05, the cell at x = 5 is hit at 0.3 and the one at x = 2 at 0.25.
void BFSpecials::StripeSweep(uint32_t uid, BoardCoord p, int32_t x0, int32_t x1, int32_t y0, int32_t y1, BlockKind kind,
                             float delay, float interval, bool jam) {
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) return;
  BFBlockEventList& reached = m_Context.ListPool->TakeEventList();
  if (kind == BlockKind::StripeX) {
    for (int32_t y = y0; y < y1; ++y) {
      // Each arm starts again from the centre's jam state, so jam met on one side does not spread
      // to the other.
      bool j = jam;
      for (int32_t x = p.X; x < x1; ++x)
        SweepCell(uid, {x, y}, delay + interval * static_cast<float>(std::abs(p.X - x)), j, reached);
      j = jam;
      // Starts one cell beside the centre, which the first arm has already swept.
      for (int32_t x = p.X - 1; x >= x0; --x)
        SweepCell(uid, {x, y}, delay + interval * static_cast<float>(std::abs(p.X - x)), j, reached);
    }
  } else {
    for (int32_t x = x0; x < x1; ++x) {
      bool j = jam;
      for (int32_t y = p.Y; y < y1; ++y)
        SweepCell(uid, {x, y}, delay + interval * static_cast<float>(std::abs(p.Y - y)), j, reached);
      j = jam;
      for (int32_t y = p.Y - 1; y >= y0; --y)
        SweepCell(uid, {x, y}, delay + interval * static_cast<float>(std::abs(p.Y - y)), j, reached);
    }
  }
  // The reached specials go off only after both arms are done, so their blasts meet a line whose
  // blocks have already been hit.
  m_Processor.ExecuteSpecialList(reached);
}

void BFSpecials::ExecuteDiagonal(BFBlockEvent* s) {
  if (s == nullptr) return;
  if (auto* e = m_Context.NewEvent<ProcessDiagonalEvent>(s->Delay)) {
    e->Set(s->Uid, s->Position, s->Color, s->Kind);
    m_Context.Submit(e);
  }
  const bool jam = m_Processor.CellLayers().IsJamAtInline(s->Position) || s->JamSource;
  DiagonalRays(s->Uid, s->Position, s->Delay, m_Context.Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock),
               jam);
  BFBlockEvent::Release(s);
}

// Sends four rays one after another; each finishes its own chain reactions before the next starts.
// A closed centre cell sends none.
void BFSpecials::DiagonalRays(uint32_t uid, BoardCoord p, float delay, float interval, bool jam) {
  if (m_Context.Board == nullptr || !m_Context.Board->IsOpenCell(p.X, p.Y)) return;
  Ray(uid, p, -1, -1, delay, interval, jam);
  Ray(uid, p, +1, -1, delay, interval, jam);
  Ray(uid, p, -1, +1, delay, interval, jam);
  Ray(uid, p, +1, +1, delay, interval, jam);
}

void BFSpecials::Ray(uint32_t uid, BoardCoord p, int32_t dx, int32_t dy, float delay, float interval, bool jam) {
  BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
  bool j = jam;
  // Begins at step 1, so a ray never hits its own centre; a blast that must hit the centre does so
  // by other means.
  for (int32_t step = 1;; ++step) {
    const BoardCoord c{p.X + dx * step, p.Y + dy * step};
    // Leaving the window is the only way out of the loop. It is always reached, since every step
    // moves one column and one row further.
    if (!m_Context.Board->IsInWindow(c.X, c.Y)) break;
    // Closed cells inside the window are passed over; the ray goes on behind them.
    if (!m_Context.Board->IsOpenCell(c.X, c.Y)) continue;
    // With delay 0 and interval 0.05 the second cell of a ray is hit at about 0.141, against 0.1
    // for the second cell of a stripe.
    SweepCell(uid, c, delay + interval * kSqrt2 * static_cast<float>(step), j, specials);
  }
  m_Processor.ExecuteSpecialList(specials);
}

// Takes over the snapshot: the record keeps it when one was created, otherwise it is released
// here. The flag fromFlyer has no effect on the blast and only goes into the record.
void BFSpecials::CandyBombBlast(BFBlockEvent* s, bool fromFlyer) {
  if (s == nullptr) return;
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) {
    BFBlockEvent::Release(s);
    return;
  }
  // Position, delay and uid are copied out first, because s no longer belongs to this method once
  // the record has it.
  const BoardCoord p = s->Position;
  const float delay = s->Delay;
  const uint32_t uid = s->Uid;
  const bool jam = m_Processor.CellLayers().IsJamAtInline(p) || s->JamSource;
  // Stored before the snapshot goes into the record, so that the record shows the jam found on the
  // cell as well.
  s->SetJamSource(jam);
  // Radius 1 gives 3x3 cells and radius 2 gives 5x5. At p.X = 4 with radius 2 the half-open range
  // is 2 to 7, that is columns 2 to 6.
  const int32_t r = s->IsComboCenter ? 2 : 1;
  auto* e = m_Context.NewEvent<ProcessCandyBombEvent>(delay);
  m_Context.Submit(e);
  if (e != nullptr) {
    e->Set(s, fromFlyer);
  }
  BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
  BFBoardBlockList& blocks = m_Context.ListPool->TakeBlockList();
  AreaBlast(uid, p.X - r, p.X + r + 1, p.Y - r, p.Y + r + 1, delay, jam, specials, blocks);
  // The area's blocks are destroyed as one list before any chained special runs.
  m_Processor.Hits().DestroyList(&blocks, delay, true, false);
  if (e == nullptr) BFBlockEvent::Release(s);
  m_Processor.ExecuteSpecialList(specials);
}

// Hits a rectangle at a single moment, without delays by distance. It only hits and collects: the
// caller destroys the blocks and sets off the specials. Jam is decided beforehand for the whole
// area and not picked up on the way.
void BFSpecials::AreaBlast(uint32_t uid, int32_t x0, int32_t x1, int32_t y0, int32_t y1, float delay, bool jam,
                           BFBlockEventList& specials, BFBoardBlockList& blocks) {
  if (m_Context.Board == nullptr) return;
  ForEachOpenBlock(m_Context, x0, x1, y0, y1, [&](int32_t x, int32_t y, BFBoardBlock& cell) {
    BFBoardBlock* block = &cell;
    if (jam) m_Processor.CellLayers().SpreadJam({x, y}, delay);
    m_Processor.CellLayers().HitCellLayersInline(block, delay, true);
    if (block->IsHeld || block->IsPendingExecute || block->Kind == BlockKind::CandyBombExt) return;
    if (block->CanBeHit()) {
      // Both lists are filled before the hit below, so the choice rests on the state before it.
      if (block->IsPlainSpecial()) specials.push_back(m_Context.Snap(block, delay));
      blocks.push_back(block);
    } else {
      m_Processor.CellLayers().HitCellLayersInline(block, delay, false);
    }
    if (!m_Processor.Hits().HitOrDestroyInline(uid, block, delay, false)) block->IsHeld = true;
  });
}

// Hits a rectangle as a circular wave. With centre (4, 4), interval 0.03 and base 0.5, the cell
// (7, 8) lies 5 away and is hit at 0.65. The source snapshot is only read and stays with the
// caller.
void BFSpecials::DistanceBlast(float cx, float cy, const BFBlockEvent* src, int32_t x0, int32_t x1, int32_t y0,
                               int32_t y1, float interval, float base, BFBlockEventList& specials) {
  if (m_Context.Board == nullptr || src == nullptr || m_Context.ListPool == nullptr) return;
  const bool jam = m_Processor.CellLayers().IsJamAtInline(src->Position);
  ForEachOpenBlock(m_Context, x0, x1, y0, y1, [&](int32_t x, int32_t y, BFBoardBlock& cell) {
    BFBoardBlock* block = &cell;
    const float d = Euclid(cx, cy, static_cast<float>(x), static_cast<float>(y)) * interval + base;
    m_Processor.CellLayers().HitCellLayersInline(block, d, true);
    // A block that fails this test has still had its cell layers hit, but it gets no jam and takes
    // no hit.
    if (!block->CanMatchColor(BlockColor::None, false, true)) return;
    const bool canHit = block->CanBeHit();
    if (jam) m_Processor.CellLayers().SpreadJam({x, y}, d);
    const bool special = block->IsPlainSpecial();
    if (!m_Processor.Hits().HitOrDestroyInline(src->Uid, block, d, false)) block->IsHeld = true;
    if (!canHit) return;
    if (special) specials.push_back(m_Context.Snap(block, d));
    m_Processor.Hits().DestroySingle(block, d, true);
  });
}

void BFSpecials::ExecuteRainbow(BFBlockEvent* s) {
  if (s == nullptr) return;
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) {
    BFBlockEvent::Release(s);
    return;
  }
  auto* e = m_Context.NewEvent<ProcessCandyRainbowEvent>(s->Delay);
  m_Context.Submit(e);
  // Chosen before the sweep changes anything on the board.
  const BlockColor colour = MostCommonColour();
  BFBlockEventList& swept = m_Context.ListPool->TakeEventList();
  BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
  ColourSweep(s, m_Context.Board->MinX(), m_Context.Board->MaxX(), m_Context.Board->MinY(), m_Context.Board->MaxY(),
              colour, s->Delay, m_Context.Tuning(&BFGamePropertyData::m_CandyBlockDirectionPerTime),
              m_Context.Tuning(&BFGamePropertyData::m_CandyBlockDirectionPerTimeAcceleration), swept, specials);
  // The record takes over both the rainbow's snapshot and the swept ones; without a record all of
  // them are released here. Either way the clear below drops only pointers.
  if (e != nullptr) {
    e->Set(s, swept, false);
  } else {
    BFBlockEvent::Release(s);
    m_Context.ReleaseAll(swept);
  }
  swept.clear();
  m_Processor.ExecuteSpecialList(specials);
}

// Picks the colour a rainbow sweeps when it goes off without a partner.
BlockColor BFSpecials::MostCommonColour() {
  // One counter per colour from HpHeart to Gimmick; colours outside that range are not counted
  // (they have no counter).
  constexpr int32_t kFirst = static_cast<int32_t>(BlockColor::HpHeart);
  constexpr int32_t kLast = static_cast<int32_t>(BlockColor::Gimmick);
  m_ColourCounts.assign(static_cast<size_t>(kLast - kFirst + 1), 0);
  if (m_Context.Board == nullptr) return BlockColor::HpHeart;
  // A count: the order of the walk does not matter.
  ForEachOpenBlock(m_Context, m_Context.Board->MinX(), m_Context.Board->MaxX(), m_Context.Board->MinY(),
                   m_Context.Board->MaxY(), [this](int32_t, int32_t, const BFBoardBlock& b) {
                     // Blocks already held or about to execute are left out, so the choice rests
                     // on what is still in play.
                     if (b.IsHeld || b.IsPendingExecute) return;
                     // Specials count for their colour as normal blocks do, except rainbows.
                     const bool plain = b.IsPlainNormal() || (b.IsPlainSpecial() && b.Kind != BlockKind::CandyRainbow);
                     if (!plain) return;
                     const int32_t c = static_cast<int32_t>(b.Color);
                     if (c < kFirst || c > kLast) return;
                     ++m_ColourCounts[static_cast<size_t>(c - kFirst)];
                   });
  int32_t best = 0;
  // The strict comparison gives a tie to the lower colour value: counts of 4, 7, 7 pick the second
  // colour. On a board with nothing to count the result is HpHeart.
  for (int32_t i = 1; i < static_cast<int32_t>(m_ColourCounts.size()); ++i)
    if (m_ColourCounts[static_cast<size_t>(i)] > m_ColourCounts[static_cast<size_t>(best)]) best = i;
  return static_cast<BlockColor>(kFirst + best);
}

// Works in two passes. The first takes snapshots of all matching blocks and leaves the board
// alone; the second hits them from near to far, one after another. Blocks that were hit end up in
// swept, and specials among them also in specials, both owned by the caller.
void BFSpecials::ColourSweep(const BFBlockEvent* src, int32_t x0, int32_t x1, int32_t y0, int32_t y1, BlockColor colour,
                             float delay, float interval, float acceleration, BFBlockEventList& swept,
                             BFBlockEventList& specials) {
  if (m_Context.Board == nullptr || src == nullptr || m_Context.ListPool == nullptr) return;
  const bool jam = m_Processor.CellLayers().IsJamAtInline(src->Position);
  BFBlockEventList& found = m_Context.ListPool->TakeEventList();
  const float sx = static_cast<float>(src->Position.X);
  const float sy = static_cast<float>(src->Position.Y);
  ForEachOpenBlock(m_Context, x0, x1, y0, y1, [&](int32_t x, int32_t y, const BFBoardBlock& b) {
    if (!b.CanMatchColor(colour, true, true)) return;
    BFBlockEvent* e = m_Context.Snap(&b, 0.0f);
    e->SetDistance(Euclid(sx, sy, static_cast<float>(x), static_cast<float>(y)));
    found.push_back(e);
  });
  // The sort is stable, so blocks at equal distance keep the order of the walk and a replay
  // repeats.
  BFResolveContext::StableSort(found, BFBlockEvent::CompareByDistance);
  const float destroyDelay = m_Context.Tuning(&BFGamePropertyData::m_CandyBlockDestroyDelayTime);
  float elapsed = 0.0f;
  for (BFBlockEvent* e : found) {
    // The block is fetched again from the board, since hits earlier in this loop may have changed
    // it after the snapshot.
    BFBoardBlock* block = m_Context.Board->GetBlock(e->Position.X, e->Position.Y);
    // A skipped block uses up no time, because elapsed moves on only further down.
    if (block == nullptr || block->IsHeld || block->Kind == BlockKind::CandyBombExt) {
      BFBlockEvent::Release(e);
      continue;
    }
    const bool canHit = block->CanBeHit();
    // The gaps shrink from block to block and stop at 0. With interval 0.1 and acceleration 0.03
    // the blocks are reached at 0.1, 0.17, 0.21, 0.22, and from then on all at 0.22.
    const float next = std::max(0.0f, interval - acceleration);
    elapsed += interval;
    const float t = elapsed + delay;
    // The snapshot is marked as a jam source only when the spread reports success, and it is
    // marked before it moves to swept.
    if (jam && m_Processor.CellLayers().SpreadJam(e->Position, t + destroyDelay)) e->SetJamSource(true);
    const bool special = block->IsPlainSpecial();
    m_Processor.Hits().DestroyBlock(block, t, false, false);
    if (!m_Processor.Hits().HitOrDestroyInline(src->Uid, block, t, false)) block->IsHeld = true;
    if (canHit) {
      // A chained special starts together with its block's final destruction, destroyDelay after
      // the block was reached.
      if (special) specials.push_back(m_Context.Snap(block, t + destroyDelay));
      m_Processor.Hits().DestroySingle(block, t + destroyDelay, true);
      // Time since the start of the sweep, without the sweep's own delay.
      e->SetExtraDelay(elapsed);
      swept.push_back(e);
    } else {
      BFBlockEvent::Release(e);
    }
    interval = next;
  }
  // Each entry has either been released or moved to swept, so nothing is lost here.
  found.clear();
}

// Row and column through p. It takes plain values and no snapshot, so callers keep and release
// their own. The chain reactions of the row finish before the column is swept.
void BFSpecials::CrossBlast(uint32_t uid, BlockColor colour, BoardCoord p, float delay, bool jam) {
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) return;
  if (auto* e = m_Context.NewEvent<ProcessStripeStripeEvent>(delay)) {
    e->Set(colour, p);
    m_Context.Submit(e);
  }
  jam = jam || m_Processor.CellLayers().IsJamAtInline(p);
  const float interval = m_Context.Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock);
  StripeSweep(uid, p, m_Context.Board->MinX(), m_Context.Board->MaxX(), p.Y, p.Y + 1, BlockKind::StripeX, delay,
              interval, jam);
  StripeSweep(uid, p, p.X, p.X + 1, m_Context.Board->MinY(), m_Context.Board->MaxY(), BlockKind::StripeY, delay,
              interval, jam);
}

// The cross plus four diagonals, eight directions in all. The stripe sweeps cover the centre cell,
// which the rays leave out.
void BFSpecials::StarBlast(uint32_t uid, BlockColor colour, BoardCoord p, float delay, bool jam) {
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) return;
  if (auto* e = m_Context.NewEvent<ProcessDiagonalDiagonalEvent>(delay)) {
    e->Set(colour, p);
    m_Context.Submit(e);
  }
  jam = jam || m_Processor.CellLayers().IsJamAtInline(p);
  const float interval = m_Context.Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock);
  StripeSweep(uid, p, m_Context.Board->MinX(), m_Context.Board->MaxX(), p.Y, p.Y + 1, BlockKind::StripeX, delay,
              interval, jam);
  StripeSweep(uid, p, p.X, p.X + 1, m_Context.Board->MinY(), m_Context.Board->MaxY(), BlockKind::StripeY, delay,
              interval, jam);
  DiagonalRays(uid, p, delay, interval, jam);
}

// Fixed 5x5 blast that takes over the snapshot: the record keeps it or it is released here. A
// caller that still needs its own must pass a copy.
void BFSpecials::DoubleCandyBombBlast(BFBlockEvent* s, float delay) {
  if (s == nullptr) return;
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) {
    BFBlockEvent::Release(s);
    return;
  }
  const BoardCoord p = s->Position;
  if (BFBoardBlock* b = m_Context.Board->GetBlock(p.X, p.Y)) {
    b->IsComboCenter = true;
    // AreaBlast passes held blocks by, so the centre block survives this blast and only its cell
    // layers are hit.
    b->IsHeld = true;
  }
  // Both values are read before s is given away below.
  const uint32_t uid = s->Uid;
  const bool jam = m_Processor.CellLayers().IsJamAtInline(p) || s->JamSource;
  if (auto* e = m_Context.NewEvent<ProcessCandyBombCandyBombEvent>(delay)) {
    m_Context.Submit(e);
    e->Set(s);
  } else {
    BFBlockEvent::Release(s);
  }
  BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
  BFBoardBlockList& blocks = m_Context.ListPool->TakeBlockList();
  AreaBlast(uid, p.X - 2, p.X + 3, p.Y - 2, p.Y + 3, delay, jam, specials, blocks);
  m_Processor.Hits().DestroyList(&blocks, delay, true, false);
  m_Processor.ExecuteSpecialList(specials);
}

// Clears the window in a wave spreading from s, and takes over the snapshot.
void BFSpecials::RainbowRainbowBlast(BFBlockEvent* s, float delay) {
  if (s == nullptr) return;
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) {
    BFBlockEvent::Release(s);
    return;
  }
  if (auto* e = m_Context.NewEvent<ProcessCandyRainbowCandyRainbowEvent>(delay)) {
    e->Set(s->Position);
    m_Context.Submit(e);
  }
  BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
  DistanceBlast(static_cast<float>(s->Position.X), static_cast<float>(s->Position.Y), s, m_Context.Board->MinX(),
                m_Context.Board->MaxX(), m_Context.Board->MinY(), m_Context.Board->MaxY(),
                m_Context.Tuning(&BFGamePropertyData::m_BigCandy2x2DirectIntervalByDistance), delay, specials);
  // The blast reads position and uid from s, so the release must follow it; the chained specials
  // have snapshots of their own.
  BFBlockEvent::Release(s);
  m_Processor.ExecuteSpecialList(specials);
}

// Gives a single special the effect of two of its kind merged. It takes over the snapshot like
// ExecuteSpecial, but pays no gold.
void BFSpecials::ExecuteUpgradedSpecial(BFBlockEvent* s) {
  if (s == nullptr) return;
  switch (s->Kind) {
    case BlockKind::Fish: {
      // Without a play state three fish are queued.
      const int32_t n = m_Context.PlayState != nullptr ? m_Context.PlayState->GetFishCount() : 3;
      for (int32_t i = 0; i < n; ++i) m_Processor.Flyers().QueueFishAs(s, s->Color, BlockKind::Normal, s->Delay);
      BFBlockEvent::Release(s);
      return;
    }
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      // Only values are passed on here, so the snapshot is released in this branch; the bomb and
      // rainbow blasts further down take it over themselves.
      CrossBlast(s->Uid, s->Color, s->Position, s->Delay, s->JamSource);
      BFBlockEvent::Release(s);
      return;
    case BlockKind::Diagonal:
      StarBlast(s->Uid, s->Color, s->Position, s->Delay, s->JamSource);
      BFBlockEvent::Release(s);
      return;
    case BlockKind::CandyBomb:
      DoubleCandyBombBlast(s, s->Delay);
      return;
    case BlockKind::CandyRainbow:
      RainbowRainbowBlast(s, s->Delay);
      return;
    default:
      BFBlockEvent::Release(s);
      return;
  }
}
