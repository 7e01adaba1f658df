/*
 * Runs the passes that act between moves and clears the rows of a finished round. The balloon
 * passes first check that balloons are still wanted, then look upwards from each balloon: with
 * nothing usable above it floats away, otherwise it may swap places with the block above. Overlays
 * and fixed gimmicks lose their HP through the processor's hit calls, and DestroySingle then
 * finishes the block. Changes are reported to the record sink, and each pass returns whether it
 * did anything, so a caller can tell a still board from a changed one.
 */
#include "game/rules/resolve/end_turn_gimmicks.h"

#include "game/core/random.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/model/step_down_system.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/rules/resolve/gimmick_match_processor.h"

#include <algorithm>

namespace {

template <class T>
void SubmitSnapshot(IBFBoardRecordSink& director, const BFBoardBlock* block) {
  // Asked before anything is built, so a sink that takes no records costs neither a record nor a
  // snapshot.
  if (!director.TakesRecords()) return;
  T* record = director.CreateEvent<T>();
  if (record == nullptr) return;
  record->SetDelay(0.0f);
  record->Set(BFBlockEvent::Create(block, 0.0f));
  director.SubmitEvent(record);
}

// Any record of the kind on the whole grid: most boards have none of a given gimmick, and this
// look over the records is cheaper than the window scan it spares.
bool AnyBlockOfKind(const BFBoardModel& board, BlockKind kind) {
  return std::any_of(board.Blocks().begin(), board.Blocks().end(),
                     [kind](const BFBoardBlock* b) { return b != nullptr && b->Kind == kind; });
}

// The model's fixed kinds include the frog and its goal; a round's clearing never hits them.
bool IsClearedGimmick(BlockKind kind) {
  return BFBoardBlock::IsFixedGimmickKind(kind) && kind != BlockKind::G_Frog && kind != BlockKind::G_FrogGoal;
}

}  // namespace

// Needs a positive balloon count for the board, at least one generator and a balloon mission that
// still lacks some. Once the mission is met, PopBalloons and MoveBalloons both leave the board as
// it is.
bool BFEndTurnGimmicks::BalloonsAllowed() const {
  if (m_Board.CheckBalloonInBoardCount() <= 0 || m_Board.BalloonGeneratorCount() == 0) return false;
  return m_PlayState.GetMissionRemainFor(BlockColor::Gimmick, BlockKind::G_Balloon, BlockPropKind::None,
                                         BlockPropExtKind::None, CellLayerKind::None, 0) > 0;
}

// Walks up with Y falling and passes over pipe cells. From (3,5) with a pipe at (3,4) and an
// ordinary cell at (3,3), the first step moves p to (3,4) and the second returns the block of
// (3,3). A cell without a block record on the way ends the walk with null.
BFBoardBlock* BFEndTurnGimmicks::FindBlockAbove(BoardCoord position) const {
  BoardCoord p = position;
  // A pipe column ends at the grid's edge, so the walk is bounded by the height.
  for (int32_t guard = 0; guard <= m_Board.Height(); ++guard) {
    BFBoardCell* cell = m_Board.GetCell(p.X, p.Y);
    if (cell == nullptr || m_Board.GetBlock(p.X, p.Y) == nullptr) return nullptr;
    // A portal's destination continues at its partner cell, which need not be in the same column,
    // so callers must not assume that the result lies at Y - 1.
    const BoardCoord above = cell->Portal == PortalRole::Dest ? cell->PortalPartner : BoardCoord{p.X, p.Y - 1};
    BFBoardBlock* block = m_Board.GetBlock(above.X, above.Y);
    if (block == nullptr) return nullptr;
    BFBoardCell* aboveCell = m_Board.GetCell(above.X, above.Y);
    if (aboveCell == nullptr || !aboveCell->IsPipe()) return block;
    p = above;
  }
  return nullptr;
}

// The PropExt layer goes first, then the prop. Each loop takes its count from the HP before the
// first hit, so it ends even if a hit changes nothing: PropExtHP 3 means three HitPropExt calls.
bool BFEndTurnGimmicks::StripOverlays(BFBoardBlock* block) {
  bool any = false;
  if (block->HasPropExt()) {
    bool hit = false;
    // The hit stands left of the ||, so it runs even after an earlier one succeeded; the other way
    // round, the first success would stop the rest.
    for (int32_t n = block->PropExtHP; n > 0; --n) hit = m_Processor.Hits().HitPropExt(block, 0.0f, true) || hit;
    if (hit) {
      block->IsHeld = false;
      m_Processor.Hits().DestroySingle(block, 0.0f);
    }
    any = any || hit;
  }
  if (block->HasProp()) {
    bool hit = false;
    for (int32_t n = block->PropHP; n > 0; --n) hit = m_Processor.Hits().HitProp(block, 0.0f) || hit;
    if (hit) {
      block->IsHeld = false;
      m_Processor.Hits().DestroySingle(block, 0.0f);
    }
    any = any || hit;
  }
  return any;
}

bool BFEndTurnGimmicks::PopBalloon(BFBoardBlock* balloon) {
  const BFBoardBlock* above = FindBlockAbove(balloon->Position);
  // A block coloured Unusable counts as nothing above. Any other block makes this return before
  // the balloon has been changed, so MoveBalloons can still try to lift it.
  if (above != nullptr && above->Color != BlockColor::Unusable) return false;
  StripOverlays(balloon);
  balloon->GimmickHP = 0;
  if (auto* record = m_Director.CreateEvent<BlockDestroyListEvent>()) {
    record->SetDelay(0.0f);
    BFBlockEvent* snapshot = BFBlockEvent::Create(balloon, 0.0f);
    if (snapshot != nullptr) snapshot->SetFloatAway(true);
    record->Set(BFBlockEventList{snapshot}, false);
    m_Director.SubmitEvent(record);
  }
  // Outside the record's branch: the balloon is marked even when the sink gives no record.
  m_Board.MarkBlock(balloon);
  return true;
}

bool BFEndTurnGimmicks::PopBalloons() {
  if (!BalloonsAllowed()) return false;
  bool any = false;
  for (int32_t x = m_Board.MinX(); x < m_Board.MaxX(); ++x) {
    for (int32_t y = m_Board.MaxY() - 1; y >= m_Board.MinY(); --y) {
      if (!m_Board.IsOpenCell(x, y)) continue;
      BFBoardBlock* b = m_Board.GetBlock(x, y);
      if (b == nullptr || b->Kind != BlockKind::G_Balloon || b->IsFixed()) continue;
      any = PopBalloon(b) || any;
    }
  }
  return any;
}

bool BFEndTurnGimmicks::MoveWalks() {
  if (!m_Board.HasFillPaths()) return false;
  // Reached only when the board has fill paths, so a board without them does not have its blocks
  // reset.
  m_Board.ResetBlocks();
  if (!m_Board.MoveFillPaths()) return false;
  m_Director.EmitMovingWalk();
  return true;
}

bool BFEndTurnGimmicks::FlipButterflies() {
  if (!AnyBlockOfKind(m_Board, BlockKind::G_Butterfly)) return false;
  bool any = false;
  for (int32_t x = m_Board.MinX(); x < m_Board.MaxX(); ++x) {
    for (int32_t y = m_Board.MinY(); y < m_Board.MaxY(); ++y) {
      // The kind first: the open-cell test is the dearer one and most cells fail the kind.
      BFBoardBlock* b = m_Board.GetBlock(x, y);
      if (b == nullptr || b->Kind != BlockKind::G_Butterfly || !m_Board.IsOpenCell(x, y) || b->HasOverlay()) continue;
      // Toggled before the snapshot is taken, so the record shows the new state. Any value other
      // than 0 goes back to 0.
      b->Value01 = b->Value01 == 0 ? 1 : 0;
      SubmitSnapshot<GimmickFlipButterFlyEvent>(m_Director, b);
      any = true;
    }
  }
  return any;
}

bool BFEndTurnGimmicks::FlipCuckoos() {
  if (!AnyBlockOfKind(m_Board, BlockKind::G_Cuckoo)) return false;
  bool any = false;
  for (int32_t x = m_Board.MinX(); x < m_Board.MaxX(); ++x) {
    for (int32_t y = m_Board.MinY(); y < m_Board.MaxY(); ++y) {
      // The kind first: the open-cell test is the dearer one and most cells fail the kind.
      BFBoardBlock* b = m_Board.GetBlock(x, y);
      if (b == nullptr || b->Kind != BlockKind::G_Cuckoo || !m_Board.IsOpenCell(x, y) || b->HasOverlay()) continue;
      // A cuckoo with HP above 1 has nothing to restore, and one whose Value01 equals the current
      // move count waits for a later move: with Value01 at 7 it is skipped while MovesUsed is 7
      // and can return to HP 2 at 8.
      if (b->GimmickHP > 1 || b->Value01 == m_PlayState.MovesUsed) continue;
      b->GimmickHP = 2;
      SubmitSnapshot<GimmickFlipCuckooEvent>(m_Director, b);
      any = true;
    }
  }
  return any;
}

// Covers the rows from fromY up to but not including toY, over the window's full width. The three
// layers are tested one after another on the block's current state, so a single call can take
// cement, prop and gimmick off the same cell.
bool BFEndTurnGimmicks::ClearRoundRows(int32_t fromY, int32_t toY) {
  bool any = false;
  for (int32_t x = m_Board.MinX(); x < m_Board.MaxX(); ++x) {
    for (int32_t y = fromY; y < toY; ++y) {
      BFBoardBlock* b = m_Board.GetBlock(x, y);
      if (b == nullptr || b->IsImmune()) continue;
      // Cement first, then the fixing prop under it, then the fixed gimmick under both.
      if (BFBoardBlock::IsCementKind(b->PropExt)) {
        bool hit = false;
        for (int32_t n = b->PropExtHP; n > 0; --n) hit = m_Processor.Hits().HitPropExt(b, 0.0f, true) || hit;
        if (hit) {
          b->IsHeld = false;
          m_Processor.Hits().DestroySingle(b, 0.0f);
          any = true;
        }
      }
      if (BFBoardBlock::IsFixingPropKind(b->Prop)) {
        bool hit = false;
        for (int32_t n = b->PropHP; n > 0; --n) hit = m_Processor.Hits().HitProp(b, 0.0f) || hit;
        if (hit) {
          b->IsHeld = false;
          m_Processor.Hits().DestroySingle(b, 0.0f);
          any = true;
        }
      }
      if (IsClearedGimmick(b->Kind) && b->GimmickHP > 0) {
        bool hit = false;
        // No uid, no match and no colour: the gimmick is hit as by an effect, once per HP it had
        // at the start.
        for (int32_t n = b->GimmickHP; n > 0; --n)
          hit = m_Processor.Hits().HitBlock(0, b, 0.0f, false, false, BlockColor::None) || hit;
        if (hit) {
          m_Processor.Hits().DestroySingle(b, 0.0f);
          any = true;
        }
      }
    }
  }
  return any;
}

namespace {

BlockColor BalloonColour(BalloonGenType mark) {
  switch (mark) {
    case BalloonGenType::Red:
      return BlockColor::Red;
    case BalloonGenType::Green:
      return BlockColor::Green;
    case BalloonGenType::Purple:
      return BlockColor::Purple;
    case BalloonGenType::Yellow:
      return BlockColor::Yellow;
    case BalloonGenType::Sky:
      return BlockColor::Sky;
    case BalloonGenType::Orange:
      return BlockColor::Orange;
    // Any other mark gives None, which makes MakeBalloon ask the supply for a colour.
    default:
      return BlockColor::None;
  }
}

}  // namespace

// Looks straight up the column to the window's top and, unlike FindBlockAbove, follows no portal.
bool BFEndTurnGimmicks::HasBalloonAbove(int32_t x, int32_t y) const {
  for (int32_t row = y - 1; row >= m_Board.MinY(); --row)
    if (const BFBoardBlock* b = m_Board.GetBlock(x, row); b != nullptr && b->Kind == BlockKind::G_Balloon) return true;
  return false;
}

bool BFEndTurnGimmicks::MakeBalloon(BFBoardBlock* block, BalloonGenType mark) {
  BlockColor colour = BalloonColour(mark);
  if (colour == BlockColor::None) {
    // Fails before Setup, so the block stays as it was and MoveBalloons goes on to the next
    // generator.
    if (m_StepDown == nullptr) return false;
    colour = m_StepDown->PickSupplyColor();
  }
  const BoardCoord at = block->Position;
  block->Setup(BlockColor::Gimmick, BlockKind::G_Balloon, BlockPropKind::None, BlockPropExtKind::None, 1, 0, 0,
               static_cast<int32_t>(colour), 0, 0);
  block->Value01Init = static_cast<int32_t>(colour);
  // The step leads from the cell below into the block's own cell: a balloon made at (4,8) rises in
  // from (4,9). It also fills FallSteps, which keeps MoveBalloons from moving the new balloon
  // again in the same pass.
  block->AddFallStep(0, {at.X, at.Y + 1}, at, BoardDirection::Bottom, BoardDirection::Bottom, true, 0, 0, false,
                     FallStepPipeKind::None);
  return true;
}

bool BFEndTurnGimmicks::MoveBalloons() {
  if (!BalloonsAllowed()) return false;
  const int32_t remaining = m_PlayState.GetMissionRemainFor(
      BlockColor::Gimmick, BlockKind::G_Balloon, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, 0);
  m_Board.ResetBlocks();
  bool any = false;
  const int32_t onBoard = m_Board.CountBalloonsInWindow();
  // Never more than the mission still needs: with a board count of 3, 2 remaining and 1 on the
  // board, wanted is 2 and one balloon is made.
  const int32_t wanted = std::min(m_Board.CheckBalloonInBoardCount(), remaining);
  if (onBoard < wanted) {
    m_Board.ShuffleBalloonGenerators(m_Random);
    int32_t missing = wanted - onBoard;
    for (int32_t i = 0; i < m_Board.BalloonGeneratorCount() && missing > 0; ++i) {
      const BFBoardCell* cell = m_Board.GetBalloonGenerator(i);
      if (cell == nullptr) continue;
      BFBoardBlock* b = m_Board.GetBlock(cell->Position.X, cell->Position.Y);
      // Only a movable plain colour block may be turned into a balloon. A generator that is passed
      // over does not lower missing, so the next one gets its turn.
      if (b == nullptr || !b->IsMovable() || b->Kind == BlockKind::G_Balloon || !b->IsPlainColorBlock()) continue;
      if (HasBalloonAbove(cell->Position.X, cell->Position.Y)) continue;
      if (!MakeBalloon(b, cell->BalloonGen)) continue;
      --missing;
      any = true;
    }
  }
  for (int32_t x = m_Board.MinX(); x < m_Board.MaxX(); ++x) {
    // Bottom row first: of two stacked balloons the lower is tried while the upper still blocks
    // it, so only the upper can rise in this pass. A lifted balloon is met again one row up, where
    // its FallSteps make the loop skip it.
    for (int32_t y = m_Board.MaxY() - 1; y >= m_Board.MinY(); --y) {
      if (!m_Board.IsOpenCell(x, y)) continue;
      BFBoardBlock* b = m_Board.GetBlock(x, y);
      if (b == nullptr || b->Kind != BlockKind::G_Balloon || b->IsFixed() || !b->FallSteps.empty()) continue;
      if (PopBalloon(b) || LiftBalloon(b)) any = true;
    }
  }
  if (!any) return false;
  m_Director.EmitMoveBalloon();
  return true;
}

// Expects PopBalloon to have refused the balloon first. The lift is a swap: a balloon at (2,6)
// under a block at (2,5) ends at (2,5), and the block at (2,6).
bool BFEndTurnGimmicks::LiftBalloon(BFBoardBlock* balloon) {
  BFBoardBlock* above = FindBlockAbove(balloon->Position);
  if (above == nullptr || above->Color == BlockColor::Unusable) {
    m_Processor.WriteBalloonDiagnostic();
    return true;
  }
  if (!above->IsMovable() || above->Kind == BlockKind::G_Balloon || !above->FallSteps.empty() ||
      m_Board.HasWallBetween(balloon->Position, above->Position))
    return false;
  // Both positions are copied before the swap, because the fall steps below need the old cells
  // whatever SetBlock does to the blocks.
  const BoardCoord low = balloon->Position;
  const BoardCoord high = above->Position;
  const BFBoardCell* highCell = m_Board.GetCell(high.X, high.Y);
  const bool portal = highCell != nullptr && highCell->Portal == PortalRole::Src;
  m_Board.SetBlock(high.X, high.Y, balloon);
  m_Board.SetBlock(low.X, low.Y, above);
  above->AddFallStep(0, high, low, BoardDirection::Top, BoardDirection::Top, false, 0, 0, portal,
                     FallStepPipeKind::None);
  balloon->AddFallStep(0, low, high, BoardDirection::Bottom, BoardDirection::Bottom, false, 0, 0, portal,
                       FallStepPipeKind::None);
  return true;
}
