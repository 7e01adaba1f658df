/*
 * Runs the process start: the first Awake copies the main scene's settings into the static app
 * environment, then builds the scene framework manager and asks it for the first scene. The
 * process-wide flag is set before anything else, so a start that stops early is not tried again by
 * a later main scene.
 */
#include "game/core/main.h"

#include <memory>

#include "engine/core/device.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/core/scene_catalog.h"

void BFMain::Awake() {
  // The main scene loaded a second time in the same process changes nothing.
  if (!BFAppEnvironment::IsProcessStarted) {
    BFAppEnvironment::IsProcessStarted = true;
    BFAppEnvironment::InitRegion();
    BFAppEnvironment::MinimumLoadingTimeMs = MinimumLoadingTimems;
    BFAppEnvironment::AppVersion = engine::Device::AppVersion();
    BFAppEnvironment::IsToolMode = m_IsToolMode;
    // Tool mode replaces only Release; another chosen type is kept. This must come before
    // TagLoadType is copied to the environment below.
    if (m_IsToolMode && m_TagLoadType == BFTagLoadType::Release) m_TagLoadType = BFTagLoadType::Debug;
    BFAppEnvironment::RestoreLanguage();
    BFAppEnvironment::TagLoadType = m_TagLoadType;
    BFAppEnvironment::LowFrameRate = LowFrameRate;
    BFAppEnvironment::HighFrameRate = HighFrameRate;
    BFAppEnvironment::FrameRateDownLimitTimeSec = FrameRateDownLimitTimeSec;
    if (m_StartScene == BFSceneType::None) return;

    engine::GameObject* object = engine::GameObject::Create(FrameworkObjectName);
    BFSingleton<BFSceneFrameworkManager>::AdoptObject(object);
    BFSceneFrameworkManager* manager = BFSingleton<BFSceneFrameworkManager>::Instance();
    if (!manager) {
      engine::LogError("process start: the scene framework manager could not be made");
      return;
    }
    // The boot controller is optional, and is added before Initialize requests the first scene.
    if (const BFSceneCatalog::ControllerClass& boot = BFSceneCatalog::Get().BootController)
      manager->AddSubFramework(boot(), nullptr);
    manager->Initialize<BFSceneLoadProcess>(m_StartScene);
  }
  engine::Object::Destroy(GetGameObject(), SelfDestroyDelaySeconds);
}
