#pragma once
// Process start: the one component of the main scene. When the engine creates it, it fills the
// app environment, creates the scene framework manager with the boot steps and requests the
// first scene switch, once per process; then its own object goes one second later.
#include <cstdint>

#include "engine/core/game_object.h"
#include "game/core/app_environment.h"
#include "game/core/scene_types.h"

class BFMain : public engine::Cloneable<BFMain> {
 public:
  static constexpr const char* FrameworkObjectName = "SceneFrameworkManager";
  static constexpr float SelfDestroyDelaySeconds = 1.0f;

  // Settings of the main scene. None: the start stops once the app environment is filled.
  BFSceneType m_StartScene = BFSceneType::Intro;
  // The game reads the compiled (binary) table set; the editor form is for tools and tests.
  BFTagLoadType m_TagLoadType = BFTagLoadType::Release;
  bool m_IsToolMode = false;
  float MinimumLoadingTimems = 500.0f;
  int32_t LowFrameRate = 30;
  int32_t HighFrameRate = 40;
  float FrameRateDownLimitTimeSec = 10.0f;

 protected:
  void Awake() override;
};
