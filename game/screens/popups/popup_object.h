#pragma once
// The base of every popup: shows itself with a request, sits on the back-key stack while shown
// (toasts excepted), and closes with an answer, without one, or through its close animation.
// The manager is told of every close before any animation runs, so the open list only ever
// holds popups that can still answer. Its show and hide tweens are those of its tween target
// (the first object of its tree that carries tweens, unless the template names one).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/input_helper.h"
#include "game/screens/popups/popup_request.h"
#include "game/toolkit/auto_play_tween.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class BFPopupObject : public BFAutoPlayTween, public IInputHandler {
 public:
  // Only the concrete popups (BFPopupClass) are copied.
  std::unique_ptr<engine::Component> Clone() const override = 0;
  static constexpr float CloseLockSeconds = 0.3f;
  using ClosedCallback = std::function<void(BFPopupObject*)>;

  // Whether a tutorial is playing (the tutorial layer sets it); closing waits while it is.
  static std::function<bool()>& TutorialPlayingQuery();

  BFPopupType PopupType() const { return m_Request ? m_Request->PopupType() : BFPopupType::None; }
  bool IsShow() const;
  bool DoInit() const { return m_DoInit; }
  // Off the open list and still visible: the close animation or the fade-out runs.
  bool IsClosing() const { return m_ClosePending; }
  const std::shared_ptr<BFPopupRequest>& Request() const { return m_Request; }

  bool Initialize(ClosedCallback closed);
  bool Show();
  void Close(bool immediate);
  void Confirm();
  void CloseNoResponse();
  void CloseDirect();
  // Ends a close animation or fade-out now, with the answer it would have given.
  void FinishPendingClose();
  bool UpdateDirect(const std::shared_ptr<BFPopupRequest>& request) { return OnUpdateDirect(request); }
  bool UpdateUI() { return Show(); }
  void Release();
  void SetParent(engine::Transform* parent);
  void SetData(std::shared_ptr<BFPopupRequest> request) { m_Request = std::move(request); }
  bool CanClose() const;

  bool OnInputEvent(BFInputEvent inputEvent) override;

  engine::Ref<engine::Animator> m_Animator;
  std::string m_AnimatorOpenName = "Open";
  std::string m_AnimatorCloseName = "Close";

 protected:
  virtual bool OnInitialize() { return false; }
  virtual bool OnShow(const std::shared_ptr<BFPopupRequest>& /*request*/) { return false; }
  virtual bool OnBackKey();
  virtual void OnHide() {}
  virtual bool CanShow(const std::shared_ptr<BFPopupRequest>& /*request*/) { return true; }
  virtual void OnRelease() {}
  virtual bool OnUpdateDirect(const std::shared_ptr<BFPopupRequest>& /*request*/) { return false; }

  // The close animation's wait runs on real time (for popups shown while the game is paused).
  bool m_CloseInRealTime = false;

  VELMIRA_REFS_AFTER(BFAutoPlayTween, m_Animator);
  void OnDestroy() override;

 private:
  void FinishClose(bool confirm);
  void Hide();
  void NotifyClosed();
  void StopPendingClose();
  engine::Routine CloseSequence();

  bool m_DoInit = false;
  bool m_ClosePending = false;
  bool m_CloseLocked = false;
  std::string m_LockKey;
  engine::RoutineHandle m_CloseRoutine;
  ClosedCallback m_Closed;
  std::shared_ptr<BFPopupRequest> m_Request;
};

// A concrete popup class: BFPopup_Common : public BFPopupClass<BFPopup_Common> { ... }.
template <typename Derived>
class BFPopupClass : public engine::Cloneable<Derived, BFPopupObject> {};

enum class BFPopupEvAction : int32_t { Close = 0, CloseImmediate = 1, Confirm = 2 };

// On a button inside a popup: its click closes or confirms the popup it belongs to.
class BFPopupEvHandler : public engine::Cloneable<BFPopupEvHandler> {
 public:
  void OnClickClose();
  void OnClickCloseImmediate();
  void OnClickConfirm();
  // Connects the button on this object to the action; the popup does it once at initialization.
  void Bind();

  engine::Ref<BFPopupObject> m_PopupObject;
  BFPopupEvAction m_Action = BFPopupEvAction::Close;

 protected:
  VELMIRA_REFS(m_PopupObject);

 private:
  bool m_Bound = false;
};
