/*
 * Times gimmick motions and shows their results, with the strike and the mission count each shared
 * through a base class. A start method checks the record's kind and keeps what later updates need;
 * the updates then watch the timer or a phase and call Finish. Strikes, the ruler and the clock
 * raise a pending counter as their motion begins and lower it at the end, with release covering an
 * early stop. Oven and cuckoo hold no counter, as they finish in a single update.
 */
#include "game/presentation/handlers/gimmick_motion_handlers.h"

#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/gimmick_effects.h"
#include "game/rules/model/stage_play_state.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/gimmick_widget.h"
#include "game/rules/records/gimmick_events.h"
#include "game/presentation/sound/ingame_sound_system.h"

// --- bee and firecracker ---

bool BFGimmickStrikeHandler::OnStart(BFRenderEvent* record) {
  if (record == nullptr ||
      (record->Type != BFRenderEventType::GimmickBee && record->Type != BFRenderEventType::GimmickFirecracker))
    return false;
  // Both kinds share the flight record template.
  const BFBlockEvent* target = record->Type == BFRenderEventType::GimmickBee
                                   ? static_cast<GimmickBeeEvent*>(record)->TriggerBlock
                                   : static_cast<GimmickFirecrackerEvent*>(record)->TriggerBlock;
  m_FlightTime = record->Type == BFRenderEventType::GimmickBee
                     ? static_cast<GimmickBeeEvent*>(record)->MoveTime
                     : static_cast<GimmickFirecrackerEvent*>(record)->MoveTime;
  if (target == nullptr) return false;
  // Cell and color are copied, so the strike no longer needs the snapshot once the flight has
  // started.
  m_Target = target->Position;
  m_Color = target->Color;
  BeginPending(BFPendingKind::Action);
  PlayFlight(CellWorld(target->LaunchPosition), CellWorld(m_Target), m_FlightTime);
  return true;
}

void BFGimmickStrikeHandler::OnUpdate() {
  // The hit waits for the flight's own length. With a time of 0.4, updates at 0.2 and 0.39 return
  // early and the first at 0.4 or later strikes; a time of zero strikes at the first update.
  if (GetTimer() < m_FlightTime) return;
  if (IBFBoardEffects* fx = Effects()) fx->Boom(m_Color, CellWorld(m_Target), false);
  PlayShockWave(m_Target, ShockWaveShape::Around, false, 0.0f);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::EarthQuake);
  EndPending(BFPendingKind::Action);
  Finish();
}

void GimmickBeeHandler::PlayFlight(engine::Vector2 from, engine::Vector2 to, float duration) {
  if (IBFGimmickEffects* fx = Gimmicks()) fx->BeeMoveTarget(from, to, duration);
}

void GimmickFirecrackerHandler::PlayFlight(engine::Vector2 from, engine::Vector2 to, float duration) {
  if (IBFGimmickEffects* fx = Gimmicks()) fx->FirecrackerMoveTarget(from, to, duration);
}

// --- ruler ---

bool GimmickMovingRulerHandler::OnStart(BFRenderEvent* record) {
  if (record == nullptr || record->Type != BFRenderEventType::GimmickMovingRuler) return false;
  const BFBlockEvent* ruler = static_cast<GimmickMovingRulerEvent*>(record)->RulerBlock;
  if (ruler == nullptr) return false;
  m_Moved = false;
  m_View = FindView(ruler->Uid);
  PlaySound(IngameSoundKind::Gimmick_RulerMoving);
  BeginPending(BFPendingKind::Gimmick);
  // The second value is where the ruler moves; its clip knows the two ends only.
  const int32_t target = ruler->Value02;
  // Any other target plays no clip, but the handler still holds its counter for the full move
  // time.
  if (IBFGimmickWidget* w = BFGimmickWidgetOf(m_View); w != nullptr && (target == 9999 || target == 1))
    w->PlayRulerMovingAnimation(target);
  return true;
}

void GimmickMovingRulerHandler::OnUpdate() {
  // The update that first sees 0.5 seconds only sets the flag; the next one hides the tween and
  // lowers the counter.
  if (!m_Moved) {
    m_Moved = GetTimer() >= kMoveTime;
    return;
  }
  // One frame after the move time, as the clip's last frame has drawn.
  if (IBFGimmickWidget* w = BFGimmickWidgetOf(m_View)) w->HideRulerHitTween();
  EndPending(BFPendingKind::Gimmick);
  Finish();
}

void GimmickMovingRulerHandler::OnRelease() {
  EndAllPending();
  m_View = nullptr;
}

// --- clock ---

bool GimmickClockHandler::OnStart(BFRenderEvent* record) {
  if (record == nullptr || record->Type != BFRenderEventType::GimmickClock) return false;
  auto* r = static_cast<GimmickClockEvent*>(record);
  if (r->Block == nullptr) return false;
  m_Clock = r->Block;
  m_Moves = r->AddedMoves;
  m_FlightTime = 0.0f;
  m_Phase = Phase::Launch;
  return true;
}

void GimmickClockHandler::OnUpdate() {
  switch (m_Phase) {
    case Phase::Launch: {
      const engine::Vector2 from = CellWorld(m_Clock->Position);
      if (IBFGimmickEffects* fx = Gimmicks()) {
        fx->MissionMoveStart(from, {0, 0}, 1.0f);
        // The effect itself says how long the clock flies. Without effects the time stays at the
        // zero set in OnStart, so the flying phase ends at its first update.
        m_FlightTime = fx->ClockMoveToTarget(from, fx->MoveTurnIconWorldPosition(), m_Moves);
      }
      BeginPending(BFPendingKind::Action);
      // Flight time is measured from the launch, so the timer must restart here.
      ResetTimer();
      m_Phase = Phase::Flying;
      return;
    }
    case Phase::Flying:
      if (GetTimer() < m_FlightTime) return;
      m_Phase = Phase::Landed;
      return;
    case Phase::Landed: {
      EndPending(BFPendingKind::Action);
      // A missing play state is treated like a move limit, so the added moves still reach the
      // counter.
      const BFStagePlayState* state = Context().PlayState;
      // A stage limited by time only hears the clock.
      if (state == nullptr || state->LimitType == StageLimitType::MoveTurn) {
        if (IBFGimmickEffects* fx = Gimmicks()) {
          fx->IncMoveTurnCount(m_Moves);
          fx->PlayIncMoveTurnAnim();
        }
      }
      PlaySound(IngameSoundKind::Gimmick_ClockIncTurn);
      Finish();
      return;
    }
  }
}

// --- oven and cuckoo ---

bool BFGimmickMissionCountHandler::StartCount(BFRenderEvent* record, BFRenderEventType kind) {
  if (record == nullptr || record->Type != kind) return false;
  // Both kinds share the mission record template.
  if (kind == BFRenderEventType::GimmickMissionOven) {
    auto* r = static_cast<GimmickMissionOvenEvent*>(record);
    m_Block = r->Block;
    m_MissionIndex = r->MissionIndex;
  } else {
    auto* r = static_cast<GimmickMissionCuckooEvent*>(record);
    m_Block = r->Block;
    m_MissionIndex = r->MissionIndex;
  }
  // OnUpdate reads the block unchecked, so a record without one must be refused here.
  return m_Block != nullptr;
}

void BFGimmickMissionCountHandler::OnUpdate() {
  if (BFBlockView* view = FindView(m_Block->Uid)) view->ForceIdle();
  if (IBFGimmickEffects* fx = Gimmicks()) {
    fx->MissionMoveStart(CellWorld(m_Block->Position), {0, 0}, 1.0f);
    // An index of -1 means no icon to count on; the start effect above plays regardless.
    if (m_MissionIndex != -1) fx->IncMissionIcon(m_MissionIndex);
  }
  Finish();
}
