#include "game/board/present/block_view.h"

BFBlockView::BFBlockView() { m_States.Fill(); }

void BFBlockView::Setup(const BFBoardLayout* layout, float idleStartDelay) {
  m_Layout = layout;
  m_IdleStartDelay = idleStartDelay;
  m_States.Setup(this, layout);
}

void BFBlockView::ChangeState(BFBlockViewStateType type, BFBlockViewStateParam* record, bool force) {
  BFBlockViewState* next = m_States.GetState(type);
  if (next == nullptr) return;
  if (next == m_Current) {
    if (!force) return;
    // A forced re-entry keeps the state current, accepted or not.
    if (next->Accepts(record)) next->Enter(record);
    return;
  }
  // Refused before anything is left: the old state stays current and is stepped as before.
  if (!next->Accepts(record)) return;
  if (m_Current != nullptr) m_Current->Exit();
  // A state may still refuse once the old one is gone; then the view is without a state
  // (and idles again) rather than stepping a state it has already left.
  m_Current = next->Enter(record) ? next : nullptr;
}

void BFBlockView::EnterIdle(bool playNow, float firstWait) {
  auto* record = GetStateParam<IdleViewStateParam>();
  record->Set(firstWait, playNow);
  ChangeState(BFBlockViewStateType::Idle, record, false);
}

void BFBlockView::ForceIdle() {
  if (m_Current != nullptr) m_Current->Exit();
  m_Current = nullptr;
  EnterIdle(false, 0.0f);
}

void BFBlockView::ResetInfo() {
  m_Current = nullptr;
  m_IdleTimer = 0.0f;
}

void BFBlockView::UpdateFrame(float deltaTime, float smoothDeltaTime) {
  if (m_Current == nullptr) {
    m_IdleTimer += deltaTime;
    if (IdleStartDelay() <= m_IdleTimer) EnterIdle(false, 0.0f);
  }
  if (m_Current != nullptr) {
    m_Current->Step(deltaTime, smoothDeltaTime);
    if (m_Current->IsFinished()) {
      m_Current->Exit();
      m_IdleTimer = 0.0f;
      m_Current = nullptr;
    }
  }
}

void BFBlockView::Bind(uint32_t uid) {
  Uid = uid;
  m_Visible = true;
  m_IdleTimer = 0.0f;
}

void BFBlockView::Unbind() {
  ResetInfo();
  Uid = 0;
  X = -1;
  Y = -1;
  ParentUid = 0;
  m_Visible = false;
}
