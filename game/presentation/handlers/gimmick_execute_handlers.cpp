/*
 * Plays gimmick records that act on other cells, each as a short timed sequence. A subclass's
 * OnStart rejects records of the wrong type, then StartGimmick stores the snapshot, finds its view
 * and picks the base phase. OnUpdate sits out the execute delay when there is one and then calls
 * Execute every frame, where the subclass does its work. Handlers with several steps keep their
 * own phase and restart the shared timer between steps, so each wait counts from the step before
 * it. Snapshots and target lists are borrowed from the record, except in the mirror handler, which
 * copies the block it changes.
 */
#include "game/presentation/handlers/gimmick_execute_handlers.h"

#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/gimmick_effects.h"
#include "game/rules/model/board_block.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/gimmick_move_view_states.h"
#include "game/pipeline/gimmick_widget.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/mission_events.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/presentation/sound/ingame_sound_system.h"

namespace {

// A downcast checked by the type tag: a null record or one of another type gives null, so each
// OnStart can refuse both with a single test.
template <class T>
T* As(BFRenderEvent* record) {
  return record != nullptr && record->Type == T::kType ? static_cast<T*>(record) : nullptr;
}

constexpr float kBlockSize = 78.0f;

}  // namespace

// --- the base ---

bool BFDirectHandlerGimmickExecute::StartGimmick(BFRenderEventBlockList* record) {
  m_Block = record->Block;
  m_ExecuteTime = record->ExecuteDelay;
  m_ExecuteFlag = record->PlayExecute;
  // The view may be null. The handler still runs its phases then, only without the execute state
  // on the block.
  m_View = m_Block != nullptr ? FindView(m_Block->Uid) : nullptr;
  // With PlayExecute unset the wait phase is skipped as a whole: GetExecuteDelay is not consulted
  // and Execute runs on the first update.
  if (m_ExecuteFlag) {
    m_Phase = Phase::WaitNextDirect;
    if (m_View != nullptr) {
      auto* param = m_View->GetStateParam<GimmickExecuteViewStateParam>();
      param->Set(m_Block->Kind, m_Block->Prop, m_ExecuteTime);
      m_View->ChangeState(BFBlockViewStateType::GimmickExecute, param, false);
    }
  } else {
    m_Phase = Phase::UpdateNextDirect;
  }
  return true;
}

// The frame that reaches the delay also runs Execute: with a delay of 0.5, a timer of 0.49 returns
// and 0.5 falls through. The timer is not restarted here, so a subclass that measures its own wait
// has to call ResetTimer first.
void BFDirectHandlerGimmickExecute::OnUpdate() {
  if (m_Phase == Phase::WaitNextDirect) {
    if (GetTimer() < GetExecuteDelay()) return;
    m_Phase = Phase::UpdateNextDirect;
  }
  Execute();
}

void BFDirectHandlerGimmickExecute::OnRelease() {
  // The activation ends first, which turns guarded completions still outstanding into no-ops
  // before the counters are lowered and the borrowed pointers dropped.
  EndActivation();
  EndAllPending();
  m_View = nullptr;
  m_Block = nullptr;
}

// --- big candy ---

bool GimmickProcessBigCandyHandler::OnStart(BFRenderEvent* record) {
  auto* r = As<GimmickProcessBigCandyEvent>(record);
  return r != nullptr && StartGimmick(r);
}

void GimmickProcessBigCandyHandler::Execute() {
  // The destroy effect and the hiding both work from the snapshot, so no cached view is needed.
  // Finish follows even without a snapshot, so an empty record cannot keep the handler running.
  if (Gimmick() != nullptr) DestroyBlockView(*Gimmick());
  Finish();
}

// --- red brick ---

bool GimmickRedBrickBlockHandler::OnStart(BFRenderEvent* record) {
  auto* r = As<GimmickRedBrickBlockEvent>(record);
  if (r == nullptr || !StartGimmick(r)) return false;
  m_Target = r->TriggerBlock;
  m_MissionIndex = r->MissionIndex;
  // The throw starts with the record, not in Execute. Its duration is the same property that
  // GetExecuteDelay returns, so when PlayExecute is set the target changes as the flight ends.
  if (IBFGimmickEffects* fx = Gimmicks(); fx != nullptr && Gimmick() != nullptr && m_Target != nullptr)
    fx->RedbrickMoveToTarget(CellWorld(Gimmick()->Position), CellWorld(m_Target->Position),
                             Props().m_GimmickBlockChangeAnimationTime);
  return true;
}

float GimmickRedBrickBlockHandler::GetExecuteDelay() const { return Props().m_GimmickBlockChangeAnimationTime; }

void GimmickRedBrickBlockHandler::Execute() {
  // Called before the null check so that a record without a target block still ends the handler.
  Finish();
  if (m_Target == nullptr) return;
  ApplyBlockEvent(*m_Target);
  IBFGimmickEffects* fx = Gimmicks();
  // An index of -1 means that no mission counts this block, and the icon's maximum stays as it is.
  if (fx != nullptr && m_MissionIndex != -1) fx->IncMissionIconMaxCount(m_MissionIndex);
  // The thrown chocolate joins the chocolate around it.
  if (BFBoardDirector* director = Context().Director) {
    // Refreshed after the target's event has been applied, over a square of kOverlayReach cells to
    // each side, because the neighbours' overlays change along with the new block.
    const BoardCoord c = m_Target->Position;
    director->RefreshChocolateOverlays(c.X - kOverlayReach, c.X + kOverlayReach, c.Y - kOverlayReach,
                                       c.Y + kOverlayReach);
  }
}

// --- rainbow bombs ---

bool BFRainbowBombHandler::StartBomb(BFRenderEvent* record, BFRenderEventType kind) {
  // The expected type is passed in because both bomb handlers share this code, which rules out the
  // As helper with its one fixed type.
  if (record == nullptr || record->Type != kind) return false;
  // Both kinds share the record layout of the bomb event template.
  auto* r = static_cast<BFRenderEventBlockList*>(record);
  if (!StartGimmick(r)) return false;
  // SpreadTime is read through the concrete event type, so the cast has to follow the kind that
  // was checked above.
  m_LightningTime = kind == BFRenderEventType::GimmickRainbowBomb
                        ? static_cast<GimmickRainbowBombEvent*>(record)->SpreadTime
                        : static_cast<GimmickRainbowBombMatchEvent*>(record)->SpreadTime;
  // Set again on every start, so a reused handler times its lightning afresh.
  m_First = true;
  if (IBFGimmickEffects* fx = Gimmicks(); fx != nullptr && Gimmick() != nullptr) {
    const BFBlockEvent& bomb = *Gimmick();
    // Colour gimmick kinds carry their colour as a number in Value01; for other kinds the
    // snapshot's Color field holds it.
    const BlockColor colour =
        board_rules::IsColorGimmickKind(bomb.Kind) ? static_cast<BlockColor>(bomb.Value01) : bomb.Color;
    fx->RainbowBombLightningSphere(CellWorld(bomb.Position), BFBoardSpriteNames::RainbowBombSpriteName(colour),
                                   m_LightningTime);
  }
  return true;
}

void BFRainbowBombHandler::Execute() {
  // The lightning time counts from the first Execute call, not from the start of the record. A
  // time of 0 passes the check below in that same call.
  if (m_First) {
    ResetTimer();
    m_First = false;
  }
  if (GetTimer() < m_LightningTime) return;
  if (Gimmick() != nullptr && Context().Registry != nullptr) Context().Registry->HideByUid(Gimmick()->Uid);
  // Raises the hold flag where the other handlers in these sequences call Finish.
  SetHoldFlag();
}

// --- mirror ---

bool GimmickMirrorHandler::OnStart(BFRenderEvent* record) {
  auto* r = As<GimmickMirrorEvent>(record);
  if (r == nullptr || !StartGimmick(r)) return false;
  // Nothing changes, so the handler ends at once. m_Done is still true at this point, which makes
  // the Complete call in OnRelease do nothing.
  if (r->ChangedBlock == nullptr) {
    Finish();
    return true;
  }
  m_Changed = *r->ChangedBlock;
  // Has to be cleared before the effect is requested: Complete returns immediately while it is
  // set, and it can be called from within this method.
  m_Done = false;
  BFBlockView* view = FindView(m_Changed.Uid);
  // The block stays hidden while the effect plays in its place; Complete shows it again.
  if (view != nullptr) view->SetVisible(false);
  IBFGimmickEffects* fx = Gimmicks();
  // Effects off or absent: the change shows at once.
  if (fx == nullptr ||
      !fx->MirrorChange(CellWorld(m_Changed.Position), m_Changed.Color, m_Changed.Uid, Guard([this] { Complete(); })))
    Complete();
  return true;
}

// Reached from the effect's completion, from OnStart when no effect plays, and from OnRelease.
// m_Done lets only the first of these do the work. The view is looked up again by Uid instead of
// being kept across the effect, so one that is gone by then is skipped.
void GimmickMirrorHandler::Complete() {
  if (m_Done) return;
  m_Done = true;
  if (BFBlockView* view = FindView(m_Changed.Uid)) {
    view->SetVisible(true);
    view->ApplyBlockEvent(m_Changed);
  }
  Finish();
}

void GimmickMirrorHandler::OnRelease() {
  // Must come before the base release, which ends the activation: from then on the guarded
  // completion no longer runs and the view would stay hidden.
  Complete();
  BFDirectHandlerGimmickExecute::OnRelease();
}

// --- sweater ---

bool GimmickSweaterHandler::OnStart(BFRenderEvent* record) {
  auto* r = As<GimmickSweaterEvent>(record);
  if (r == nullptr || !StartGimmick(r)) return false;
  m_Source = r->FromBlock;
  m_Target = r->ToBlock;
  return true;
}

void GimmickSweaterHandler::Execute() {
  Finish();
  if (m_Source == nullptr) return;
  // Source and target are the same block when the mouse stays on its sweater: the move then runs
  // from the cell to itself, and the source update below is skipped because MouseMove applies the
  // event.
  if (m_Target != nullptr && m_Target->Uid == m_Source->Uid) {
    MouseMove(m_Target->Position, m_Target->Position, *m_Target);
    return;
  }
  BFBlockView* source = FindView(m_Source->Uid);
  // Tests the view's own Hp, not the snapshot's, so a sweater already shown as used up is not
  // updated again.
  if (source != nullptr && source->Kind == BlockKind::G_Sweater && source->Hp > 0) {
    source->Value01 = m_Source->Value01;
    source->ApplyBlockEvent(*m_Source);
  }
  // Without a target the mouse has nowhere to run, and only the source block is brought up to
  // date.
  if (m_Target != nullptr) MouseMove(m_Source->Position, m_Target->Position, *m_Target);
}

void GimmickSweaterHandler::MouseMove(BoardCoord from, BoardCoord to, const BFBlockEvent& target) {
  BFBlockView* view = FindView(target.Uid);
  if (view == nullptr || view->Kind != BlockKind::G_Sweater) return;
  // The move plays on the view of the sweater that receives the mouse. Its event is applied and
  // its mouse placed using the vector between the two cells before the state starts. For a run
  // from (2,3) to (3,3), the view at (3,3) gets both cells as parameters.
  view->ApplyBlockEvent(target);
  if (IBFGimmickWidget* w = BFGimmickWidgetOf(view); w != nullptr && Context().Layout != nullptr)
    w->SetSweaterMouseLocalPosition(Context().Layout->DirectionVector(
        static_cast<float>(from.X), static_cast<float>(from.Y), static_cast<float>(to.X), static_cast<float>(to.Y)));
  auto* param = view->GetStateParam<MouseMoveViewStateParam>();
  param->Set(static_cast<float>(from.X), static_cast<float>(from.Y), static_cast<float>(to.X), static_cast<float>(to.Y),
             &BlockProps().m_FrogMoveAnimCurve);
  view->ChangeState(BFBlockViewStateType::MouseMove, param, true);
  PlaySound(IngameSoundKind::Gimmick_SweaterMove);
}

// --- boxes that change their targets ---

void BFGimmickChangeTargetsHandler::BeginChange(const BFBlockEventList* targets, bool holdAfter) {
  // The list belongs to the record and is only pointed to, so it must outlive this sequence.
  m_Targets = targets;
  m_HoldAfter = holdAfter;
  // This phase is separate from the base's private m_Phase, which only covers the execute delay.
  // Resetting it here lets a reused handler begin with the effect again.
  m_Phase = GimmickChangePhase::FireEffect;
  m_Wait = 0.0f;
}

// If FireEffect returns 0.6, the timer restarts and all targets change together in the first frame
// where it reaches 0.6. Without a hold the next wait is 0, so the fallthrough runs OnChangeEnd and
// Finish in that same frame; with one, later frames wait it out.
void BFGimmickChangeTargetsHandler::Execute() {
  switch (m_Phase) {
    case GimmickChangePhase::FireEffect:
      m_Wait = FireEffect();
      m_Phase = GimmickChangePhase::Change;
      ResetTimer();
      return;
    case GimmickChangePhase::Change:
      if (!Waited(m_Wait)) return;
      if (m_Targets != nullptr)
        for (const BFBlockEvent* t : *m_Targets) {
          if (t == nullptr) continue;
          ShowTargetChange(CellWorld(t->Position));
          ApplyBlockEvent(*t);
        }
      m_Phase = GimmickChangePhase::WaitEnd;
      ResetTimer();
      m_Wait = m_HoldAfter ? HoldSeconds() : 0.0f;
      [[fallthrough]];
    case GimmickChangePhase::WaitEnd:
      if (!Waited(m_Wait)) return;
      OnChangeEnd();
      Finish();
      return;
  }
}

// --- heart-ring box ---

bool GimmickChangeHeartRingBoxHandler::OnStart(BFRenderEvent* record) {
  auto* r = As<GimmickChangeHeartRingBoxEvent>(record);
  if (r == nullptr || !StartGimmick(r)) return false;
  BeginChange(&r->Hearts, r->HoldAfter);
  return true;
}

float GimmickChangeHeartRingBoxHandler::GetExecuteDelay() const {
  return Props().m_GimmickChangeBlockTypeChangeStartDelay;
}

float GimmickChangeHeartRingBoxHandler::FireEffect() {
  if (Gimmick() != nullptr) ApplyBlockEvent(*Gimmick());
  // One duration serves as flight time and as the returned wait, so targets change on landing. It
  // is returned without effects too, which keeps the sequence's timing the same.
  const float flight = Props().m_GimmickChangeBlockTypeDuration;
  IBFGimmickEffects* fx = Gimmicks();
  if (fx != nullptr && Gimmick() != nullptr) {
    const engine::Vector2 box = CellWorld(Gimmick()->Position);
    fx->HeartRingBoxTargetChange(box);
    for (const BFBlockEvent* t : *Targets())
      if (t != nullptr) fx->HeartRingBoxMoveTarget(box, CellWorld(t->Position), flight);
  }
  return flight;
}

void GimmickChangeHeartRingBoxHandler::ShowTargetChange(engine::Vector2 at) {
  if (IBFGimmickEffects* fx = Gimmicks()) fx->HeartRingBoxTargetChange(at);
}

float GimmickChangeHeartRingBoxHandler::HoldSeconds() const { return Props().m_GimmickChangeBlockTypeDurationDelay; }

// --- ice-brick box ---

bool GimmickChangeIceBrickBoxHandler::OnStart(BFRenderEvent* record) {
  auto* r = As<GimmickChangeIceBrickBoxEvent>(record);
  if (r == nullptr || !StartGimmick(r)) return false;
  m_Removal = r->OpenBlock;
  m_MissionIndex = r->MissionIndex;
  // The count doubles as the index of the first piece to leave; FireEffect counts down from it.
  m_FirstPiece = r->PieceCount;
  BeginChange(&r->Pieces, r->HoldAfter);
  return true;
}

float GimmickChangeIceBrickBoxHandler::GetExecuteDelay() const { return Props().m_GimmickChangeIceBrickStartDelay; }

float GimmickChangeIceBrickBoxHandler::FireEffect() {
  IBFGimmickEffects* fx = Gimmicks();
  const BFBlockEvent* box = Gimmick();
  if (box != nullptr) ApplyBlockEvent(*box);
  PlaySound(IngameSoundKind::Gimmick_IceBrickBox2x2MoveStart);
  const float flight = Props().m_GimmickChangeIceBrickDuration;
  BFBlockView* view = GimmickView();
  // Done before the loop asks the widget for piece positions, so that they are not read in the
  // middle of another state.
  if (view != nullptr) view->ForceIdle();
  IBFGimmickWidget* visual = BFGimmickWidgetOf(view);
  // The start falls back to the box's cell. Once a piece position has been found, it also serves
  // any later piece whose lookup fails.
  engine::Vector2 start = box != nullptr ? CellWorld(box->Position) : engine::Vector2{0, 0};
  int32_t piece = m_FirstPiece;
  for (const BFBlockEvent* t : *Targets()) {
    engine::Vector2 at;
    if (visual != nullptr && visual->GetIceBrickPieceWorldPosition(piece, &at)) start = at;
    if (t != nullptr) {
      if (fx != nullptr) {
        fx->IceBrickTargetChange(start);
        fx->IceBrickMoveTarget(start, CellWorld(t->Position), flight);
      }
    } else if (box != nullptr && Context().Director != nullptr) {
      // A piece that goes to the mission instead flies from where it sat on the box.
      BFBlockEvent* copy = BFBlockEvent::Clone(box);
      // The flight start is written to a clone because the box snapshot is const and shared by
      // every piece in the loop.
      copy->SetFlightStart(start.x, start.y);
      auto* mission =
          Context().Director->CreateEvent<MoveTargetMissionBlockEvent>(BFRenderEventType::MoveTargetMissionBlock);
      if (mission != nullptr) {
        mission->Set(copy, m_MissionIndex, false);
        SubmitFollowUp(mission);
      } else {
        // No record was created to take the copy, so it is released here.
        BFBlockEvent::Release(copy);
      }
    }
    // Counts down for null entries as well, keeping pieces in step with the list: a PieceCount of
    // 4 with three entries uses pieces 4, 3 and 2.
    --piece;
  }
  return flight;
}

void GimmickChangeIceBrickBoxHandler::ShowTargetChange(engine::Vector2 at) {
  if (IBFGimmickEffects* fx = Gimmicks()) fx->IceBrickTargetChange(at);
}

float GimmickChangeIceBrickBoxHandler::HoldSeconds() const { return Props().m_GimmickChangeIceBrickEndDelay; }

void GimmickChangeIceBrickBoxHandler::OnChangeEnd() {
  // Without an OpenBlock the box stays on the board and the sequence ends with no further effect.
  if (m_Removal == nullptr) return;
  if (Effects() != nullptr) {
    // The box covers 2x2 cells, so the effect is centred with the layout's 2x2 conversion; without
    // a layout it falls back to the single cell's position.
    const engine::Vector2 centre = Context().Layout != nullptr
                                       ? Context().Layout->CellToLocal2x2(static_cast<float>(m_Removal->Position.X),
                                                                          static_cast<float>(m_Removal->Position.Y))
                                       : CellWorld(m_Removal->Position);
    Effects()->BlockDestroyed(m_Removal->Color, centre, 0.22f);
  }
  if (Context().Registry != nullptr) Context().Registry->HideByUid(m_Removal->Uid);
}

// --- rabbit candy ---

bool GimmickChangeRabbitCandyHandler::OnStart(BFRenderEvent* record) {
  auto* r = As<GimmickChangeRabbitCandyEvent>(record);
  if (r == nullptr) return false;
  m_Phase = RabbitCandyChangePhase::WaitDirect;
  m_Targets = &r->Candies;
  m_MissionIndex = r->MissionIndex;
  m_Wait = 0.0f;
  return StartGimmick(r);
}

float GimmickChangeRabbitCandyHandler::GetExecuteDelay() const { return Props().m_GimmickChangeRabbitCandyStartDelay; }

void GimmickChangeRabbitCandyHandler::Execute() {
  switch (m_Phase) {
    case RabbitCandyChangePhase::WaitDirect: {
      const IBFGimmickWidget* box = BFGimmickWidgetOf(GimmickView());
      // Holds the box on screen until its HP animation is over, checked again each frame. A box
      // without a widget goes straight on.
      if (box != nullptr && box->IsPlayingHPAnimation()) return;
      m_Phase = RabbitCandyChangePhase::FireEffect;
      return;
    }
    case RabbitCandyChangePhase::FireEffect: {
      const BFBlockEvent* box = Gimmick();
      // Only the view goes here; the snapshot is still read below for the position and the clones.
      if (box != nullptr) DestroyBlockView(*box);
      PlaySound(IngameSoundKind::Gimmick_DonutBoxMoveStart);
      m_Wait = Props().m_GimmickChangeRabbitCandyDuration;
      IBFGimmickEffects* fx = Gimmicks();
      // Counts only the candies bound for the mission. For a list of block, null, block, null and
      // an interval of 0.1, the two null entries get delays of 0 and 0.1.
      int32_t n = 0;
      for (const BFBlockEvent* t : *m_Targets) {
        if (t != nullptr) {
          if (fx != nullptr && box != nullptr)
            fx->RabbitCandyMoveTarget(CellWorld(box->Position), CellWorld(t->Position), kBlockSize, kBlockSize, m_Wait);
        } else if (box != nullptr && Context().Director != nullptr) {
          auto* mission =
              Context().Director->CreateEvent<MoveTargetMissionBlockEvent>(BFRenderEventType::MoveTargetMissionBlock);
          if (mission != nullptr) {
            // Cloned only once the record exists, so there is no copy to release when creation
            // fails.
            mission->Set(BFBlockEvent::Clone(box), m_MissionIndex, false);
            // The candies leave for the mission one after another.
            mission->SetDelay(Props().m_GimmickChangeRabbitCandyMissionInterval * static_cast<float>(n));
            SubmitFollowUp(mission);
          }
          ++n;
        }
      }
      m_Phase = RabbitCandyChangePhase::Change;
      ResetTimer();
      return;
    }
    case RabbitCandyChangePhase::Change:
      // m_Wait still holds the flight duration given to the effects, so the targets change as the
      // candies arrive.
      if (!Waited(m_Wait)) return;
      for (const BFBlockEvent* t : *m_Targets)
        if (t != nullptr) ApplyBlockEvent(*t);
      m_Phase = RabbitCandyChangePhase::WaitEnd;
      ResetTimer();
      m_Wait = Props().m_GimmickChangeRabbitCandyEndDelay;
      return;
    case RabbitCandyChangePhase::WaitEnd:
      if (Waited(m_Wait)) Finish();
      return;
  }
}
