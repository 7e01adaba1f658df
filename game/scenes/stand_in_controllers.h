#pragma once
// Minimal controllers of the boot steps and of the Intro scene: enough for scene switches to run
// end to end until the full controllers replace them. The lobby's is the real one.
#include <memory>

#include "game/core/scene_controller.h"
#include "game/lobby/field_scene.h"

inline constexpr const char* kIntroSceneName = "05.Scene_Intro";
inline constexpr const char* kFieldSceneName = "30.Scene_InField";
inline constexpr const char* kIngameSceneName = "40.Scene_InGame";

// Runs beside every scene from process start; names no scene. Its start ends the boot steps.
class BFBootSceneController : public BFSceneControllerBase {
 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> /*param*/) override { SetSceneNames(""); }
  void AddLoadFunctions(BFSceneLoadFunctionList& /*functions*/) override {}
  engine::Routine BeginLoad() override;
  void OnTick() override {}
  void OnLateTick() override {}
  void OnRelease() override {}
};

// The Intro scene. It never reports ready: its switch's load lasts until the switch out of it.
class BFIntroSceneController : public BFSceneControllerBase {
 public:
  // Set when the switch into the Intro scene restarts the game.
  std::shared_ptr<RestartSceneParam> RestartParam;

 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override;
  // Loads the table set in the form the app environment names.
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  engine::Routine BeginLoad() override;
  void OnTick() override {}
  void OnLateTick() override {}
  void OnRelease() override {}
};
