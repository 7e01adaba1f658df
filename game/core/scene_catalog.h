#pragma once
// The controllers of the game's scenes. They belong to the layers above the core, which
// register them at start-up (BFRegisterGame); process start and the framework manager make
// them from here. Kept in the engine's singleton registry, so a test starts with none.
#include "game/core/scene_controller.h"
#include "game/core/scene_types.h"

#include <functional>
#include <map>
#include <memory>

class BFSceneCatalog {
 public:
  using ControllerClass = std::function<std::shared_ptr<BFSceneControllerBase>()>;

  template <class T>
  static ControllerClass ClassOf() {
    return [] { return std::static_pointer_cast<BFSceneControllerBase>(std::make_shared<T>()); };
  }

  // The sub-controller that runs beside every scene from process start.
  ControllerClass BootController;
  // The controller of each scene type that has one.
  std::map<BFSceneType, ControllerClass> SceneControllers;

  // The program's catalog, made on first use.
  static BFSceneCatalog& Get();
};
