/*
 * Each request class fixes its BFPopupType in its constructor, and the manager picks the popup by
 * that kind, so a request must reach the popup class that accepts it in CanShow. The dialog and
 * the error popup hold their request in m_Current and drop it in OnHide. The Ex toast takes its
 * behaviour from the plain toast and changes only which request it accepts.
 */
#pragma once
// The general popups most messages use: a common dialog with one of four button sets, an error
// dialog with one answer, and two toasts that fade in, stay briefly and fade out on their own.
#include <array>
#include <string>

#include "engine/core/math.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
}
class BFUISound;

// The values run from 0 to 3, and m_ButtonGroupContainer has 4 entries, so each value is also a
// valid index there.
enum class BFPopupButtonType : int32_t { Close = 0, Confirm = 1, YesNo = 2, AcceptRefuse = 3 };

class CommonPopupRequest : public BFPopupRequest {
 public:
  CommonPopupRequest() : BFPopupRequest(BFPopupType::Common) {}
  BFPopupButtonType ButtonType = BFPopupButtonType::Close;
  std::string Title;
  std::string Message;
  bool MuteYesSound = false;
};

class CommonAutoHidePopupRequest : public BFPopupRequest {
 public:
  CommonAutoHidePopupRequest() : BFPopupRequest(BFPopupType::CommonAutoHide) {}
  engine::Vector3 Position{0, 0, 0};
  std::string Message;
};

class CommonAutoHideExPopupRequest : public BFPopupRequest {
 public:
  CommonAutoHideExPopupRequest() : BFPopupRequest(BFPopupType::CommonAutoHideEx) {}
  engine::Vector3 Position{0, 0, 0};
  std::string Subject;
  std::string Message;
};

class ErrorPopupRequest : public BFPopupRequest {
 public:
  ErrorPopupRequest() : BFPopupRequest(BFPopupType::Error) {}
  std::string Title;
  std::string Message;
};

class BFPopup_Common : public BFPopupClass<BFPopup_Common> {
 public:
  void OnClick_Close();

  engine::Ref<engine::Label> m_NameLabel;
  engine::Ref<engine::Label> m_ContextLabel;
  engine::Ref<BFUISound> m_YesButtonSound;
  std::array<engine::Ref<engine::GameObject>, 4> m_ButtonGroupContainer;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  // Hide calls this before the answer callback runs, so m_Current is already empty in the handler;
  // FinishClose keeps the request alive with its own copy of the pointer.
  void OnHide() override { m_Current.reset(); }

 private:
  void UpdateUIState();
  std::shared_ptr<CommonPopupRequest> m_Current;
};

// The plain toast; the Ex toast adds a subject line.
class BFPopup_CommonAutoHide : public BFPopupClass<BFPopup_CommonAutoHide> {
 public:
  engine::Ref<engine::GameObject> m_PositionTransform;
  engine::Ref<engine::Label> m_ContextLabel;
  engine::Ref<engine::Label> m_SubjectLabel;  // Ex only
  float m_ShowTweenDuration = 0.5f;
  float m_HideTweenDuration = 3.0f;
  float m_DelayHideTime = 1.5f;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  void OnRelease() override;

 private:
  engine::Routine HideAfterDelay();
  engine::RoutineHandle m_HideRoutine;
  // Held as the base type because the plain and the Ex request have no closer class in common.
  std::shared_ptr<BFPopupRequest> m_Current;
};

class BFPopup_CommonAutoHideEx : public engine::Cloneable<BFPopup_CommonAutoHideEx, BFPopup_CommonAutoHide> {
 protected:
  // The test goes by the request's class, not its kind: a null pointer or a
  // CommonAutoHidePopupRequest gives a null cast and is refused.
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override {
    return dynamic_cast<CommonAutoHideExPopupRequest*>(request.get()) != nullptr;
  }
};

class BFPopup_Error : public BFPopupClass<BFPopup_Error> {
 public:
  engine::Ref<engine::Label> m_NameLabel;
  engine::Ref<engine::Label> m_ContextLabel;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  // Same order as in the common dialog: the request is let go before the answer runs.
  void OnHide() override { m_Current.reset(); }

 private:
  std::shared_ptr<ErrorPopupRequest> m_Current;
};
