/*
 * Turns the records of destroys, kind changes, falls, swaps and merges into work on block views.
 * Each OnStart casts its record unchecked to its own event type, so a handler must be given only
 * that type, then finds views by uid and passes the work to the shared helpers, the view states,
 * the board effects and the sounds. Missing property data falls back to fixed timings, and missing
 * effects are skipped. OnStart returns false when a block, view or registry it can't do without is
 * absent. Only the merge works in two stages here: its start stores two snapshots and a wait, and
 * its update ends the merge.
 */
#include "game/presentation/handlers/block_handlers.h"

#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_move_states.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/block_widget.h"
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/render_events.h"

#include <algorithm>

namespace {
// Either cover layer counts. For a covered block PlayBlockDestroyList shows the hit on the cover,
// not on the block beneath.
bool IsCovered(const BFBlockEvent& e) { return e.Prop != BlockPropKind::None || e.PropExt != BlockPropExtKind::None; }
}  // namespace

// Filters the snapshots into m_Kept, plays at most one destroy sound for the whole list, then lets
// PlayBlockDestroyList sort and play what is left.
bool BlockDestroyListHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<BlockDestroyListEvent*>(record);
  // The dropped entries stay in the record, which gives every snapshot it holds back once it
  // has played; only the list handed on leaves them out.
  m_Kept.clear();
  bool sounded = false;
  // Testing before decrementing lets the unsigned index reach 0 without wrapping, and an empty
  // list skips the loop.
  for (size_t i = r->Blocks.size(); i-- > 0;) {
    BFBlockEvent* e = r->Blocks[i];
    if (e == nullptr) continue;
    const bool covered = IsCovered(*e);
    // A bare gift box is dropped always, a bare rainbow only when KeepRainbow is false. The same
    // kinds under a cover stay in, because the hit still has to reach the cover: a jellied
    // CandyRainbow is kept either way.
    if (!covered && (e->Kind == BlockKind::G_GiftBox || (e->Kind == BlockKind::CandyRainbow && !r->KeepRainbow)))
      continue;
    // Needs a bare, non-gimmick block of a play colour. Ten of them still give one sound, and a
    // list of only gimmicks and covered blocks gives none here.
    if (!sounded && !covered && e->Kind != BlockKind::CandyRainbow && !BFBoardBlock::IsGimmickKind(e->Kind) &&
        board_rules::IsPlayColor(e->Color)) {
      PlaySound(IngameSoundKind::Block_Destroy);
      sounded = true;
    }
    m_Kept.push_back(e);
  }
  // Back to the record's order.
  std::reverse(m_Kept.begin(), m_Kept.end());
  // Entries with a Delay above zero stay in DestroyQueue as these same pointers after the call, so
  // the record's snapshots must stay valid until they have played.
  PlayBlockDestroyList(m_Kept);
  SetHoldFlag();
  return true;
}

// Flashes each matched cell, covered or not, then plays the list unfiltered. The sound depends on
// the running combo, not on the blocks.
bool MatchedBlockDestroyListHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MatchedBlockDestroyListEvent*>(record);
  if (IBFBoardEffects* fx = Effects()) {
    for (const BFBlockEvent* e : r->Blocks)
      if (e != nullptr) fx->BlockMatch(CellWorld(e->Position));
  }
  PlayBlockDestroyList(r->Blocks);
  // Without a play state the combo counts as 0 and the plain destroy sound is used.
  const int32_t combo = Context().PlayState != nullptr ? Context().PlayState->ComboCount : 0;
  if (combo <= 0) {
    PlaySound(IngameSoundKind::Block_Destroy);
  } else {
    // The combo sounds are reached by offset and so need six consecutive enumerators from
    // Block_Combo01. Combo 1 adds 0, combo 3 adds 2, and combo 9 is capped to 6 and adds 5.
    const int32_t n = combo > 6 ? 6 : combo;
    PlaySound(static_cast<IngameSoundKind>(static_cast<int32_t>(IngameSoundKind::Block_Combo01) + n - 1));
  }
  SetHoldFlag();
  return true;
}

bool ChangeBlockTypeHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ChangeBlockTypeEvent*>(record);
  if (r->Block == nullptr) return false;
  // Does nothing when the block has no view; the sound and the flash below play all the same.
  ApplyBlockEvent(*r->Block);
  PlaySound(IngameSoundKind::Block_MakeSpecialBlock);
  if (IBFBoardEffects* fx = Effects()) fx->BlockMatch(CellWorld(r->Block->Position));
  return true;
}

// The fall states reach the board through this object, and the owner's effects are looked up at
// the moment of the call, so a run without effects just shows no flare.
void FullStepDownDirectHandler::FallEffects::PlayPortalEffect(BoardCoord from, BoardCoord to) {
  if (IBFBoardEffects* fx = m_Owner->Effects()) fx->PortalPass(from, to);
}

void FullStepDownDirectHandler::FallEffects::PlayDropSound() { m_Owner->PlaySound(IngameSoundKind::Block_Drop01); }

// Gives each path's block its new cell, then either settles it there at once or starts the fall
// state that walks the path's steps.
bool FullStepDownDirectHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<FullStepDownDirectEvent*>(record);
  BFBlockViewRegistry* registry = Context().Registry;
  const BFBoardModel* board = Context().Board;
  for (int32_t i = 0; i < r->Count; ++i) {
    BlockMovePath* path = r->GetPath(i);
    // With no registry each path is skipped, yet the record still counts as started.
    if (path == nullptr || path->Block == nullptr || registry == nullptr) continue;
    const BFBlockEvent& e = *path->Block;
    BFBlockView* view = FindView(e.Uid);
    // A refilled block is seen here first: its view is made now, above the board.
    if (view == nullptr && e.Uid != 0 && registry->CreateView(e.Uid)) {
      view = FindView(e.Uid);
      view->ApplyBlockEvent(e);
      // The new view is drawn at the first step's origin, so its fall begins there and not at the
      // destination.
      if (!path->Steps.empty()) {
        const BoardCoord from = path->Steps.front().From;
        view->SetCellPosition(static_cast<float>(from.X), static_cast<float>(from.Y));
      }
    }
    if (view == nullptr) continue;
    const bool unusable = e.Color == BlockColor::Unusable;
    // Parts of a larger gimmick, empty and unusable cells, and cells outside the window stay
    // hidden. Without a board each cell counts as inside.
    const bool shown = e.ParentUid == 0 && e.Color != BlockColor::Empty && !unusable &&
                       (board == nullptr || board->IsInWindow(e.Position.X, e.Position.Y));
    // The registry gets the destination cell before any motion starts; the fall state changes only
    // how the block is drawn on its way.
    registry->PlaceView(view, e.Position.X, e.Position.Y);
    if (!UseBlockAnimation() || unusable || path->Steps.empty()) {
      // A view already on screen keeps its present look in this branch; only a hidden view or an
      // unusable cell takes the snapshot.
      if (unusable || !view->IsVisible()) view->ApplyBlockEvent(e);
      if (e.Kind != BlockKind::G_LineDecreaser) view->SnapToCell();
      view->SetVisible(shown);
      view->ResetSpriteDepth();
      continue;
    }
    view->ApplyBlockEvent(e);
    view->ResetSpriteDepth();
    // A block that starts above the visible rows waits hidden and fades in as it enters.
    const BoardCoord start = path->Steps.front().From;
    // Both ends matter: a block that will be shown but starts outside the window gives false here
    // and is revealed during the fall.
    const bool visibleAtStart = shown && (board == nullptr || board->IsInWindow(start.X, start.Y));
    auto* param = view->GetStateParam<FullStepDownViewStateParam>();
    // The state receives the addresses of the path's Steps and of m_Fall, so both must outlive its
    // use of them.
    param->Set(&path->Steps, false, visibleAtStart, board, true, r->TimeScale, &m_Fall);
    param->StaysHidden = !shown;
    param->Properties = Context().Properties;
    view->ChangeState(BFBlockViewStateType::FullStepDown, param, true);
  }
  SetHoldFlag();
  return true;
}

// Exchanges the two views' cells in the registry while their states draw the move between the old
// cells.
bool SwapSuccessHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<SwapSuccessEvent*>(record);
  BFBlockView* a = FindView(r->UidA);
  BFBlockView* b = FindView(r->UidB);
  if (a == nullptr || b == nullptr || Context().Registry == nullptr) return false;
  // Both cells are copied before PlaceView runs, since the second placement needs the cell the
  // first view has already left.
  const BoardCoord cellA{a->X, a->Y};
  const BoardCoord cellB{b->X, b->Y};
  const float time = Context().Properties != nullptr ? Context().Properties->m_BlockSwapMoveTime : 0.2f;
  StartSwapSuccessState(a, cellA, cellB, 0.0f, time, true, true);
  Context().Registry->PlaceView(a, cellB.X, cellB.Y);
  StartSwapSuccessState(b, cellB, cellA, 0.0f, time, false, true);
  Context().Registry->PlaceView(b, cellA.X, cellA.Y);
  if (IBFBoardEffects* fx = Effects()) fx->BlockSwapMove(a->WorldPosition(), b->WorldPosition(), time);
  PlaySound(IngameSoundKind::Common_SwapSuccess);
  return true;
}

// The views go towards each other without any PlaceView call, so both keep their registry cells.
bool SwapFailedHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<SwapFailedEvent*>(record);
  BFBlockView* a = FindView(r->UidA);
  BFBlockView* b = FindView(r->UidB);
  if (a == nullptr || b == nullptr) return false;
  const float time = Context().Properties != nullptr ? Context().Properties->m_BlockSwapFailedMoveTime : 0.3f;
  const float factor = Context().Properties != nullptr ? Context().Properties->m_BlockSwapFailedMoveFactor : 0.0f;
  auto enter = [&](BFBlockView* view, const BFBlockView* towards, bool raise) {
    auto* param = view->GetStateParam<SwapFailedViewStateParam>();
    param->Set(static_cast<float>(view->X), static_cast<float>(view->Y), static_cast<float>(towards->X),
               static_cast<float>(towards->Y), time, raise, factor);
    view->ChangeState(BFBlockViewStateType::SwapFailed, param, true);
  };
  // Only the first view is raised.
  enter(a, b, true);
  enter(b, a, false);
  // The trail gets half the move time, for example 0.15 of the default 0.3.
  if (IBFBoardEffects* fx = Effects()) fx->BlockSwapMove(a->WorldPosition(), b->WorldPosition(), time * 0.5f);
  PlaySound(IngameSoundKind::Common_WrongSwap);
  return true;
}

// Completes a queued swap without a move state: the views are placed in each other's cells and
// snapped there.
bool ReserveSwapSuccessHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ReserveSwapSuccessEvent*>(record);
  BFBlockView* a = FindView(r->UidA);
  BFBlockView* b = FindView(r->UidB);
  if (a == nullptr || b == nullptr || Context().Registry == nullptr) return false;
  const BoardCoord cellA{a->X, a->Y};
  const BoardCoord cellB{b->X, b->Y};
  Context().Registry->PlaceView(a, cellB.X, cellB.Y);
  Context().Registry->PlaceView(b, cellA.X, cellA.Y);
  for (BFBlockView* view : {a, b}) {
    // Snapping must follow the placement, or the view would settle in its old cell. The widget
    // reset then clears the offset that ReserveSwapHandler may have given it.
    view->SnapToCell();
    view->ResetSpriteDepth();
    if (IBFBlockWidget* widget = view->Widget()) widget->ResetReserveSwapTransferRoot();
  }
  return true;
}

// Nudges only the first block towards the second. A missing view or a record without a move still
// counts as played, so it returns true.
bool ReserveSwapHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ReserveSwapEvent*>(record);
  if (!r->ShowMove) return true;
  BFBlockView* a = FindView(r->UidA);
  const BFBlockView* b = FindView(r->UidB);
  if (a == nullptr || b == nullptr) return true;
  const float time = Context().Properties != nullptr ? Context().Properties->m_BlockSwapReserveMoveTime : 0.1f;
  // The fraction of a cell to move. With 0.2, a block at (2,3) heading for (2,4) gets the offset
  // (0, -0.2), as rows grow downwards and the widget's y upwards. Without properties the offset is
  // zero.
  const float f = Context().Properties != nullptr ? Context().Properties->m_BlockSwapReserveMoveFactor : 0.0f;
  if (IBFBlockWidget* widget = a->Widget())
    widget->PlayReserveSwapLocalPosition(time,
                                         {static_cast<float>(b->X - a->X) * f, -static_cast<float>(b->Y - a->Y) * f});
  PlaySound(IngameSoundKind::Common_WrongSwap);
  return true;
}

// The members are set only after each check has passed, so OnUpdate can use both snapshots without
// testing them. Only the first block travels, onto the second one's cell.
bool MergeSuccessHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MergeSuccessEvent*>(record);
  if (r->BlockA == nullptr || r->BlockB == nullptr) return false;
  BFBlockView* first = FindView(r->BlockA->Uid);
  if (first == nullptr || FindView(r->BlockB->Uid) == nullptr) return false;
  m_First = r->BlockA;
  m_Second = r->BlockB;
  m_MergeWait = Context().Properties != nullptr ? Context().Properties->m_SpecialBlockMergeSwapTime : 0.2f;
  StartSwapSuccessState(first, m_First->Position, m_Second->Position, 0.0f, m_MergeWait, true, true);
  return true;
}

void MergeSuccessHandler::OnUpdate() {
  if (GetTimer() < m_MergeWait) return;
  BFBlockViewRegistry* registry = Context().Registry;
  // The views are looked up again, as they may have gone during the wait; only the snapshots are
  // held between the two stages.
  BFBlockView* first = FindView(m_First->Uid);
  BFBlockView* second = FindView(m_Second->Uid);
  // A G_LineDecreaserMatch survives the merge: it takes its snapshot and trades cells with its
  // partner. Any other first block is settled and hidden.
  if (m_First->Kind == BlockKind::G_LineDecreaserMatch) {
    if (first != nullptr) first->ApplyBlockEvent(*m_First);
    if (registry != nullptr && first != nullptr && second != nullptr) {
      registry->PlaceView(first, m_Second->Position.X, m_Second->Position.Y);
      registry->PlaceView(second, m_First->Position.X, m_First->Position.Y);
    }
  } else if (first != nullptr && registry != nullptr) {
    first->SnapToCell();
    registry->HideByUid(m_First->Uid);
  }
  // No cell exchange is needed here, since only the kind of the first block decides on it.
  if (m_Second->Kind == BlockKind::G_LineDecreaserMatch) {
    if (second != nullptr) second->ApplyBlockEvent(*m_Second);
  } else if (second != nullptr && registry != nullptr) {
    second->SnapToCell();
    registry->HideByUid(m_Second->Uid);
  }
  // Works from the snapshots' positions and colours, so hiding the views beforehand does not
  // affect it.
  PlaySwapCombination(*m_First, *m_Second);
  Finish();
}

bool MakeSpecialBlockHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MakeSpecialBlockEvent*>(record);
  IBFBoardEffects* fx = Effects();
  // Flashes the cell of each made block and then the cells of its match. Results without an event
  // are passed over.
  for (const MatchResult& result : r->Results) {
    if (result.Event == nullptr || fx == nullptr) continue;
    fx->MakeSpecialBlockCell(CellWorld(result.Event->Position));
    for (const BoardCoord& cell : result.Cells) fx->MakeSpecialBlockCell(CellWorld(cell));
  }
  return true;
}
