/*
 * Makes the mail screen during scene loading, then drives it by tab visits. Entering starts the
 * tab, drops expired mails and shows the screen; while the tab is open, frame time feeds a clock
 * that sweeps again. Leaving stops both. The screen is optional, so the fetch and the sweeps go on
 * without one.
 */
#include "game/screens/lobby/field_mail_controller.h"

#include "engine/core/log.h"
#include "game/core/time_util.h"
#include "game/screens/lobby/field_mail_view.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/popup_helper.h"

void BFFieldMailController::OnRelease() {
  if (BFUIFieldContents_Mail* view = m_View.Get()) view->Destroy();
  m_View = nullptr;
}

void BFFieldMailController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  functions.Add(SceneLoadHandler("BFFieldMailController.LoadView",
                                 [this](SceneLoadArgs args) { return LoadView(std::move(args)); }));
}

engine::Routine BFFieldMailController::LoadView(SceneLoadArgs /*args*/) {
  BFUIFieldContents_Mail* view = BFUIFieldContents_Mail::Create();
  if (view != nullptr) {
    BFUIFieldMain* frame = GetFieldMain();
    if (engine::Transform* parent = frame ? frame->GetFieldContentsParent(FieldContentsType::Mail) : nullptr)
      view->SetParent(parent);
    view->Initialize(m_Tab);
    m_View = view;
  } else {
    engine::LogError("lobby: the Mail tab's screen could not be made");
  }
  co_return;
}

void BFFieldMailController::OnEnter(FieldContentsType /*previous*/) {
  m_Tab.Show([](int32_t code) {
    if (code == 1)
      BFPopupHelper::ShowToast567298();
    else
      BFPopupHelper::ShowToast502530();
  });
  m_Sweeping = true;
  m_SinceSweep = 0.0f;
  // Expired mails go before Show, which builds the rows from what the tab still holds.
  m_Tab.RemoveExpiredMails();
  if (BFUIFieldContents_Mail* view = m_View.Get()) view->Show();
}

void BFFieldMailController::OnLeave(FieldContentsType /*next*/) {
  m_Tab.Hide();
  m_Sweeping = false;
  if (BFUIFieldContents_Mail* view = m_View.Get()) view->Hide();
}

void BFFieldMailController::OnUpdate() { Advance(BFTimeUtil::DeltaTime()); }

void BFFieldMailController::Advance(float seconds) {
  if (!m_Sweeping) return;
  m_SinceSweep += seconds;
  // The remainder is carried over, so a long frame sweeps more than once: 1.2 s runs two sweeps
  // and keeps 0.2 s. The list is rebuilt only when a sweep removed something.
  while (m_SinceSweep >= SweepIntervalSec) {
    m_SinceSweep -= SweepIntervalSec;
    if (!m_Tab.RemoveExpiredMails().empty())
      if (BFUIFieldContents_Mail* view = m_View.Get()) view->BuildMailList();
  }
}
