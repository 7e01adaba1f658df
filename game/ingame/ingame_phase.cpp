/*
 * Carries the shared life cycle of a phase: Setup stores the context, Enter clears what belongs to
 * one visit, FrameHook runs per frame, and each passes on to a hook for the phase's own work.
 * IsReady joins the phase's delay with the state of the board director.
 */
#include "game/ingame/ingame_phase.h"

#include "game/board/present/board_director.h"
#include "game/core/time_util.h"
#include "game/ingame/ingame_command_log.h"
#include "game/ingame/ingame_logic_manager.h"
#include "game/ingame/stage_messages.h"

bool BFIngamePhase::Setup(BFIngamePhaseType type, const BFIngamePhaseContext& context) {
  m_Type = type;
  m_Context = context;
  return OnSetup();
}

void BFIngamePhase::Release() {
  OnRelease();
  // Cleared after the hook, so OnRelease can still use the context.
  m_Context = BFIngamePhaseContext();
}

bool BFIngamePhase::Enter(const PhaseEnterMessage* message) {
  // A message for another phase is refused before any field changes; entering without a message is
  // allowed.
  if (message != nullptr && message->Target() != m_Type) return false;
  m_ChangeRequested = false;
  m_NextPhase = BFIngamePhaseType::None;
  m_Elapsed = 0.0f;
  m_Delay = 0.0f;
  return OnEnter(message);
}

void BFIngamePhase::FrameHook() {
  // While time stands still the elapsed time is wiped, so a positive delay has to run in full
  // again.
  if (BFTimeUtil::GetTimeScale() <= 0.0f) m_Elapsed = 0.0f;
  OnFrame();
}

bool BFIngamePhase::IsReady() const {
  if (m_Delay > m_Elapsed) return false;
  const BFBoardDirector* director = m_Context.Director;
  return director == nullptr || director->SkipsPresentation() || !director->IsBusy();
}

void BFIngamePhase::SetDelay(float seconds) {
  const IngameCommandLog* log = m_Context.CommandLog;
  if (log != nullptr && log->StartMode == StageStartMode::LoadLastStage) return;
  m_Delay = seconds;
}

bool BFIngamePhase::EndReplayIfDone() {
  IngameCommandLog* log = m_Context.CommandLog;
  if (log == nullptr || log->StartMode != StageStartMode::LoadLastStage || !log->IsReplayDone()) return false;
  if (m_Context.LogicManager != nullptr) m_Context.LogicManager->FinishReplay(BFIngameLogicManager::kReplayFinishDelay);
  SetDelay(BFIngameLogicManager::kReplayFinishDelay);
  return true;
}
