#pragma once
// Stand-in for the loading screen until the real one exists: the same operations, no picture.
// It records what it was asked to show, and its animation lengths can be set, so the load
// process can be driven and watched headless.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

// The kind of switch for which the loading screen picks its picture.
enum class BFLoadingType : int32_t { None = 0, Logo = 1, Intro = 2, FieldToSingle = 3, SingleToField = 4 };

class BFUILoadingStandIn : public engine::Cloneable<BFUILoadingStandIn> {
 public:
  static constexpr const char* ObjectName = "UILoading";

  // A new screen on its own scene object (inactive until SetActive(true) is asked for).
  static BFUILoadingStandIn* Create();

  void Initialize() { Note("Initialize"); }
  void SetLoadingType(BFLoadingType type) {
    m_LoadingType = type;
    Note("SetLoadingType");
  }
  BFLoadingType LoadingType() const { return m_LoadingType; }

  // The screen's own object; only a change is applied.
  void SetActive(bool active);
  bool IsShown() const { return GetGameObject() && GetGameObject()->ActiveSelf(); }
  void ResetWidgetAlpha() { Note("ResetWidgetAlpha"); }
  void SetRuntimeLoadingActive(bool active) {
    m_RuntimeLoadingActive = active;
    Note(active ? "RuntimeOn" : "RuntimeOff");
  }
  void SetPreLoadingActive(bool active) {
    m_PreLoadingActive = active;
    Note(active ? "PreOn" : "PreOff");
  }
  void ShowPreLoading() {
    m_PreLoadingActive = true;
    Note("ShowPreLoading");
  }
  void HidePreLoading() {
    m_PreLoadingActive = false;
    Note("HidePreLoading");
  }
  void DestroyIntroLoadingObject() { Note("DestroyIntroLoadingObject"); }
  // False when there is no picture with an animation.
  bool PlayShowAnimation() {
    Note("PlayShowAnimation");
    return m_HasAnimation;
  }
  bool PlayHideAnimation() {
    Note("PlayHideAnimation");
    return m_HasAnimation;
  }
  float GetShowAnimationDuration() const { return m_HasAnimation ? m_ShowAnimationDuration : 0.0f; }
  float GetHideAnimationDuration() const { return m_HasAnimation ? m_HideAnimationDuration : 0.0f; }
  float GetPreLoadingShowDuration() const { return m_PreLoadingShowDuration; }
  float GetPreLoadingHideDuration() const { return m_PreLoadingHideDuration; }

  bool RuntimeLoadingActive() const { return m_RuntimeLoadingActive; }
  bool PreLoadingActive() const { return m_PreLoadingActive; }

  bool m_HasAnimation = false;
  float m_ShowAnimationDuration = 0.0f;
  float m_HideAnimationDuration = 0.0f;
  float m_PreLoadingShowDuration = 0.0f;
  float m_PreLoadingHideDuration = 0.0f;
  // What the screen was asked to do, in order.
  std::vector<std::string> m_Calls;

 private:
  void Note(const char* call) { m_Calls.emplace_back(call); }

  BFLoadingType m_LoadingType = BFLoadingType::None;
  bool m_RuntimeLoadingActive = false;
  bool m_PreLoadingActive = false;
};
