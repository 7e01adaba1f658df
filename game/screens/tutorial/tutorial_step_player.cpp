/*
 * Takes one step through Init, Show, Tick, End and Release. Show puts the step up at once or, with
 * a positive delay, leaves that to Tick; both ways run ShowNow and then ApplyLocker. End takes the
 * focus and the indicator down but keeps the row and the overlay, which Release lets go.
 */
#include "game/screens/tutorial/tutorial_step_player.h"

#include "game/data/other_categories.h"
#include "game/data/tutorial_records.h"
#include "game/screens/tutorial/tutorial_overlay.h"

BFTutorialStepPlayer::~BFTutorialStepPlayer() { BFInputHelper::RemoveIfAny(this); }

bool BFTutorialStepPlayer::Init(const BFTutorialData& /*tutorial*/, std::shared_ptr<BFTutorialSequenceData> row,
                                IBFTutorialOverlay* overlay, bool isFirst, bool isLast) {
  if (row == nullptr) return false;
  m_Row = std::move(row);
  m_Overlay = overlay;
  m_IsFirst = isFirst;
  m_IsLast = isLast;
  return true;
}

bool BFTutorialStepPlayer::Show() {
  if (m_Row == nullptr) return false;
  // Taken before the delay starts, so the back key is already held while the step waits.
  BFInputHelper::AddLastIfAny(this);
  if (m_Row->DelayShowTime <= 0.0f) {
    ShowNow();
    ApplyLocker();
  } else {
    // Shut for the whole wait; ApplyLocker decides anew once the step is up.
    if (m_Overlay != nullptr) m_Overlay->SetLocker(true);
    m_DelayLeft = m_Row->DelayShowTime;
  }
  m_Shown = true;
  return true;
}

void BFTutorialStepPlayer::Tick(float scaledDelta) {
  if (!m_DelayLeft) return;
  *m_DelayLeft -= scaledDelta;
  // A delay of 0.5 s with frames of 0.2 s leaves 0.3, 0.1 and -0.1, so the step appears on the
  // third frame.
  if (*m_DelayLeft > 0.0f) return;
  m_DelayLeft.reset();
  if (m_Overlay == nullptr) return;
  ShowNow();
  ApplyLocker();
}

void BFTutorialStepPlayer::ShowNow() {
  PostFocus(true);
  if (m_Overlay == nullptr) return;
  m_Overlay->SetActive(true);
  m_Overlay->StartSequence(*m_Row, m_IsFirst, m_IsLast);
}

void BFTutorialStepPlayer::ApplyLocker() {
  if (m_Overlay == nullptr) return;
  // Only a step that waits for the end of a turn keeps the whole screen shut; the others let the
  // player touch what the indicator leaves open.
  m_Overlay->SetLocker(m_Row->CompleteType == TutorialCompleteType::EndTurn && m_Row->CompleteValue1 == 1);
}

void BFTutorialStepPlayer::PostFocus(bool show) {
  if (m_Row == nullptr || m_Row->FocusBlockList.empty()) return;
  auto message = std::make_shared<TutorialFocusBlocksMessage>();
  message->IsShow = show;
  message->IsIndicatorShown = m_Row->IndicatorData != nullptr && m_Row->IndicatorData->IsShow;
  message->IsRaiseDepth = m_Row->IncHighPanelDepth;
  message->Delay = show ? m_Row->DelayShowTime : m_Row->DelayHideTime;
  // A hide message goes out with no cells.
  if (show) {
    for (const auto& cell : m_Row->FocusBlockList)
      if (cell != nullptr) message->Cells.emplace_back(cell->CoordX, cell->CoordY);
  }
  BFMessageHelper::Post(std::move(message));
}

void BFTutorialStepPlayer::End() {
  if (m_Row != nullptr) {
    PostFocus(false);
    // A negative delay counts as 0, which hides the indicator at once.
    if (m_Overlay != nullptr) m_Overlay->HideIndicator(std::max(0.0f, m_Row->DelayHideTime));
  }
  m_DelayLeft.reset();
  m_Shown = false;
  BFInputHelper::RemoveIfAny(this);
}

void BFTutorialStepPlayer::Release() {
  m_Row = nullptr;
  if (m_Overlay != nullptr) m_Overlay->EndSequence();
  m_Overlay = nullptr;
  m_DelayLeft.reset();
  BFInputHelper::RemoveIfAny(this);
}

// Only EndTurn looks at a value: with CompleteValue1 at 1, a value1 of 1 completes the step and 0
// does not. Other types complete on the type alone.
bool BFTutorialStepPlayer::CheckComplete(TutorialCompleteType type, uint32_t value1, uint32_t /*value2*/) const {
  if (m_Row == nullptr || type != m_Row->CompleteType) return false;
  return type != TutorialCompleteType::EndTurn || static_cast<int32_t>(value1) == m_Row->CompleteValue1;
}

bool BFTutorialStepPlayer::IsCompleteType(TutorialCompleteType type) const {
  return m_Row != nullptr && m_Row->CompleteType == type;
}

bool BFTutorialStepPlayer::OnInputEvent(BFInputEvent inputEvent) {
  if (inputEvent == BFInputEvent::Escape && m_Row != nullptr && m_Overlay != nullptr && m_Overlay->IsActive())
    m_Overlay->ProcessBackButton();
  // Nothing under a shown step sees the back key.
  return true;
}
