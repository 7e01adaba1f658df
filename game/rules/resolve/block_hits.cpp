// Which layer of a block absorbs a hit, how each gimmick reacts, which neighbours of a
// destroyed block react in turn, and what destroying a block finally means.
#include "game/rules/resolve/block_hits.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/resolve_inline.h"

#include <algorithm>
#include <array>

namespace {

// Neighbours are visited left, right, above, below.
constexpr std::array<BoardCoord, 4> kNeighbours = {BoardCoord{-1, 0}, BoardCoord{1, 0}, BoardCoord{0, -1},
                                                   BoardCoord{0, 1}};

// These kinds lose their own HP in RemoveProp once the cover is gone, so OnBlockDestroyed carries
// on and destroys them in the same call instead of stopping at the cover.
bool IsFreedByProp(BlockKind kind) {
  return kind == BlockKind::G_LadyBug || kind == BlockKind::G_Gingerbread || kind == BlockKind::G_FireFly ||
         kind == BlockKind::G_Bee || kind == BlockKind::G_Firecracker;
}

}  // namespace

BFBlockHits::BFBlockHits(BFResolveContext& context, BFMatchProcessor& processor)
    : m_Context(context), m_Processor(processor) {}

// One hit is spent on one layer, tried from the outside in: second overlay, first overlay, then
// the gimmick itself. True means something took the hit; false tells the caller that this block
// has nothing here to react.
bool BFBlockHits::HitOrDestroy(uint32_t uid, BFBoardBlock* block, float delay, bool noChain) {
  if (block == nullptr) return false;
  if (HitPropExt(block, delay, true)) return true;
  if (HitProp(block, delay)) return true;
  // HitBlock takes only uncovered gimmicks: a plain block, the most common hit, is settled here.
  if (block->HasOverlay() || !block->IsGimmick()) return false;
  // Passed on as a non-match hit without a colour, so an immune gimmick swallows it and Light3x3
  // skips its colour test.
  return HitBlock(uid, block, delay, noChain, false, BlockColor::None);
}

// Takes one point and leaves PropExt set even at zero HP. The cover itself is cleared later by
// RemovePropExt, and until then HitProp goes on refusing the block.
bool BFBlockHits::HitPropExt(BFBoardBlock* block, float delay, bool queueSpread) {
  if (block == nullptr || !block->HasPropExt() || block->PropExtHP <= 0) return false;
  block->AddPropExtHp(-1);
  block->PropExtHpChanged = true;
  // Reached only by the hit that takes the last point: with PropExtHP 2 the first hit leaves 1 and
  // queues nothing, the second leaves 0 and queues the snapshot.
  if (block->PropExtHP <= 0) {
    block->IsOverlayHit = true;
    if (queueSpread) m_Context.Queues.CementSpreads.push_back(m_Context.Snap(block, delay));
  }
  return true;
}

bool BFBlockHits::HitProp(BFBoardBlock* block, float delay) {
  // A second overlay always shields the first.
  if (block == nullptr || block->HasPropExt() || !block->HasProp() || block->PropHP <= 0) return false;
  block->AddPropHp(-1);
  block->PropHpChanged = true;
  if (block->PropHP <= 0) {
    block->IsOverlayHit = true;
    const bool freesFlyer = block->Prop == BlockPropKind::Bubble || block->Prop == BlockPropKind::Jelly;
    // Queued at the moment the cover breaks, while the block still has its kind and HP; RemoveProp
    // wipes the HP afterwards.
    if (freesFlyer && (block->Kind == BlockKind::G_Bee || block->Kind == BlockKind::G_Firecracker))
      m_Processor.Flyers().QueueFlyerBlock(block, delay);
  }
  return true;
}

// True means the hit was taken, even if it changed nothing; false means the gimmick refuses it,
// for instance over the wrong colour. HitGimmickNeighbours puts each block that answers true on a
// destroy list, and OnBlockDestroyed then leaves gimmicks with HP remaining on the board.
bool BFBlockHits::HitBlock(uint32_t uid, BFBoardBlock* block, float delay, bool noChain, bool byMatch,
                           BlockColor matchColour) {
  if (block == nullptr || m_Context.ListPool == nullptr || block->HasOverlay() || !block->IsGimmick()) return false;
  // Tested before the HP, so an immune gimmick takes a non-match hit whatever its GimmickHP is. A
  // heart ring box still counts down here, although it loses no HP.
  if (!byMatch && block->IsImmune()) {
    TickHeartRingBox(block, delay);
    return true;
  }
  // A gimmick already at zero but not yet removed refuses further hits, so its row below cannot
  // run its ending twice.
  if (block->GimmickHP <= 0) return false;

  // The two endings of most rows.
  auto hitEvent = [&](BFBoardBlock* shown) {
    // The event shows the block passed in, which is the parent for multi-cell kinds, while the
    // tick below applies to the cell that was actually hit.
    EmitGimmickHits(shown, delay, 1);
    TickHeartRingBox(block, delay);
    return true;
  };
  auto absorbed = [&] {
    TickHeartRingBox(block, delay);
    return true;
  };
  // Taken from the pool on the first call of parts() and reused after that, so rows for
  // single-cell kinds take no list.
  BFBoardBlockList* partList = nullptr;
  auto parts = [&]() -> BFBoardBlockList& {
    if (partList == nullptr) partList = &m_Context.ListPool->TakeBlockList();
    return *partList;
  };

  switch (block->Kind) {
    case BlockKind::G_Frog:
      m_Processor.FrogHit(block, delay, 1);
      return absorbed();

    case BlockKind::G_CookieBox2x2: {
      if (!block->CanBeHit()) return absorbed();
      BFBoardBlock* parent = m_Context.ParentOf(block);
      m_Context.CollectParts(parent, parts());
      // All parts lose the point together, which keeps their HP equal: the test before the switch
      // reads the cell that was hit, the one below reads the parent.
      for (BFBoardBlock* p : parts()) p->AddGimmickHp(-1);
      if (parent->GimmickHP <= 0)
        for (BFBoardBlock* p : parts()) p->IsHeld = true;
      EmitGimmickHits(parent, delay, 1);
      m_Processor.Missions().CollectCookieBoxMission(parent, delay);
      TickHeartRingBox(block, delay);
      return true;
    }

    case BlockKind::G_IceBrickBox2x2: {
      BFBoardBlock* parent = m_Context.ParentOf(block);
      // The parent's HitCount sets the limit here, not GimmickHP, which this row leaves alone.
      // EmitGimmickHits raises the count on the parent, so hits pass while it is 0, 1 or 2 and are
      // absorbed from 3 on.
      if (!block->CanBeHit() || parent->HitCount > 2) return absorbed();
      m_Context.CollectParts(parent, parts());
      for (BFBoardBlock* p : parts()) p->IsHeld = true;
      return hitEvent(parent);
    }

    case BlockKind::G_RabbitCandyBox:
      // Loses HP without a GimmickHitEvent or a raised HitCount, since this row ends in absorbed()
      // rather than hitEvent().
      if (block->CanBeHit()) {
        block->AddGimmickHp(-1);
        if (block->GimmickHP <= 0) block->IsHeld = true;
      }
      return absorbed();

    case BlockKind::G_BigCandy2x2: {
      BFBoardBlock* parent = m_Context.ParentOf(block);
      // Only a hit with a play colour counts, and a refusal returns false, which keeps the candy
      // off the caller's destroy list.
      if (!BFBoardBlock::IsPlayColor(matchColour) || block->IsHeld || parent->IsCandyComplete()) return false;
      // False for a colour it does not add, in which case the hit is absorbed with no change.
      // Otherwise the parent's mask in Value02 is copied to all parts so that they agree.
      if (parent->AddCandyColor(BFBoardBlock::CandyColorBit(matchColour))) {
        m_Context.CollectParts(parent, parts());
        for (BFBoardBlock* p : parts()) p->SetCandyColors(parent->Value02);
        if (parent->IsCandyComplete()) {
          for (BFBoardBlock* p : parts()) p->IsHeld = true;
          // Queued once: the parts are now held and the colours complete, and either of these
          // makes the test at the top of the row refuse later hits.
          m_Context.Queues.BigCandies.push_back(parent);
        }
      }
      return absorbed();
    }

    case BlockKind::G_Harp:
      // The harp loses no HP here. Each hit collects for the mission until that is complete, and
      // later hits are absorbed without an event.
      if (!block->CanBeHit() || m_Processor.Missions().IsBlockMissionComplete(block->Color, block->Kind))
        return absorbed();
      m_Processor.Missions().CollectMission(block, delay);
      return hitEvent(block);

    case BlockKind::G_Cuckoo:
      if (!block->CanBeHit()) return absorbed();
      block->AddGimmickHp(-1);
      // Stores the number of moves used at the time of the hit, or 0 when there is no play state.
      block->SetCounter(m_Context.PlayState != nullptr ? m_Context.PlayState->MovesUsed : 0);
      block->IsHeld = true;
      return hitEvent(block);

    case BlockKind::G_Mirror:
      if (!block->CanBeHit()) return absorbed();
      block->AddGimmickHp(-1);
      // TurnMirror later reads this colour from Value01 to decide what the mirror becomes. It is
      // stored only when a match takes the last point; a blast leaves the value as it was.
      if (block->GimmickHP <= 0 && byMatch) block->SetCounter(static_cast<int32_t>(matchColour));
      // Held after each hit, even with HP left, so the neighbour searches pass over it until the
      // flag is cleared.
      block->IsHeld = true;
      return hitEvent(block);

    case BlockKind::G_Sweater:
      if (!block->CanBeHit()) return absorbed();
      block->AddGimmickHp(-1);
      block->IsHeld = true;
      // Queued on each hit that gets through, unlike the carpet bundle below, which is queued only
      // with its last point.
      m_Context.Queues.Sweaters.push_back(m_Context.Snap(block, delay));
      return hitEvent(block);

    case BlockKind::G_CarpetBundle:
      if (!block->CanBeHit()) return absorbed();
      block->AddGimmickHp(-1);
      block->IsHeld = true;
      if (block->GimmickHP <= 0) m_Context.Queues.CarpetBundles.push_back(m_Context.Snap(block, delay));
      return hitEvent(block);

    case BlockKind::G_Ruler:
      if (!block->CanBeHit()) return absorbed();
      // No HP is taken in this row: the ruler is held and its snapshot queued for a later step.
      block->IsHeld = true;
      m_Context.Queues.Rulers.push_back(m_Context.Snap(block, delay));
      return hitEvent(block);

    case BlockKind::G_Light3x3: {
      if (!block->CanBeHit()) return absorbed();
      BFBoardBlock* parent = m_Context.ParentOf(block);
      // The colour matters only for a match. A blast or a destroyed neighbour comes with byMatch
      // false and hits the light whatever its colour.
      if (byMatch && matchColour != BFBoardUtil::IndexToColor(parent->Value01)) return false;
      // One source can reach several of the nine cells but counts once: if the same uid touches
      // three cells, HP goes from 3 to 2, not to 0. A uid of 0 is exempt, so each such hit counts.
      if (uid != 0 && parent->HasHitSource(uid)) return absorbed();
      m_Context.CollectParts(parent, parts());
      for (BFBoardBlock* p : parts()) p->AddGimmickHp(-1);
      if (parent->GimmickHP <= 0)
        for (BFBoardBlock* p : parts()) p->IsHeld = true;
      parent->AddHitSource(uid);
      return hitEvent(parent);
    }

    case BlockKind::G_Flowerpot:
      if (!block->CanBeHit()) return absorbed();
      block->AddGimmickHp(-1);
      if (block->GimmickHP <= 0) {
        block->IsHeld = true;
        // In the finish time the pot still breaks and shows its hit, but nothing is queued for it.
        if (!m_Context.IsFinishTime()) m_Context.Queues.Flowerpots.push_back(m_Context.Snap(block, delay));
      }
      return hitEvent(block);

    case BlockKind::G_Gargoyle:
    case BlockKind::G_Pig:
      // Refused rather than absorbed, so a match next to them does not list them for destruction;
      // other hits take the default row.
      if (byMatch) return false;
      [[fallthrough]];
    default:
      if (!block->CanBeHit()) return absorbed();
      block->AddGimmickHp(-1);
      // HP is already 0 and the block held before its effect runs, so a chain that comes back to
      // it finds it spent. With noChain the gimmick still breaks but sets nothing off.
      if (block->GimmickHP <= 0) {
        block->IsHeld = true;
        if (!noChain) {
          BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
          TriggerGimmick(block, delay, false, specials);
          m_Processor.ExecuteSpecialList(specials);
        }
      }
      return hitEvent(block);
  }
}

// Callers lower GimmickHP before calling, because the queues at the end are filled only when it
// has reached zero.
void BFBlockHits::EmitGimmickHits(BFBoardBlock* block, float delay, int32_t count) {
  if (block == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    block->AddHitCount();
    // There may be no event to fill when nothing is being shown; the hit count and the queues
    // change all the same.
    if (auto* e = m_Context.NewEvent<GimmickHitEvent>(delay)) {
      e->Set(m_Context.Snap(block, delay));
      m_Context.Submit(e);
    }
  }
  if (block->Kind == BlockKind::G_LinkBrick && block->GimmickHP <= 0)
    m_Context.Queues.LinkBricks.push_back(m_Context.Snap(block, delay));
  if (block->Kind == BlockKind::G_Mushroom && block->GimmickHP <= 0) m_Context.Queues.Mushrooms.push_back(block);
}

// Called at the end of most rows and does nothing for other kinds. Value01 goes down by one per
// hit, for example 2, 1, 0, and stays at zero without further events.
void BFBlockHits::TickHeartRingBox(BFBoardBlock* block, float delay) {
  if (block == nullptr || block->Kind != BlockKind::G_HeartRingBox || block->Value01 <= 0) return;
  block->SetCounter(block->Value01 - 1);
  if (auto* e = m_Context.NewEvent<GimmickHeartRingBoxDecValueEvent>(delay)) {
    e->Set(m_Context.Snap(block, delay));
    m_Context.Submit(e);
  }
}

// True if the kind has an effect of its own. Follow-up blasts are gathered in specials instead of
// being run here; the caller has to pass them to ExecuteSpecialList, as HitBlock does.
bool BFBlockHits::TriggerGimmick(BFBoardBlock* block, float delay, bool zeroDelay, BFBlockEventList& specials) {
  if (block == nullptr) return false;
  switch (block->Kind) {
    case BlockKind::G_RainbowBomb:
    case BlockKind::G_RainbowBombMatch:
      block->IsHeld = true;
      m_Processor.RainbowBombSweep(block, delay, zeroDelay, specials);
      return true;
    case BlockKind::G_Clock: {
      block->IsHeld = true;
      const int32_t moves = block->Value01;
      // Moves are granted outside the event, so they count even when no view takes the record.
      if (m_Context.PlayState != nullptr) m_Context.PlayState->AddMoves(moves);
      if (auto* e = m_Context.NewEvent<GimmickClockEvent>(delay)) {
        e->Set(m_Context.Snap(block, delay), moves);
        m_Context.Submit(e);
      }
      return true;
    }
    case BlockKind::G_Oven: {
      // Stays -1 when the mission did not take the oven, and the event carries that value to the
      // view.
      int32_t index = -1;
      if (m_Processor.Missions().CollectBlockMission(block))
        index = m_Processor.Missions().MissionIndexOf(block->Color, block->Kind);
      if (auto* e = m_Context.NewEvent<GimmickMissionOvenEvent>(delay)) {
        e->Set(m_Context.Snap(block, delay), index);
        m_Context.Submit(e);
      }
      return true;
    }
    case BlockKind::G_WingBomb:
    case BlockKind::G_StripeBomb:
    case BlockKind::G_BigBomb:
    case BlockKind::G_DiamondBomb:
      block->IsHeld = true;
      m_Processor.BlastGimmickBomb(m_Context.Snap(block, delay), specials);
      return true;
    default:
      return false;
  }
}

// Handles only what the destroyed block does to its neighbours; removal is left to FinishDestroy.
// Unless forced, gimmicks and covered blocks return at once. That keeps the wave short, as those
// are the blocks HitSides puts on its destroy lists.
void BFBlockHits::DestroyBlock(BFBoardBlock* block, float delay, bool quiet, bool force) {
  if (block == nullptr) return;
  if (!force && (!block->IsMovable() || block->IsGimmick() || block->HasOverlay())) return;
  // Nearly every block ends here: with the hits out of line this test saves no registers.
  if (!HasSideHitTarget(block->Position)) return;
  HitSides(block, delay, quiet);
}

void BFBlockHits::HitSides(BFBoardBlock* block, float delay, bool quiet) {
  if (!quiet) {
    // Each of these calls finishes its own destroy list before the next looks around, so a cover
    // removed by one is already gone for those that follow.
    HitCementNeighbours(block, delay, false);
    HitHardPropNeighbours(block, delay, false);
  }
  // An area effect only stirs the chocolate next to the blocks it destroys.
  HitGimmickNeighbours(block->Uid, block, delay, quiet, false);
}

void BFBlockHits::HitCementNeighbours(BFBoardBlock* block, float delay, bool) {
  if (block == nullptr || m_Context.ListPool == nullptr) return;
  BFBoardBlockList* hit = nullptr;
  for (BoardCoord d : kNeighbours) {
    BFBoardBlock* n = m_Context.OpenBlockAt(BoardCoord::Add(block->Position, d));
    if (n == nullptr || !n->HasPropExt() || n->IsHeld || !n->HasCement()) continue;
    if (HitPropExt(n, delay, true)) AppendHit(hit, n);
  }
  // Destroyed only after the loop, so all four neighbours are tested before any of them is
  // removed. Cement with HP left is listed too, and RemovePropExt leaves it in place.
  DestroyList(hit, delay, false, false);
}

void BFBlockHits::HitHardPropNeighbours(BFBoardBlock* block, float delay, bool strict) {
  if (block == nullptr || m_Context.ListPool == nullptr) return;
  const BlockColor colour = block->GetMatchColor();
  BFBoardBlockList* hit = nullptr;
  for (BoardCoord d : kNeighbours) {
    BFBoardBlock* n = m_Context.OpenBlockAt(BoardCoord::Add(block->Position, d));
    if (n == nullptr || !n->HasProp()) continue;
    // With strict set, a colour box reacts only to its own colour, kept in Value03Init. HitSides
    // passes false, so there a block of any colour opens it.
    if (n->Prop == BlockPropKind::ColorBox && strict && BFBoardBlock::IsPlayColor(colour) &&
        static_cast<BlockColor>(n->Value03Init) != colour)
      continue;
    if (n->IsHeld || !n->HasHardProp()) continue;
    if (HitProp(n, delay)) AppendHit(hit, n);
  }
  DestroyList(hit, delay, false, false);
}

// The block's colour is passed on even when byMatch is false: BigCandy2x2 fills up from it, while
// Light3x3 and Mirror look at it only for a match.
void BFBlockHits::HitGimmickNeighbours(uint32_t uid, BFBoardBlock* block, float delay, bool chocolateOnly,
                                       bool byMatch) {
  if (block == nullptr || m_Context.ListPool == nullptr) return;
  const BlockColor colour = block->GetMatchColor();
  BFBoardBlockList* hit = nullptr;
  for (BoardCoord d : kNeighbours) {
    BFBoardBlock* n = m_Context.OpenBlockAt(BoardCoord::Add(block->Position, d));
    if (n == nullptr || !n->IsGimmick() || n->IsHeld) continue;
    if (chocolateOnly && n->Kind != BlockKind::G_Chocolate) continue;
    if (!n->CanReceiveHit(byMatch ? 1 : 0)) continue;
    if (HitBlock(uid, n, delay, false, byMatch, colour)) AppendHit(hit, n);
  }
  DestroyList(hit, delay, false, false);
}

void BFBlockHits::AppendHit(BFBoardBlockList*& list, BFBoardBlock* block) {
  // Most blocks have nothing around them to hit: a list is taken only for the first that reacts.
  if (list == nullptr) list = &m_Context.ListPool->TakeBlockList();
  list->push_back(block);
}

void BFBlockHits::DestroyList(const BFBoardBlockList* blocks, float delay, bool quiet, bool merged) {
  if (blocks == nullptr || blocks->empty() || m_Context.ListPool == nullptr) return;
  auto* record = m_Context.NewEvent<BlockDestroyListEvent>(delay);
  // Submitted before it is filled, so that it stands ahead of the events raised by neighbours that
  // react during the loop. Its contents are set once all blocks are done.
  m_Context.Submit(record);
  // Without a record to carry them (no view, or the view skipping) the snapshots would only be
  // made and dropped: the rules never read them.
  if (record == nullptr) {
    for (BFBoardBlock* block : *blocks) DestroyUnshown(block, delay, quiet, merged);
    return;
  }
  BFBlockEventList& shown = m_Context.ListPool->TakeEventList();
  for (BFBoardBlock* block : *blocks) {
    if (block == nullptr || block->GetMatchColor() == BlockColor::Empty) continue;
    // The order matters: neighbours react first, then the snapshot is taken, and only then does
    // FinishDestroy strip covers or change the kind, which would otherwise show in the snapshot.
    DestroyBlock(block, delay, quiet, false);
    BFBlockEvent* e = m_Context.Snap(block, 0.0f);
    e->SetMerged(merged);
    shown.push_back(e);
    FinishDestroy(block, delay, merged);
  }
  record->Set(shown, false);
}

// Makes the same rule calls in the same order as the loop in DestroyList, without the snapshot.
// The two must stay in step, or a skipped view would lead to a different board.
void BFBlockHits::DestroyUnshown(BFBoardBlock* block, float delay, bool quiet, bool merged) {
  if (block == nullptr || block->GetMatchColor() == BlockColor::Empty) return;
  DestroyBlock(block, delay, quiet, false);
  FinishDestroy(block, delay, merged);
}

void BFBlockHits::DestroySingle(BFBoardBlock* block, float delay, bool quiet) {
  if (block == nullptr || m_Context.ListPool == nullptr) return;
  // A sweep destroys its cells one by one: while no record would be taken, the list of one and
  // the record asked for are skipped.
  if (!m_Context.TakesRecords()) {
    DestroyUnshown(block, delay, quiet, false);
    return;
  }
  BFBoardBlockList& one = m_Context.ListPool->TakeBlockList();
  one.push_back(block);
  DestroyList(&one, delay, quiet, false);
}

// Unlike DestroyList it does not call DestroyBlock, so the neighbours are not hit. The snapshot
// still has to come before FinishDestroy.
void BFBlockHits::EmitDestroyEvent(BFBoardBlock* block, float delay, bool listFlag, bool merged) {
  if (block == nullptr || m_Context.ListPool == nullptr) return;
  auto* record = m_Context.NewEvent<BlockDestroyListEvent>(delay);
  m_Context.Submit(record);
  if (record == nullptr) {
    FinishDestroy(block, delay, merged);
    return;
  }
  BFBlockEventList& shown = m_Context.ListPool->TakeEventList();
  shown.push_back(m_Context.Snap(block, 0.0f));
  FinishDestroy(block, delay, merged);
  record->Set(shown, listFlag);
}

void BFBlockHits::FinishDestroy(BFBoardBlock* block, float delay, bool merged) {
  if (block == nullptr) return;
  // The second explosion of a candy bomb only marks the block for removal: its missions, colour
  // count and score were taken the first time, when OnBlockDestroyed changed its kind.
  if (block->Kind == BlockKind::CandyBombExt) {
    if (m_Context.Board != nullptr) m_Context.Board->MarkBlock(block);
    return;
  }
  OnBlockDestroyed(block, delay, merged, -1, -1);
}

// Works from the outside in and normally removes one layer per call: a cover that is still there,
// or has just been removed, ends it with true and leaves the block beneath. Gimmicks with HP left
// return false and stay.
bool BFBlockHits::OnBlockDestroyed(BFBoardBlock* block, float delay, bool merged, int32_t collectX, int32_t collectY) {
  if (block == nullptr || block->Kind == BlockKind::CandyBombExt) return false;
  if (RemovePropExt(block, delay) || RemoveProp(block, delay)) return true;

  if (block->IsCounterGimmick()) {
    // Counter gimmicks leave the board in the resolution step, not here.
    if (block->Kind == BlockKind::G_LineDecreaserMatch && block->GimmickHP <= 0) {
      m_Processor.CellLayers().HitCellLayersInline(block, delay, false);
      m_Processor.Missions().CollectMission(block, delay);
    }
    return false;
  }

  if (block->IsGimmick()) {
    if (block->GimmickHP > 0) return false;
    if (block->Kind == BlockKind::G_Light3x3) {
      BFBoardBlock* parent = m_Context.ParentOf(block);
      // Takes the whole light off the board through its parent, whichever cell was listed. The hit
      // cell then goes on through the common gimmick steps below.
      if (m_Context.Board != nullptr) m_Context.Board->RemoveLight3x3(parent);
      m_Processor.Missions().CollectLight3x3Mission(parent, delay);
    } else if (block->Kind == BlockKind::G_Mirror && TurnMirror(block, delay)) {
      return true;
    }
    m_Processor.CellLayers().HitCellLayersInline(block, delay, false);
    m_Processor.Missions().CollectMission(block, delay);
  } else {
    m_Processor.CellLayers().HitCellLayersInline(block, delay, false);
    m_Processor.Missions().CollectMission(block, delay);
    // Most boards have no carpet region to fly to.
    if (m_Context.Board != nullptr && m_Context.Board->HasCarpetRegions())
      m_Processor.Missions().FlyToCarpetRegion(block, delay);
    if (m_Context.PlayState != nullptr) {
      BFStagePlayState& play = *m_Context.PlayState;
      // CollectForSkill's own first test, made here: in the finish time and on a stage without
      // skills no destroyed block counts for one.
      if (play.IsSkillEnabled && !play.IsFinishTime)
        m_Processor.Missions().CollectForSkill(block, delay, collectX, collectY);
      // Not tied to the skill test above, so colours are still counted in the finish time.
      play.CountColorCollected(block->Color);
      // Quests count on a field level of a stage that is not a daily one (AddQuestProgress asks
      // again): elsewhere the colour's quest is not even looked up.
      if (play.Difficulty != StageDifficulty::Daily && play.FieldLevel != 0)
        m_Processor.Missions().AddQuestProgress(
            static_cast<BFQuestComplementType>(BFBoardUtil::ColorIndex(block->Color)), 1, block->Position, delay);
    }
    if (!block->HasOverlay()) m_Processor.Missions().AddScore(BFScoreType::DestroyBlock, 1, delay);
  }

  block->IsHeld = true;
  // The first pass only changes the kind and keeps the block on the board; the next FinishDestroy
  // sees CandyBombExt and marks it. A merged bomb skips this and is removed at once.
  if (!merged && block->Kind == BlockKind::CandyBomb) {
    // It goes off a second time in a later step.
    block->Kind = BlockKind::CandyBombExt;
    if (m_Processor.CellLayers().IsJamAtInline(block->Position)) block->SpreadsJam = true;
    return true;
  }
  return MarkDestroyed(block);
}

// Accepts any part, since the list is built from the parent. Needs both the list pool and the
// board, which are used without a test.
bool BFBlockHits::MarkPartsDestroyed(BFBoardBlock* block) {
  BFBoardBlockList& parts = m_Context.ListPool->TakeBlockList();
  m_Context.CollectParts(m_Context.ParentOf(block), parts);
  bool any = false;
  // MarkBlock stands first in the expression on purpose: with any in front, the short circuit
  // would stop marking parts after the first success.
  for (BFBoardBlock* p : parts) any = m_Context.Board->MarkBlock(p) || any;
  return any;
}

// True tells OnBlockDestroyed to stop because the cover took the destruction, whether it has HP
// left or was removed just now.
bool BFBlockHits::RemovePropExt(BFBoardBlock* block, float delay) {
  if (block == nullptr || !block->HasPropExt()) return false;
  if (block->PropExtHP > 0) return true;
  // Collected before PropExt is cleared, while the block still shows which cover it had.
  if (block->HasCement()) m_Processor.Missions().CollectPropExtMission(block, delay);
  block->PropExt = BlockPropExtKind::None;
  block->ClearPropExtHp();
  // This colour stands for a cell that held nothing but the cover, so the block goes with it.
  if (block->Color == BlockColor::OnlyPropExt) MarkDestroyed(block);
  return true;
}

bool BFBlockHits::RemoveProp(BFBoardBlock* block, float delay) {
  if (block == nullptr || !block->HasProp()) return false;
  if (block->PropHP > 0) return true;
  const BlockPropKind prop = block->Prop;
  // The kind is copied first because Prop is cleared below. Freeze is the one cover that counts
  // for no mission here.
  if (prop != BlockPropKind::Freeze) m_Processor.Missions().CollectPropMission(block, delay);
  if (prop == BlockPropKind::ColorBox) block->ClearValue03();
  block->Prop = BlockPropKind::None;
  block->ClearPropHp();
  if (block->Color == BlockColor::OnlyProp) {
    MarkDestroyed(block);
    return true;
  }
  if (IsFreedByProp(block->Kind)) {
    // The freed gimmick dies with its cover.
    block->ClearGimmickHp();
    return false;
  }
  return true;
}

bool BFBlockHits::TurnMirror(BFBoardBlock* block, float delay) {
  if (block == nullptr) return false;
  const auto colour = static_cast<BlockColor>(block->Value01);
  if (!BFBoardBlock::IsPlayColor(colour)) return false;
  // The mission and the first snapshot both need the block while it is still a mirror; Reset and
  // Setup then make it a normal block of the stored colour.
  m_Processor.Missions().CollectMission(block, delay);
  BFBlockEvent* before = m_Context.Snap(block, delay);
  block->Reset();
  block->Setup(colour, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0, 0, 0);
  block->IsHeld = true;
  block->IsTurned = true;
  BFBlockEvent* after = m_Context.Snap(block, delay);
  if (auto* e = m_Context.NewEvent<GimmickMirrorEvent>(delay)) {
    e->Set(before, after, false);
    m_Context.Submit(e);
  } else {
    // The event takes over both snapshots when there is one; otherwise they have to be released
    // here.
    BFBlockEvent::Release(before);
    BFBlockEvent::Release(after);
  }
  return true;
}
