#pragma once
// What the scene framework asks of the loading screen. The screen itself (its pictures, chosen
// from the loading table) lives in the UI layer, which installs its maker at start-up; without
// one the framework switches scenes without a loading screen.
#include <cstdint>
#include <functional>

#include "engine/core/game_object.h"
#include "game/core/input_helper.h"
#include "game/core/loading_type.h"

class BFLoadingScreen : public engine::Component, public IInputHandler {
 public:
  static constexpr const char* ObjectName = "UILoading";
  using Maker = std::function<BFLoadingScreen*()>;

  // The UI layer's maker; an empty one removes it.
  static void SetMaker(Maker maker);
  // A new screen, or nullptr when no maker is installed or it made none.
  static BFLoadingScreen* Make();
  // The screen made last, while it is there.
  static BFLoadingScreen* Latest();

  virtual bool Initialize() { return true; }
  virtual void SetLoadingType(BFLoadingType type) = 0;
  virtual BFLoadingType LoadingType() const = 0;

  // The screen's own object; only a change is applied. Shown, it sits under the screens' root.
  virtual void SetActive(bool active);
  void AttachToScreens();
  bool IsShown() const { return GetGameObject() && GetGameObject()->ActiveSelf(); }
  // Drawn where the player sees it: shown under the screens' root (shown before the root is
  // made, it is active but out of sight).
  bool IsOnScreen() const;
  // It has been on screen since it was made: what was over the start may go.
  bool HasBeenOnScreen() const { return m_WasOnScreen || IsOnScreen(); }
  virtual void ResetWidgetAlpha() = 0;
  virtual void SetRuntimeLoadingActive(bool active) = 0;
  virtual void SetPreLoadingActive(bool active) = 0;
  virtual void ShowPreLoading() = 0;
  virtual void HidePreLoading() = 0;
  virtual void DestroyIntroLoadingObject() = 0;
  // False when there is no picture with an animation.
  virtual bool PlayShowAnimation() = 0;
  virtual bool PlayHideAnimation() = 0;
  virtual float GetShowAnimationDuration() const = 0;
  virtual float GetHideAnimationDuration() const = 0;
  virtual float GetPreLoadingShowDuration() const = 0;
  virtual float GetPreLoadingHideDuration() const = 0;
  // 0 to 1; nothing without a picture.
  virtual void SetLoadingProgress(float rate) = 0;
  virtual void HideLoadingProgress() = 0;

  // While shown it sits on the input stack: pause is always consumed, the back key while shown.
  bool OnInputEvent(BFInputEvent inputEvent) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void Update() override;

 private:
  bool m_WasOnScreen = false;
};
