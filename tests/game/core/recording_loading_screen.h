/*
 * Overrides append their names to m_Calls in call order, and tests compare that list whole or
 * count entries in it. The public fields decide what the screen answers about animations and
 * durations, while progress values go to a list of their own.
 */
#pragma once
// A loading screen that records what the framework asks of it, with settable clip lengths, so a
// switch can be driven and watched headless.
#include <string>
#include <vector>

#include "game/core/loading_screen.h"

class RecordingLoadingScreen : public engine::Cloneable<RecordingLoadingScreen, BFLoadingScreen> {
 public:
  // Has the form BFLoadingScreen::SetMaker takes; each call builds a new game object to carry the
  // component.
  static BFLoadingScreen* Make() {
    return engine::GameObject::Create(ObjectName)->AddComponent<RecordingLoadingScreen>();
  }

  bool Initialize() override {
    Note("Initialize");
    return true;
  }
  void SetLoadingType(BFLoadingType type) override {
    m_LoadingType = type;
    Note("SetLoadingType");
  }
  BFLoadingType LoadingType() const override { return m_LoadingType; }
  void SetActive(bool active) override {
    // Noted before the base call, so the entry precedes whatever the base does. The base call has
    // to stay, because IsShown is not overridden here and tests read it.
    Note(active ? "Show" : "Hide");
    BFLoadingScreen::SetActive(active);
  }
  void ResetWidgetAlpha() override { Note("ResetWidgetAlpha"); }
  void SetRuntimeLoadingActive(bool active) override {
    m_RuntimeLoadingActive = active;
    Note(active ? "RuntimeOn" : "RuntimeOff");
  }
  void SetPreLoadingActive(bool active) override {
    m_PreLoadingActive = active;
    Note(active ? "PreOn" : "PreOff");
  }
  void ShowPreLoading() override {
    // Sets the same flag as SetPreLoadingActive(true) under another name, so the list tells which
    // of the two was called.
    m_PreLoadingActive = true;
    Note("ShowPreLoading");
  }
  void HidePreLoading() override {
    m_PreLoadingActive = false;
    Note("HidePreLoading");
  }
  void DestroyIntroLoadingObject() override { Note("DestroyIntroLoadingObject"); }
  bool PlayShowAnimation() override {
    // Noted even when there is no animation: the entry means that one was asked for, not that one
    // ran.
    Note("PlayShowAnimation");
    return m_HasAnimation;
  }
  bool PlayHideAnimation() override {
    Note("PlayHideAnimation");
    return m_HasAnimation;
  }
  // A length set while m_HasAnimation is false has no effect. The two pre-loading durations below
  // do not depend on that flag.
  float GetShowAnimationDuration() const override { return m_HasAnimation ? m_ShowAnimationDuration : 0.0f; }
  float GetHideAnimationDuration() const override { return m_HasAnimation ? m_HideAnimationDuration : 0.0f; }
  float GetPreLoadingShowDuration() const override { return m_PreLoadingShowDuration; }
  float GetPreLoadingHideDuration() const override { return m_PreLoadingHideDuration; }
  // Kept out of m_Calls, so exact comparisons of that list do not depend on how often progress is
  // reported.
  void SetLoadingProgress(float rate) override { m_Progress.push_back(rate); }
  void HideLoadingProgress() override {}

  bool RuntimeLoadingActive() const { return m_RuntimeLoadingActive; }
  bool PreLoadingActive() const { return m_PreLoadingActive; }

  bool m_HasAnimation = false;
  float m_ShowAnimationDuration = 0.0f;
  float m_HideAnimationDuration = 0.0f;
  float m_PreLoadingShowDuration = 0.0f;
  float m_PreLoadingHideDuration = 0.0f;
  std::vector<std::string> m_Calls;
  std::vector<float> m_Progress;

 private:
  void Note(const char* call) { m_Calls.emplace_back(call); }

  BFLoadingType m_LoadingType = BFLoadingType::None;
  bool m_RuntimeLoadingActive = false;
  bool m_PreLoadingActive = false;
};
