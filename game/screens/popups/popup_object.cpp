/*
 * Runs a popup's life: Initialize once, then SetData and Show for each request, then one of
 * several closes, which all end in Hide. BFPopupEvHandler turns button clicks into Close or
 * Confirm. A close can wait for an animation or a reversed tween; m_ClosePending marks that wait,
 * and StopPendingClose undoes whatever it holds. The manager is told first, then the popup hides,
 * and only then does the request get its answer.
 */
#include "game/screens/popups/popup_object.h"

#include <vector>

#include "engine/motion/animator.h"
#include "engine/motion/tweener.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/core/input_locker.h"
#include "game/core/object_util.h"

// Empty until some other code assigns a query; CanClose takes an empty one as no tutorial playing.
std::function<bool()>& BFPopupObject::TutorialPlayingQuery() {
  static std::function<bool()> query;
  return query;
}

// Stays true while a close is pending, because the object is deactivated only in Hide.
bool BFPopupObject::IsShow() const { return GetGameObject() && GetGameObject()->ActiveSelf(); }

bool BFPopupObject::Initialize(ClosedCallback closed) {
  m_Closed = std::move(closed);
  if (!m_TweenTargetObject) {
    std::vector<engine::Tweener*> tweens;
    BFComponentUtil::CollectComponentsInTree(GetGameObject(), tweens);
    // Without an assigned target, the object of the first tweener found in the tree is used.
    if (!tweens.empty()) m_TweenTargetObject = engine::Ref<engine::GameObject>(tweens.front()->GetGameObject());
  }
  std::vector<BFPopupEvHandler*> handlers;
  BFComponentUtil::CollectComponentsInTree(GetGameObject(), handlers);
  for (BFPopupEvHandler* h : handlers) {
    // A handler that already names a popup keeps it; only unassigned ones are pointed here.
    if (!h->m_PopupObject) h->m_PopupObject = engine::Ref<BFPopupObject>(this);
    h->Bind();
  }
  m_DoInit = OnInitialize();
  return m_DoInit;
}

bool BFPopupObject::Show() {
  // Refused before anything changes, so a popup already on screen stays as it is.
  if (!m_Request || !CanShow(m_Request)) return false;
  const BFPopupType type = m_Request->PopupType();
  // The two toasts stay out of the input list and so do not take the back key from what lies
  // below.
  if (type != BFPopupType::CommonAutoHide && type != BFPopupType::CommonAutoHideEx) BFInputHelper::AddLastIfAny(this);
  engine::GameObject* object = GetGameObject();
  // Must be read before SetActive: only a popup coming up plays its opening, a refresh does not.
  const bool wasActive = object->ActiveSelf();
  object->SetActive(true);
  if (!OnShow(m_Request)) {
    object->SetActive(false);
    BFInputHelper::RemoveIfAny(this);
    return false;
  }
  if (!wasActive) PlayForward();
  return true;
}

void BFPopupObject::NotifyClosed() {
  if (m_Closed) m_Closed(this);
}

void BFPopupObject::Close(bool immediate) {
  NotifyClosed();
  engine::Animator* animator = m_Animator.Get();
  // Without an animator there is nothing to wait for. An immediate close also cuts short a pending
  // one, since Hide stops it.
  if (immediate || !animator) {
    FinishClose(false);
    return;
  }
  if (m_ClosePending) return;  // the close already runs
  m_ClosePending = true;
  m_CloseRoutine = StartRoutine(CloseSequence());
  if (animator->GetCurrentAnimatorStateInfo(0).IsName(m_AnimatorOpenName)) animator->Play(m_AnimatorCloseName, 0);
}

engine::Routine BFPopupObject::CloseSequence() {
  // Kept in a member because StopPendingClose must unlock with the same key, even if the routine
  // is stopped halfway.
  m_LockKey = GetGameObject()->GetName();
  if (BFInputLocker* locker = BFInputLocker::Instance()) m_CloseLocked = locker->DirectLock(m_LockKey);
  // Real time lets the close finish even when the time scale is 0.
  if (m_CloseInRealTime)
    co_await engine::WaitForSecondsRealtime{CloseLockSeconds};
  else
    co_await engine::WaitForSeconds{CloseLockSeconds};
  co_await engine::EndOfFrame{};
  // Cleared before FinishClose, which reaches StopPendingClose through Hide; with the handle still
  // set, the routine would stop itself while running.
  m_CloseRoutine = {};
  FinishClose(false);
}

// Does not wait for an animation. During a pending close it ends that close and answers yes
// instead of no.
void BFPopupObject::Confirm() {
  NotifyClosed();
  FinishClose(true);
}

void BFPopupObject::CloseNoResponse() {
  NotifyClosed();
  Hide();
}

void BFPopupObject::CloseDirect() {
  NotifyClosed();
  StopPendingClose();
  // The tween may end after the popup is gone, so the callback holds a reference it checks, not a
  // bare this.
  engine::Ref<BFPopupObject> self(this);
  const bool reversing = PlayReverseThen([self] {
    if (BFPopupObject* popup = self.Get()) popup->FinishClose(false);
  });
  if (!reversing) {
    FinishClose(false);
    return;
  }
  // Lets the manager's next Show finish this close first through FinishPendingClose.
  m_ClosePending = true;
}

void BFPopupObject::FinishPendingClose() {
  if (m_ClosePending) FinishClose(false);
}

void BFPopupObject::FinishClose(bool confirm) {
  // Hide resets m_Request, so the request is copied first. Answering after Hide lets a handler
  // open the same popup again with a new request. With no request left, nobody is answered twice.
  std::shared_ptr<BFPopupRequest> request = m_Request;
  Hide();
  if (!request) return;
  if (confirm)
    request->InvokeConfirm();
  else
    request->InvokeCancel();
  request->ClearCallbacks();
}

void BFPopupObject::StopPendingClose() {
  StopReverseWait();
  if (m_CloseRoutine.IsRunning()) StopRoutine(m_CloseRoutine);
  m_CloseRoutine = {};
  // Unlocks only if this popup's close took the lock.
  if (m_CloseLocked) {
    if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(m_LockKey);
    m_CloseLocked = false;
  }
  m_ClosePending = false;
}

void BFPopupObject::Hide() {
  StopPendingClose();
  // OnHide runs while the object is still active and m_Request still set.
  OnHide();
  BFInputHelper::RemoveIfAny(this);
  m_Request.reset();
  if (GetGameObject()) GetGameObject()->SetActive(false);
}

void BFPopupObject::Release() {
  StopPendingClose();
  OnRelease();
  m_Request.reset();
  m_Closed = {};
  m_DoInit = false;
}

void BFPopupObject::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion{});
  t->SetLocalScale({1, 1, 1});
}

bool BFPopupObject::CanClose() const {
  if (const engine::Animator* animator = m_Animator.Get())
    if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) return false;
  if (const auto& tutorial = TutorialPlayingQuery(); tutorial && tutorial()) return false;
  return !IsPlaying();
}

bool BFPopupObject::OnBackKey() {
  if (!IsShow()) return false;
  if (CanClose()) Close(!m_Animator);
  // The key counts as handled even when CanClose refuses, so it does not reach whatever lies
  // below.
  return true;
}

bool BFPopupObject::OnInputEvent(BFInputEvent inputEvent) {
  switch (inputEvent) {
    case BFInputEvent::Escape:
      return OnBackKey();
    case BFInputEvent::Pause:
      return true;
  }
  return false;
}

void BFPopupObject::OnDestroy() {
  // A popup destroyed in mid-close would otherwise leave its input lock in place.
  StopPendingClose();
  BFInputHelper::RemoveIfAny(this);
}

// ---- button forwarder ----------------------------------------------------------------------

void BFPopupEvHandler::Bind() {
  if (m_Bound) return;
  auto* button = GetGameObject()->GetComponent<engine::Button>();
  if (!button) return;
  // Set only once a button is found, so a later Bind can still succeed, while a bound one never
  // adds a second click handler.
  m_Bound = true;
  engine::Ref<BFPopupEvHandler> self(this);
  button->onClick.Add([self] {
    BFPopupEvHandler* h = self.Get();
    if (!h) return;
    // The action is read at the click, not when bound, so a later change of m_Action takes effect.
    switch (h->m_Action) {
      case BFPopupEvAction::Close:
        h->OnClickClose();
        break;
      case BFPopupEvAction::CloseImmediate:
        h->OnClickCloseImmediate();
        break;
      case BFPopupEvAction::Confirm:
        h->OnClickConfirm();
        break;
    }
  });
}

void BFPopupEvHandler::OnClickClose() {
  if (BFPopupObject* p = m_PopupObject.Get()) p->Close(false);
}

void BFPopupEvHandler::OnClickCloseImmediate() {
  if (BFPopupObject* p = m_PopupObject.Get()) p->Close(true);
}

void BFPopupEvHandler::OnClickConfirm() {
  if (BFPopupObject* p = m_PopupObject.Get()) p->Confirm();
}
