/*
 * Finds the matches on the board and carries them out in two stages. ProcessMatch only gathers: it
 * holds the blocks of a match and fills the lists of matched blocks, specials to make and specials
 * caught. FinishMatches then consumes those lists, destroying blocks, placing the new specials and
 * running the caught ones. Blocks are held in between so that later patterns of the same pass
 * cannot use them again. Refilled blocks take a separate route that holds and destroys nothing
 * itself and only reports the shapes for new colours.
 */
#include "game/rules/resolve/match_scan.h"
#include "game/rules/model/block_rule_util.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/match_pattern.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/resolve_inline.h"

namespace {

// The gimmick kinds that a match treats like ordinary coloured blocks: they pass hits on to their
// neighbours, and their hold is lifted before their own hit even under a hard overlay.
bool IsColourBearingGimmick(BlockKind kind) {
  return kind == BlockKind::G_RainbowBombMatch || kind == BlockKind::G_LineDecreaserMatch ||
         kind == BlockKind::G_Balloon;
}

// Jelly, Freeze, Bubble, ColorBox or Cement: the block keeps its handled mark through the hit.
bool HasHardOverlay(const BFBoardBlock& block) {
  return block.Prop == BlockPropKind::Jelly || block.Prop == BlockPropKind::Freeze ||
         block.Prop == BlockPropKind::Bubble || block.Prop == BlockPropKind::ColorBox || block.HasCement();
}

}  // namespace

BFMatchScan::BFMatchScan(BFResolveContext& context, BFMatchProcessor& processor)
    : m_Context(context), m_Processor(processor) {
  // Clearing a vector keeps its capacity, so ordinary steps refill these lists without allocating.
  m_Matched.reserve(128);
  m_CaughtSpecials.reserve(32);
  m_MatchResults.reserve(32);
  m_RefillShapes.reserve(32);
  m_CandidateCells.reserve(32);
}

void BFMatchScan::ClearMatchLists() {
  // The matched snapshots and the landing snapshots were handed to their records; the caught
  // specials went to their execution. Only a list left over by an interrupted step still owns
  // snapshots nobody else refers to.
  m_Matched.clear();
  BFResolveContext::ReleaseAll(m_CaughtSpecials);
  m_MatchResults.clear();
}

// Drops the shape storage itself, whereas a refill pass only empties the shapes and restarts the
// count.
void BFMatchScan::ClearRefills() {
  m_RefillShapes.clear();
  m_RefillShapeCount = 0;
}

const BFMatchPattern* BFMatchScan::PatternAt(int32_t i) const {
  return m_Context.Scanner != nullptr ? m_Context.Scanner->GetPattern(i) : nullptr;
}

void BFMatchScan::CollectCandidateCells() {
  m_CandidateCells.clear();
  BFBoardModel& board = *m_Context.Board;
  // Both branches scan from cleared turn flags. A scanner bound to this same board does the reset
  // and the collection in one call; otherwise the board is reset separately first.
  if (m_Context.Scanner->GetBoard() == &board) {
    m_Context.Scanner->ResetAndCollectMatchedCells(board.MinX(), board.MaxX(), board.MinY(), board.MaxY(),
                                                   m_CandidateCells);
  } else {
    board.ResetTurnFlags();
    m_Context.Scanner->CollectMatchedCells(board.MinX(), board.MaxX(), board.MinY(), board.MaxY(), m_CandidateCells);
  }
  // The scanner's marks are not the step's. The board was reset just before, and the scan holds
  // the blocks it lists and changes nothing else: freeing those is the whole reset.
  for (BoardCoord cell : m_CandidateCells)
    if (BFBoardBlock* block = m_Context.Board->GetBlock(cell.X, cell.Y)) block->IsHeld = false;
}

bool BFMatchScan::ProcessPendingMatches() {
  if (m_Context.Board == nullptr || m_Context.Scanner == nullptr) return false;
  m_Processor.HoldSwappedGimmickBombs();
  CollectCandidateCells();
  // The collection has reset the turn flags, so the bombs are held again before any pattern is
  // tried.
  m_Processor.HoldSwappedGimmickBombs();

  // The matches of the pass only hold blocks, so what the scan saw still rules placements out.
  m_CandidateShapes.clear();
  // A pattern no candidate may take is passed over whole.
  uint32_t anyShapes = 0;
  for (BoardCoord cell : m_CandidateCells) {
    const BFBoardBlock* block = m_Context.Board->GetBlock(cell.X, cell.Y);
    // One mask per candidate, in the same order as the cells, with bit i standing for pattern i.
    // An empty cell gets 0, which rules out the first 32 patterns.
    m_CandidateShapes.push_back(block != nullptr ? m_Context.Scanner->InPlaceShapesAt(cell, block->GetMatchColor())
                                                 : 0u);
    anyShapes |= m_CandidateShapes.back();
  }
  int32_t matches = 0;
  // The matches only hold blocks (and tell the scanner), so the scan's rows answer for the board.
  m_Context.Scanner->BeginInPlaceMatches();
  // Patterns form the outer loop, so a lower index is tried on the whole board before the next one
  // and has first claim on blocks that both could use.
  for (int32_t i = 0; i < m_Context.Scanner->PatternCount(); ++i) {
    // With anyShapes 5 (binary 101), pattern 1 tests 5 & 2 = 0 and is skipped, while pattern 2
    // tests 5 & 4 = 4 and is tried. The mask has 32 bits and a shift by 32 or more is undefined,
    // so patterns from index 32 on skip this filter.
    if (i < 32 && (anyShapes & (1u << i)) == 0) continue;
    const BFMatchPattern* pattern = PatternAt(i);
    if (pattern == nullptr) continue;
    for (size_t c = 0; c < m_CandidateCells.size(); ++c) {
      if (i < 32 && (m_CandidateShapes[c] & (1u << i)) == 0) continue;
      const BoardCoord cell = m_CandidateCells[c];
      const BFBoardBlock* block = m_Context.Board->GetBlock(cell.X, cell.Y);
      // Asked afresh for each pattern, because an earlier match of this pass may have held the
      // block since the scan.
      if (block == nullptr || !block->CanMatch()) continue;
      const BlockColor colour = block->GetMatchColor();
      const MatchOffsetList* offsets = m_Context.Scanner->InPlaceMatchAt(i, cell, *block);
      if (offsets == nullptr) continue;
      // No swap led to this match, so both swap cells are None; the last argument lets the match
      // count towards the combo.
      ProcessMatch(*offsets, cell, BoardCoord::None(), BoardCoord::None(), colour,
                   pattern->GetResultDescriptor(cell, colour), true);
      ++matches;
    }
  }
  m_Context.Scanner->EndInPlaceMatches();

  // Called before the test below so that the bombs get their turn even when no pattern matched;
  // either result is enough to finish the step.
  const bool triggered = m_Processor.TriggerSwappedGimmickBombs();
  if (matches == 0 && !triggered) return false;
  FinishMatches();
  m_Processor.ExecuteMergedSpecials();
  return true;
}

// Records the match without destroying anything. The offsets are relative to the origin and leave
// it out, since it is added first: origin (3,4) with offsets (1,0) and (2,0) gives the cells
// (3,4), (4,4) and (5,4).
void BFMatchScan::ProcessMatch(const std::vector<BoardCoord>& offsets, BoardCoord origin, BoardCoord a, BoardCoord b,
                               BlockColor colour, const std::optional<BlockDescriptor>& descriptor, bool countCombo) {
  if (m_Context.Board == nullptr || m_Context.Scanner == nullptr || m_Context.ListPool == nullptr) return;
  BFBoardBlock* originBlock = m_Context.Board->GetBlock(origin.X, origin.Y);
  if (originBlock == nullptr) return;

  BFBoardBlockList& matched = m_Context.ListPool->TakeBlockList();
  matched.push_back(originBlock);
  for (BoardCoord o : offsets) {
    const BoardCoord p = BoardCoord::Add(origin, o);
    if (BFBoardBlock* block = m_Context.Board->GetBlock(p.X, p.Y)) matched.push_back(block);
  }

  // Picked before the crossing lines join, so the list handed over holds only the cells of the
  // pattern itself.
  BFBoardBlock* landing = m_Context.Scanner->PickSpecialBlock(a, b, &matched);

  // A match that starts on a Joker takes the colour of its first other block, which the line
  // search below needs. If all blocks are Jokers the colour stays Joker.
  if (colour == BlockColor::Joker)
    for (const BFBoardBlock* block : matched)
      if (block->GetMatchColor() != BlockColor::Joker) {
        colour = block->GetMatchColor();
        break;
      }

  // Crossing lines of the same colour join the match.
  BFBoardBlockList& scratch = m_Context.ListPool->TakeBlockList();
  m_Context.Scanner->CollectLineBlocks(offsets, origin, matched, scratch, colour);

  std::optional<BlockDescriptor> made = descriptor;
  // A special needs both a landing block and a descriptor; without either, the match only
  // destroys.
  const bool specialMade = landing != nullptr && descriptor.has_value();
  if (specialMade) {
    BFBlockEvent* shown = m_Context.Snap(landing, 0.0f);
    if (made->Color == BlockColor::Joker) {
      // Red remains only when the whole match consists of Jokers.
      BlockColor c = BlockColor::Red;
      for (const BFBoardBlock* block : matched)
        if (block->GetMatchColor() != BlockColor::Joker) {
          c = block->GetMatchColor();
          break;
        }
      made->SetColor(c);
    }
    shown->SetKind(made->Kind);
    // The uid ties the result to the landing block; the destroy pass uses it to tell this block
    // from the others of the match.
    made->SetUid(landing->Uid);
    // The cells go straight into the result: a list of its own would be one more allocation.
    MatchResult result;
    result.Set(shown, *made, {});
    result.Cells.reserve(matched.size());
    for (const BFBoardBlock* block : matched) result.Cells.push_back(block->Position);
    m_MatchResults.push_back(std::move(result));
  }

  bool onJam = false;
  // Without records no snapshots are made for display, but the entries in m_Matched are still
  // needed, as the destroy pass works from them.
  const bool shown = m_Context.TakesRecords();
  for (BFBoardBlock* block : matched) {
    // The snapshot is taken now because the block is destroyed before the caught specials run.
    if (block->IsPlainSpecial()) m_CaughtSpecials.push_back(m_Context.Snap(block, 0.0f));
    // A Joker may take part in several matches of the step.
    if (block->GetMatchColor() != BlockColor::Joker) {
      block->IsHeld = true;
      // The scanner answers from its own rows during the pass, so it must hear of every hold or it
      // would offer the block to a later pattern.
      m_Context.Scanner->NoteHeld(block->Position);
    }
    BFBlockEvent* event = shown ? m_Context.Snap(block, 0.0f) : nullptr;
    // The first plain coloured block carries the combo and switches the flag off, so a match
    // counts once at most. A match made up only of Jokers, gimmicks and blocks under overlays
    // counts none.
    if (countCombo && block->GetMatchColor() != BlockColor::Joker && !block->HasOverlay() && !block->IsGimmick()) {
      CountCombo(event);
      countCombo = false;
    }
    if (event != nullptr) {
      if (specialMade) event->SetMatchOrigin(true);
      event->SetHitterUid(originBlock->Uid);
      if (made.has_value()) event->SetDescriptor(made);
    }
    // The colour is stored as it is now, so the destroy pass can notice a Joker that has since
    // gone from this cell.
    m_Matched.push_back({block->Position, block->Color, originBlock->Uid, event});
    onJam = onJam || m_Processor.CellLayers().IsJamAtInline(block->Position);
  }

  // One jam cell is enough for the whole match: with three cells and jam under the last, all three
  // get the call. That is why the spreading waits until every cell has been checked.
  if (onJam)
    for (const BFBoardBlock* block : matched) m_Processor.CellLayers().SpreadJam(block->Position, 0.0f);
}

void BFMatchScan::CountCombo(BFBlockEvent* event) {
  if (m_Context.PlayState == nullptr) return;
  m_Context.PlayState->IncCombo();
  // Read after the increment, so the score and the number shown include this match.
  const int32_t combo = m_Context.PlayState->ComboCount;
  // Straight to the calculator: a combo shows no grade-point record of its own.
  if (m_Context.Score != nullptr) m_Context.Score->AddScore(BFScoreType::Combo, combo);
  if (event != nullptr) event->SetComboCount(combo);
}

// The order matters. The destroy pass must be done before the landing blocks are set up as
// specials, and these must exist and be held before the caught specials start their blasts. Link
// bricks are drained twice: first those queued by the match's own hits, then those queued by the
// specials.
void BFMatchScan::FinishMatches() {
  DestroyMatchedBlocks();
  CreateSpecialBlocks();
  m_Processor.ChainLinkBricks();
  m_Processor.ExecuteSpecialList(m_CaughtSpecials);
  m_Processor.ChainLinkBricks();
  ClearMatchLists();
}

const MatchResult* BFMatchScan::FindMatchResult(uint32_t uid) const {
  for (const MatchResult& r : m_MatchResults)
    if (r.Descriptor.Uid == uid) return &r;
  return nullptr;
}

// Side hits come only from a movable block without an overlay that is no gimmick or a
// colour-bearing one. Any other matched block leaves its neighbours alone.
void BFMatchScan::HitMatchedNeighbours(uint32_t uid, BFBoardBlock* block, float delay) {
  if (block == nullptr || !block->IsMovable() || block->HasOverlay()) return;
  if (block->IsGimmick() && !IsColourBearingGimmick(block->Kind)) return;
  // Nearly every block ends here: with the hits out of line this test saves no registers.
  if (!m_Processor.Hits().HasSideHitTarget(block->Position)) return;
  HitMatchedSides(uid, block, delay);
}

// Relies on the checks of HitMatchedNeighbours, its caller, and repeats none of them, not even the
// null test.
void BFMatchScan::HitMatchedSides(uint32_t uid, BFBoardBlock* block, float delay) {
  m_Processor.Hits().HitCementNeighbours(block, delay, true);
  m_Processor.Hits().HitHardPropNeighbours(block, delay, true);
  m_Processor.Hits().HitGimmickNeighbours(uid, block, delay, false, true);
}

void BFMatchScan::DestroyMatchedBlocks() {
  if (m_Matched.empty() || m_Context.Board == nullptr || m_Context.ListPool == nullptr) return;
  // Queued first so that it plays before the side hits; its list is set at the end.
  auto* record = m_Context.NewEvent<MatchedBlockDestroyListEvent>(0.0f);
  m_Context.Submit(record);
  BFBlockEventList* events = record != nullptr ? &m_Context.ListPool->TakeEventList() : nullptr;
  // By index and by value: the hits below may add to the list, and what they add is not this
  // pass's (it is dropped with the list).
  const size_t count = m_Matched.size();
  for (size_t i = 0; i < count; ++i) {
    const MatchedBlock entry = m_Matched[i];
    BFBlockEvent* event = entry.Shown;
    if (event != nullptr) {
      if (events != nullptr) {
        events->push_back(event);
      } else {
        // With no record nobody would take the snapshot over, so it is released here, and the null
        // keeps the code below from touching it.
        BFBlockEvent::Release(event);
        event = nullptr;
      }
    }
    BFBoardBlock* block = m_Context.Board->GetBlock(entry.Position.X, entry.Position.Y);
    if (block == nullptr) continue;
    // A Joker shared with an earlier match of the step is already gone.
    if (entry.Color == BlockColor::Joker && block->Color != BlockColor::Joker) {
      if (event != nullptr) event->SetSkipDestroy(true);
      continue;
    }
    // The neighbours come first because the block's own hit can change or remove it, and the
    // checks for side hits need it as it was matched.
    HitMatchedNeighbours(entry.HitterUid, block, 0.0f);
    // A held block counts as already handled in this step, so the hold set by the match has to go
    // before the block can take its own hit.
    if (IsColourBearingGimmick(block->Kind) || !HasHardOverlay(*block)) block->IsHeld = false;
    m_Processor.Hits().HitOrDestroyInline(entry.HitterUid, block, 0.0f, false);
    // Found only for a landing block, whose snapshot is told to turn into the special instead of
    // just vanishing.
    if (const MatchResult* result = FindMatchResult(block->Uid)) {
      if (event != nullptr) {
        event->SetBecomesSpecial(true);
        event->SetDescriptor(result->Descriptor);
      }
      m_Processor.Hits().FinishDestroy(block, 0.0f, block->Kind == BlockKind::CandyBomb);
    } else {
      m_Processor.Hits().FinishDestroy(block, 0.0f, false);
      // The snapshot dates from before the hit, so the hit points that are left are copied in
      // afterwards.
      if (event != nullptr) event->SetHps(block->GimmickHP, block->PropHP, block->PropExtHP);
    }
  }
  // The event list exists exactly when the record does, so this one test covers both.
  if (record != nullptr) record->Set(*events);
  // The record took the snapshots over.
  m_Matched.clear();
}

// The block on the landing cell is set up again in place with the fields of the descriptor. Each
// special placed brings one quest count and two scores, one for its kind and one for the making,
// so two specials in a step give four score calls.
void BFMatchScan::CreateSpecialBlocks() {
  if (m_MatchResults.empty() || m_Context.Board == nullptr) return;
  auto* record = m_Context.NewEvent<MakeSpecialBlockEvent>(0.0f);
  for (MatchResult& result : m_MatchResults) {
    if (result.Event == nullptr) continue;
    BFBoardBlock* block = m_Context.Board->GetBlock(result.Event->Position.X, result.Event->Position.Y);
    if (block == nullptr) continue;
    const BlockDescriptor& d = result.Descriptor;
    block->ClearSwapped();
    block->Setup(d.Color, d.Kind, d.Prop, d.PropExt, d.GimmickHP, d.PropHP, d.PropExtHP, d.Value01, d.Value02,
                 d.Value03);
    if (m_Context.PlayState != nullptr) m_Context.PlayState->CountSpecialMade(d.Kind);
    m_Processor.Missions().AddQuestProgress(BFBoardUtil::QuestTypeForSpecial(d.Kind), 1, block->Position, 0.0f);
    m_Processor.Missions().AddScore(BFScoreCalculator::SpecialTypeCode(d.Kind), 1, 0.0f);
    m_Processor.Missions().AddScore(BFScoreType::ContinuousMakeSpecialBlock, 1, 0.0f);
    // Held again so that the caught specials, which run next, do not set off or destroy the new
    // one in the same step.
    block->IsHeld = true;
    if (record != nullptr) {
      record->Results.push_back(result);
    } else {
      BFBlockEvent::Release(result.Event);
    }
    // The snapshot now belongs to the record's copy or has been released; the null keeps this list
    // from referring to it any longer.
    result.Event = nullptr;
  }
  m_Context.Submit(record);
}

bool BFMatchScan::ReportRefillMatches() {
  if (m_Context.Board == nullptr || m_Context.Scanner == nullptr) return true;
  m_Context.Board->ResetTurnFlags();
  m_CandidateCells.clear();
  m_Context.Scanner->CollectRefilledMatchedCells(m_Context.Board->MinX(), m_Context.Board->MaxX(),
                                                 m_Context.Board->MinY(), m_Context.Board->MaxY(), m_CandidateCells);
  // The collection leaves marks on blocks, which must be gone before the patterns are tested.
  m_Context.Board->ResetTurnFlags();

  // Emptied but kept, so their storage is reused and the count tells how many are in use. After a
  // pass with five shapes, one with two leaves three empty shapes at the end of the list passed
  // on.
  for (MatchShapeCells& shape : m_RefillShapes) shape.Clear();
  m_RefillShapeCount = 0;
  for (int32_t i = 0; i < m_Context.Scanner->PatternCount(); ++i) {
    const BFMatchPattern* pattern = PatternAt(i);
    if (pattern == nullptr) continue;
    for (BoardCoord cell : m_CandidateCells) {
      const BFBoardBlock* block = m_Context.Board->GetBlock(cell.X, cell.Y);
      // Only the anchor cell has to hold a coloured new block that fell at least one step; the
      // other cells of the shape are not tested for that.
      if (block == nullptr || !block->IsNewBlock || !block->IsColorMatchKind() || block->FallStepCount() < 1) continue;
      // No block is held between patterns here, so a cell may turn up in several reported shapes.
      const MatchOffsetList* offsets = pattern->MatchAt(block->HasSpiderWeb(), cell, block->GetMatchColor());
      if (offsets == nullptr) continue;
      if (m_RefillShapeCount >= static_cast<int32_t>(m_RefillShapes.size())) m_RefillShapes.emplace_back();
      MatchShapeCells& shape = m_RefillShapes[static_cast<size_t>(m_RefillShapeCount++)];
      shape.Shape = pattern->GetShape();
      shape.Add(cell);
      for (BoardCoord o : *offsets) shape.Add(BoardCoord::Add(cell, o));
    }
  }

  if (m_RefillShapeCount > 0) {
    m_Context.Board->ResetTurnFlags();
    m_Processor.RerollMatchedNewBlocks(m_RefillShapes);
  }
  // Also clears marks left by the re-roll, so the next step starts with free blocks.
  m_Context.Board->ResetTurnFlags();
  return true;
}
