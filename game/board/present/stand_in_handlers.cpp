/*
 * Plays a presentation record for a set time: OnStart logs the start and may refuse it, OnUpdate
 * watches the clock, logs the end and calls Finish.
 */
#include "game/board/present/stand_in_handlers.h"

std::unique_ptr<BFDirectHandler> BFStandInHandler::Make(BFRenderEventType type, const BFStandInHandlerLog* log) {
  if (!IsPresentationKind(type)) return nullptr;
  return std::make_unique<BFStandInHandler>(log);
}

bool BFStandInHandler::OnStart(BFRenderEvent* record) {
  Write(true);
  if (m_Log == nullptr) return true;
  return !m_Log->RefuseStart[static_cast<size_t>(record->Type)];
}

void BFStandInHandler::OnUpdate() {
  // Without a log the duration is 0, so the first step ends it.
  const float duration = m_Log != nullptr ? m_Log->Durations[static_cast<size_t>(GetEventType())] : 0.0f;
  if (GetTimer() >= duration) {
    Write(false);
    Finish();
  }
}

void BFStandInHandler::Write(bool started) {
  if (m_Log == nullptr || m_Log->Entries == nullptr) return;
  m_Log->Entries->push_back({GetEventType(), GetEvent(), GetTimer(), started});
}
