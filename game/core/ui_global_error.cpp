/*
 * Shows a single reusable dialog and reports the player's answer through one stored callback. Show
 * finds or builds the instance, fills it and activates it last; being enabled registers it for
 * input, and being disabled or destroyed removes it. Button clicks and input events both end in
 * OnClickConfirm or OnClickClose, which take the callback out of the member before calling it.
 */
#include "game/core/ui_global_error.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_setup.h"
#include "game/core/input_locker.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"

BFUIGlobalError* BFUIGlobalError::Instance() { return BFSingleton<BFUIGlobalError>::Instance(); }

BFUIGlobalError* BFUIGlobalError::CreateInstance() {
  engine::GameObject* root = engine::GameObject::Create(ObjectName);
  // The object stays inactive while its parts are attached; Show activates it once the content is
  // in place.
  root->SetActive(false);
  auto* dialog = root->AddComponent<BFUIGlobalError>();
  dialog->m_Title = engine::GameObject::Create("Title", root->GetTransform())->AddComponent<engine::Label>();
  dialog->m_Context = engine::GameObject::Create("Context", root->GetTransform())->AddComponent<engine::Label>();
  auto button = [dialog](engine::GameObject* group, const char* name, bool answer) {
    auto* b = engine::GameObject::Create(name, group->GetTransform())->AddComponent<engine::Button>();
    // The handler holds a Ref, not the raw pointer, and looks the dialog up at click time, so a
    // click does nothing if the Ref no longer yields one.
    engine::Ref<BFUIGlobalError> self(dialog);
    b->onClick.Add([self, answer] {
      if (BFUIGlobalError* d = self.Get()) answer ? d->OnClickConfirm() : d->OnClickClose();
    });
  };
  engine::GameObject* confirm = engine::GameObject::Create("Confirm", root->GetTransform());
  button(confirm, "OK", true);
  engine::GameObject* yesNo = engine::GameObject::Create("YesNo", root->GetTransform());
  button(yesNo, "Yes", true);
  button(yesNo, "No", false);
  // The order must follow GlobalErrorButtons, since SetButtons uses the enum value as the index:
  // Confirm is 0, YesNo is 1.
  dialog->m_ButtonGroup = {engine::Ref<engine::GameObject>(confirm), engine::Ref<engine::GameObject>(yesNo)};
  engine::SetLayerRecursive(root, engine::kUiLayer);
  engine::Object::DontDestroyOnLoad(root);
  BFSingleton<BFUIGlobalError>::SetInstance(dialog);
  return dialog;
}

void BFUIGlobalError::Show(bool unlockAll, const std::string& title, const std::string& message,
                           GlobalErrorButtons buttons, Callback callback, bool infiniteShow) {
  BFUIGlobalError* dialog = Instance();
  if (!dialog) dialog = CreateInstance();
  if (engine::Label* l = dialog->m_Title.Get()) l->SetText(title);
  if (engine::Label* l = dialog->m_Context.Get()) l->SetText(message);
  // A Show while the dialog is already open replaces the pending callback, and the earlier one is
  // not called.
  dialog->m_Callback = std::move(callback);
  dialog->m_InfiniteShow = infiniteShow;
  dialog->SetButtons(buttons);
  // A paused game resumes behind the dialog.
  BFTimeUtil::SetTimeScale(1.0f);
  if (unlockAll)
    if (BFInputLocker* locker = BFInputLocker::Instance()) locker->UnLockAll();
  dialog->GetGameObject()->SetActive(true);
}

void BFUIGlobalError::ShowError(const std::string& title, const std::string& message, bool infiniteShow,
                                Callback callback) {
  Show(true, title, message, GlobalErrorButtons::Confirm, std::move(callback), infiniteShow);
}

bool BFUIGlobalError::IsActive() {
  BFUIGlobalError* dialog = Instance();
  return dialog && dialog->GetGameObject()->ActiveSelf();
}

void BFUIGlobalError::SetButtons(GlobalErrorButtons buttons) {
  for (std::size_t i = 0; i < m_ButtonGroup.size(); ++i)
    if (engine::GameObject* group = m_ButtonGroup[i].Get()) group->SetActive(static_cast<std::size_t>(buttons) == i);
  m_Mode = buttons;
}

void BFUIGlobalError::Close() { GetGameObject()->SetActive(false); }

void BFUIGlobalError::OnClickConfirm() {
  // Works on a copy because the callback may call Show and overwrite the member while it runs.
  // With m_InfiniteShow the member is kept and the dialog stays open, so every further confirm
  // calls it again.
  Callback callback = m_Callback;
  if (!m_InfiniteShow) {
    m_Callback = {};
    Close();
  }
  if (callback) callback(true);
}

void BFUIGlobalError::OnClickClose() {
  // With one button, closing is confirming.
  if (m_Mode == GlobalErrorButtons::Confirm) {
    OnClickConfirm();
    return;
  }
  // Emptying the member and closing come before the call: a callback that shows the next dialog
  // would otherwise have it closed and its callback cleared right afterwards.
  Callback callback = std::exchange(m_Callback, {});
  Close();
  if (callback) callback(false);
}

bool BFUIGlobalError::OnInputEvent(BFInputEvent inputEvent) {
  // Pause counts as handled even while the dialog is hidden. Other events pass through when it is
  // hidden and act as a close when it is visible, which in Confirm mode answers true.
  if (inputEvent == BFInputEvent::Pause) return true;
  if (!GetGameObject()->ActiveInHierarchy()) return false;
  OnClickClose();
  return true;
}

void BFUIGlobalError::OnEnable() {
  BFInputHelper::AddLastIfAny(this);
  if (m_RefreshLocalLabels) m_RefreshLocalLabels();
}

void BFUIGlobalError::OnDisable() { BFInputHelper::RemoveIfAny(this); }

void BFUIGlobalError::OnDestroy() { BFInputHelper::RemoveIfAny(this); }
