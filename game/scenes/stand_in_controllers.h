#pragma once
// The scene names the controllers load, and a minimal lobby controller: enough for scene
// switches to run end to end until the full lobby replaces it.
#include <memory>

#include "game/core/scene_controller.h"

inline constexpr const char* kIntroSceneName = "05.Scene_Intro";
inline constexpr const char* kFieldSceneName = "30.Scene_InField";
inline constexpr const char* kIngameSceneName = "40.Scene_InGame";

// The lobby. Ready as soon as it starts.
class BFFieldScene : public BFSceneControllerBase {
 public:
  static constexpr int kOpenFieldContentsMessageId = 23;
  static constexpr int kTutorialTriggerMessageId = 4;

 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& /*functions*/) override {}
  engine::Routine BeginLoad() override;
  void OnTick() override {}
  void OnLateTick() override {}
  void OnRelease() override;
};
