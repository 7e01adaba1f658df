/*
 * Carries out what a rainbow does to a colour, now or over later steps. RainbowConvert lets
 * ConvertByColour change plain blocks into a special and hit the other matching ones, then queues
 * copies of the converted snapshots in m_MergedSpecials. ExecuteMergedSpecials drains that list
 * batch by batch, and ExecuteMergedSpecial sets off one block. RainbowColourSweep queues nothing.
 * Waiting entries refer to their blocks by uid, so each use looks the block up again and copes
 * with one that is gone.
 */
#include "game/rules/resolve/rainbow_conversion.h"
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/special_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/resolve_inline.h"

#include <algorithm>
#include <utility>

BFRainbowConversion::BFRainbowConversion(BFResolveContext& context, BFMatchProcessor& processor)
    : m_Context(context), m_Processor(processor) {
  m_MergedSpecials.reserve(32);
}

float BFRainbowConversion::RainbowConvert(const BFBlockEvent* src, BlockColor colour, BlockKind kind, float delay) {
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr || src == nullptr) return 0.0f;
  // The record is submitted before the conversion, so it stands ahead of the records the hits
  // below submit; its contents follow once the list is known.
  auto* e = m_Context.NewEvent<ProcessCandyRainbowOtherEvent>(delay);
  m_Context.Submit(e);
  BFBlockEventList& out = m_Context.ListPool->TakeEventList();
  BFBlockEventList& caught = m_Context.ListPool->TakeEventList();
  ConvertByColour(src, m_Context.Board->MinX(), m_Context.Board->MaxX(), m_Context.Board->MinY(),
                  m_Context.Board->MaxY(), colour, delay,
                  m_Context.Tuning(&BFGamePropertyData::m_CandyBlockDirectionPerTime),
                  m_Context.Tuning(&BFGamePropertyData::m_CandyBlockDirectionPerTimeAcceleration), kind, out, caught);
  for (BFBlockEvent* o : out) {
    // The list also holds blocks that were hit instead of converted. They belong in the record and
    // in the count, but have nothing left to set off later.
    if (!o->Converted) continue;
    o->SetJamSource(src->JamSource);
    if (BFBoardBlock* b = m_Context.Board->FindBlockByUid(o->Uid)) b->IsPendingExecute = true;
    // The record keeps o; the waiting list holds its own copy.
    m_MergedSpecials.push_back(m_Context.CopyOf(o));
  }
  // Counted before the list is emptied, because the returned duration depends on it.
  const int32_t n = static_cast<int32_t>(out.size());
  // The record takes over the snapshots; without one they are released here. In both cases the
  // pooled list itself must end up empty.
  if (e != nullptr) {
    e->Set(src->Position, out);
  } else {
    m_Context.ReleaseAll(out);
  }
  out.clear();
  m_Processor.ExecuteSpecialList(caught);
  return m_Context.Properties != nullptr ? BFBoardUtil::CandyDirectionTime(*m_Context.Properties, n) : 0.0f;
}

void BFRainbowConversion::ConvertByColour(const BFBlockEvent* src, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                                          BlockColor colour, float base, float interval, float acceleration,
                                          BlockKind kind, BFBlockEventList& converted, BFBlockEventList& specials) {
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr || src == nullptr) return;
  const bool jam = m_Processor.CellLayers().IsJamAtInline(src->Position);
  // Two passes: the first picks all candidates while the board is unchanged, the second alters
  // them from the nearest to the farthest.
  BFBlockEventList& found = m_Context.ListPool->TakeEventList();
  const float sx = static_cast<float>(src->Position.X);
  const float sy = static_cast<float>(src->Position.Y);
  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) {
      BFBoardBlock* b = m_Context.OpenBlockAt({x, y});
      if (b == nullptr || !b->CanMatchColor(colour, true, true)) continue;
      BFBlockEvent* e = m_Context.Snap(b, 0.0f);
      e->SetDistance(BFSpecials::Euclid(sx, sy, static_cast<float>(x), static_cast<float>(y)));
      found.push_back(e);
      // Nothing that goes off during the conversion may take a block it will convert.
      if (b->IsPlainNormal()) b->IsPendingExecute = true;
    }
  }
  BFResolveContext::StableSort(found, BFBlockEvent::CompareByDistance);
  float elapsed = 0.0f;
  for (BFBlockEvent* e : found) {
    // Read again from the board, because a hit on an earlier candidate may have removed or held
    // this one. A skipped candidate uses up no time, as the continue comes before the clock moves.
    BFBoardBlock* block = m_Context.Board->GetBlock(e->Position.X, e->Position.Y);
    if (block == nullptr || block->IsHeld || block->Kind == BlockKind::CandyBombExt) {
      BFBlockEvent::Release(e);
      continue;
    }
    // Each gap is shorter than the last but not below 0. With base 0, interval 0.10 and
    // acceleration 0.02, the blocks go at 0.10, 0.18 and 0.24.
    const float next = std::max(0.0f, interval - acceleration);
    elapsed += interval;
    const float t = base + elapsed;
    if (jam) m_Processor.CellLayers().SpreadJam(e->Position, t);
    if (block->IsPlainNormal()) {
      BlockKind made = kind;
      // Stripes are split about evenly between the two directions, with one draw per block in
      // distance order. Without a generator they all stay StripeX.
      if (kind == BlockKind::StripeX && m_Context.Random != nullptr && m_Context.Random->NextFloat(1.0f) <= 0.5f)
        made = BlockKind::StripeY;
      block->Kind = made;
      BFBlockEvent::Release(e);
      // A new snapshot replaces the old one, which still showed the block before its kind changed.
      BFBlockEvent* c = m_Context.Snap(block, 0.0f);
      block->IsPendingExecute = true;
      c->SetConverted(true);
      // Relative to the start of the conversion: the base delay is left out here, while the hits
      // use t, which includes it.
      c->SetExtraDelay(elapsed);
      converted.push_back(c);
    } else {
      // Both answers are taken before the hits below, which may change the block.
      const bool canHit = block->CanBeHit();
      const bool special = block->IsPlainSpecial();
      m_Processor.Hits().DestroyBlock(block, t, false, false);
      if (!m_Processor.Hits().HitOrDestroyInline(src->Uid, block, t, block->Kind == BlockKind::G_RainbowBombMatch))
        block->IsHeld = true;
      if (canHit) {
        // Specials are only collected here; the caller runs them after the whole colour has been
        // handled.
        if (special) specials.push_back(m_Context.Snap(block, t));
        m_Processor.Hits().DestroySingle(block, t, true);
        e->SetDelay(0.0f);
        e->SetExtraDelay(elapsed);
        converted.push_back(e);
      } else {
        BFBlockEvent::Release(e);
      }
    }
    interval = next;
  }
  found.clear();
}

// Follows the pattern of RainbowConvert, with the processor's ColourSweep in place of the
// conversion. The result is again a duration derived from the number of blocks, 0 without the
// tuning asset.
float BFRainbowConversion::RainbowColourSweep(BlockColor colour, const BFBlockEvent* src, float delay, bool bomb) {
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr || src == nullptr) return 0.0f;
  auto* e = m_Context.NewEvent<ProcessCandyRainbowNormalEvent>(delay);
  m_Context.Submit(e);
  BFBlockEventList& swept = m_Context.ListPool->TakeEventList();
  BFBlockEventList& caught = m_Context.ListPool->TakeEventList();
  m_Processor.Specials().ColourSweep(
      src, m_Context.Board->MinX(), m_Context.Board->MaxX(), m_Context.Board->MinY(), m_Context.Board->MaxY(), colour,
      delay, m_Context.Tuning(&BFGamePropertyData::m_CandyBlockDirectionPerTime),
      m_Context.Tuning(&BFGamePropertyData::m_CandyBlockDirectionPerTimeAcceleration), swept, caught);
  m_Processor.ExecuteSpecialList(caught);
  const int32_t n = static_cast<int32_t>(swept.size());
  if (e != nullptr) {
    e->Set(src->Position, swept, bomb);
  } else {
    m_Context.ReleaseAll(swept);
  }
  swept.clear();
  return m_Context.Properties != nullptr ? BFBoardUtil::CandyDirectionTime(*m_Context.Properties, n) : 0.0f;
}

bool BFRainbowConversion::ExecuteMergedSpecials() {
  if (m_MergedSpecials.empty()) return false;
  // Still true, since specials are waiting even though they cannot run.
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) return true;
  // Entries whose block went away or is no longer a plain special take no place in the batch.
  for (size_t i = 0; i < m_MergedSpecials.size();) {
    BFBlockEvent* entry = m_MergedSpecials[i];
    BFBoardBlock* b = m_Context.Board->FindBlockByUid(entry->Uid);
    if (b != nullptr && b->IsPlainSpecial()) {
      ++i;
      continue;
    }
    if (b != nullptr) b->IsPendingExecute = false;
    BFBlockEvent::Release(entry);
    m_MergedSpecials.erase(m_MergedSpecials.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // A batch size below 1 would never drain the list.
  int32_t n = m_Context.Properties != nullptr ? m_Context.Properties->m_WillExecuteSpecialForCandyMergeBlockCount : 1;
  if (n < 1) n = 1;
  BFBlockEventList& batch = m_Context.ListPool->TakeEventList();
  // With a batch size of 3 and 7 waiting entries, successive calls take 3, 3 and 1. The batch
  // shares its pointers with m_MergedSpecials until each entry has run.
  const size_t take = std::min(static_cast<size_t>(n), m_MergedSpecials.size());
  batch.assign(m_MergedSpecials.begin(), m_MergedSpecials.begin() + static_cast<std::ptrdiff_t>(take));
  if (!batch.empty() && m_Context.Random != nullptr) {
    const int32_t size = static_cast<int32_t>(batch.size());
    // Each attempt asks the generator twice, 360 times per batch, even for a batch of one. Another
    // count would shift the results of all later draws from it.
    for (int32_t attempt = 0; attempt < 180; ++attempt) {
      const int32_t i = m_Context.Random->Range(0, size);
      const int32_t j = m_Context.Random->Range(0, size);
      if (i != j && i >= 0 && j >= 0 && i < size && j < size)
        std::swap(batch[static_cast<size_t>(i)], batch[static_cast<size_t>(j)]);
    }
  }
  int32_t done = 0;
  for (BFBlockEvent* entry : batch) {
    BFBoardBlock* b = m_Context.Board->FindBlockByUid(entry->Uid);
    const float interval =
        b != nullptr && b->Kind == BlockKind::Fish
            ? m_Context.Tuning(&BFGamePropertyData::m_WillExecuteSpecialForCandyMergeIntervalPerBlockForFish)
            : m_Context.Tuning(&BFGamePropertyData::m_WillExecuteSpecialForCandyMergeIntervalPerBlock);
    // The delay is the block's own interval times the number of successes so far. At 0.1 three
    // blocks start at 0, 0.1 and 0.2; a failed one leaves no gap.
    const bool ok = ExecuteMergedSpecial(b, interval * static_cast<float>(done), entry->JamSource);
    if (b != nullptr) b->IsPendingExecute = false;
    // Looked up by pointer, because the shuffle broke the link between batch order and list order.
    // The entry leaves the list before its release, so the list keeps no stale pointer.
    auto it = std::find(m_MergedSpecials.begin(), m_MergedSpecials.end(), entry);
    if (it != m_MergedSpecials.end()) m_MergedSpecials.erase(it);
    BFBlockEvent::Release(entry);
    if (ok) ++done;
  }
  batch.clear();
  return true;
}

bool BFRainbowConversion::ExecuteMergedSpecial(BFBoardBlock* block, float delay, bool jam) {
  if (block == nullptr || m_Context.ListPool == nullptr) return false;
  // A pending block passes at once; one that is not pending must be a CandyBombExt or able to
  // match.
  if (!block->IsPendingExecute && block->Kind != BlockKind::CandyBombExt && !block->CanMatch()) return false;
  if (!block->IsPlainSpecial()) return false;
  block->IsHeld = true;
  if (jam) m_Processor.CellLayers().SpreadJam(block->Position, delay);
  BFBlockEvent* s = m_Context.Snap(block, delay);
  s->SetJamSource(jam);
  auto* e = m_Context.NewEvent<BlockDestroyListEvent>(delay);
  m_Context.Submit(e);
  // Copied after the jam flag is set, so the execution sees it too. The record keeps s while the
  // execution works on run.
  BFBlockEvent* run = m_Context.CopyOf(s);
  if (e != nullptr) {
    BFBlockEventList& one = m_Context.ListPool->TakeEventList();
    one.push_back(s);
    e->Set(one, false);
    // Drops the pointer without releasing it, as the snapshot now belongs to the record.
    one.clear();
  }
  m_Processor.Hits().DestroyBlock(block, delay, true, false);
  m_Processor.Hits().HitOrDestroyInline(block->Uid, block, delay, false);
  m_Processor.Hits().FinishDestroy(block, delay, false);
  m_Processor.Specials().ExecuteSpecial(run);
  // The record shows the block as the execution left it.
  s->SetHps(block->GimmickHP, block->PropHP, block->PropExtHP);
  if (e == nullptr) BFBlockEvent::Release(s);
  return true;
}

void BFRainbowConversion::ClearMergedSpecials() { BFResolveContext::ReleaseAll(m_MergedSpecials); }
