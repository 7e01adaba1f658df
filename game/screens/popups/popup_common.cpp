/*
 * Fills and drives three popups: a question with a choice of button groups, a toast that hides
 * itself after a delay, and an error message. Each looks up its widgets by path in OnInitialize,
 * accepts only its own request type in CanShow and copies the request's texts into labels in
 * OnShow. The question popup can be given a new request while it still holds an old one, and the
 * toast restarts its timer in that case.
 */
#include "game/screens/popups/popup_common.h"

#include "engine/ui/label.h"
#include "game/core/object_util.h"
#include "game/presentation/sound/ui_sound.h"

namespace {

engine::Label* LabelAt(const engine::GameObject* root, std::string_view path) {
  return BFComponentUtil::GetComponentInChildNamed<engine::Label>(root, path);
}

// Null when the path does not exist; root itself must not be null.
engine::GameObject* ObjectAt(const engine::GameObject* root, std::string_view path) {
  const engine::Transform* t = root->GetTransform()->Find(path);
  return t ? t->GetGameObject() : nullptr;
}

}  // namespace

// ---- common ---------------------------------------------------------------------------------

bool BFPopup_Common::OnInitialize() {
  engine::GameObject* root = GetGameObject();
  m_NameLabel = LabelAt(root, "Title");
  m_ContextLabel = LabelAt(root, "Context");
  // The order must match the values of BFPopupButtonType, because UpdateUIState compares the type
  // with the index: value 2 shows "Buttons/YesNo" and hides the others. The container must not be
  // larger than this list.
  static constexpr const char* groups[] = {"Buttons/Close", "Buttons/Confirm", "Buttons/YesNo", "Buttons/AcceptRefuse"};
  for (std::size_t i = 0; i < m_ButtonGroupContainer.size(); ++i) m_ButtonGroupContainer[i] = ObjectAt(root, groups[i]);
  m_YesButtonSound = BFComponentUtil::GetComponentInChildNamed<BFUISound>(root, "Buttons/YesNo/Yes");
  return true;
}

bool BFPopup_Common::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<CommonPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_Common::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  // The old request is taken out before the new one is stored, so it can still be answered below,
  // after the popup already shows the new texts.
  std::shared_ptr<CommonPopupRequest> replaced = std::move(m_Current);
  m_Current = std::dynamic_pointer_cast<CommonPopupRequest>(request);
  UpdateUIState();
  // The one common popup now shows another question; the replaced one's caller gets its cancel
  // answer instead of waiting for ever.
  if (replaced && replaced != m_Current) {
    // Showing the same request again must not cancel it, hence the comparison above. Clearing the
    // callbacks afterwards keeps the replaced request from answering twice.
    replaced->InvokeCancel();
    replaced->ClearCallbacks();
  }
  return true;
}

void BFPopup_Common::UpdateUIState() {
  if (!m_Current) return;
  for (std::size_t i = 0; i < m_ButtonGroupContainer.size(); ++i)
    BFObjectUtil::SetActive(m_ButtonGroupContainer[i].Get(), static_cast<std::size_t>(m_Current->ButtonType) == i);
  if (engine::Label* l = m_NameLabel.Get()) l->SetText(m_Current->Title);
  if (engine::Label* l = m_ContextLabel.Get()) l->SetText(m_Current->Message);
  if (BFUISound* s = m_YesButtonSound.Get()) s->SetEnabled(!m_Current->MuteYesSound);
}

bool BFPopup_Common::OnBackKey() {
  if (!m_Current) return false;
  // With a single confirm button, the back key counts as that button. It returns true even when
  // CanClose refuses, so the key press goes no further here; other button types follow the base
  // class.
  if (m_Current->ButtonType == BFPopupButtonType::Confirm) {
    if (CanClose()) Confirm();
    return true;
  }
  return BFPopupObject::OnBackKey();
}

void BFPopup_Common::OnClick_Close() {
  if (!m_Current) return;
  // Same rule as for the back key: a confirm-only popup is never closed as a refusal from here.
  if (m_Current->ButtonType == BFPopupButtonType::Confirm) {
    if (CanClose()) Confirm();
    return;
  }
  Close(false);
}

// ---- toasts ---------------------------------------------------------------------------------

bool BFPopup_CommonAutoHide::OnInitialize() {
  engine::GameObject* root = GetGameObject();
  m_PositionTransform = ObjectAt(root, "Position");
  m_ContextLabel = LabelAt(root, "Position/Context");
  m_SubjectLabel = LabelAt(root, "Position/Subject");
  return true;
}

bool BFPopup_CommonAutoHide::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<CommonAutoHidePopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_CommonAutoHide::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Current = request;
  engine::Vector3 position{};
  // Tested before the plain type, because an Ex request that passed CanShow also casts to the
  // plain one and would lose its subject there.
  if (auto* ex = dynamic_cast<CommonAutoHideExPopupRequest*>(request.get())) {
    if (engine::Label* l = m_SubjectLabel.Get()) {
      l->SetAlpha(0.0f);
      l->SetText(ex->Subject);
    }
    if (engine::Label* l = m_ContextLabel.Get()) l->SetText(ex->Message);
    position = ex->Position;
  } else if (auto* plain = dynamic_cast<CommonAutoHidePopupRequest*>(request.get())) {
    if (engine::Label* l = m_ContextLabel.Get()) {
      l->SetAlpha(0.0f);
      l->SetText(plain->Message);
    }
    position = plain->Position;
  }
  if (engine::GameObject* o = m_PositionTransform.Get()) o->GetTransform()->SetLocalPosition(position);
  SetDuration(m_ShowTweenDuration);
  // A toast shown again gets its full time: with a delay of 2 seconds and a second show after 1.5,
  // the old routine would hide it half a second later.
  if (m_HideRoutine.IsRunning()) StopRoutine(m_HideRoutine);
  m_HideRoutine = StartRoutine(HideAfterDelay());
  return true;
}

engine::Routine BFPopup_CommonAutoHide::HideAfterDelay() {
  co_await engine::WaitForSeconds{m_DelayHideTime};
  co_await engine::EndOfFrame{};
  // The handle is cleared before closing so that OnHide does not find this routine running and
  // stop it from within itself.
  m_HideRoutine = {};
  // The hide tween has its own duration; OnShow sets the show duration again next time.
  SetDuration(m_HideTweenDuration);
  CloseDirect();
}

void BFPopup_CommonAutoHide::OnHide() {
  if (m_HideRoutine.IsRunning()) StopRoutine(m_HideRoutine);
  m_HideRoutine = {};
  m_Current.reset();
}

void BFPopup_CommonAutoHide::OnRelease() {
  // Repeated here so that a popup released without being hidden leaves no timer running.
  if (m_HideRoutine.IsRunning()) StopRoutine(m_HideRoutine);
  m_HideRoutine = {};
}

// ---- error ----------------------------------------------------------------------------------

bool BFPopup_Error::OnInitialize() {
  m_NameLabel = LabelAt(GetGameObject(), "Title");
  m_ContextLabel = LabelAt(GetGameObject(), "Context");
  return true;
}

bool BFPopup_Error::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<ErrorPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_Error::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  // Relies on CanShow having accepted the request, since the result of the cast is used directly
  // below.
  m_Current = std::dynamic_pointer_cast<ErrorPopupRequest>(request);
  if (engine::Label* l = m_NameLabel.Get()) l->SetText(m_Current->Title);
  if (engine::Label* l = m_ContextLabel.Get()) l->SetText(m_Current->Message);
  return true;
}
