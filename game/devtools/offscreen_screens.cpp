/*
 * Stands up an engine that draws into an offscreen frame and brings the game on it as far as an
 * idle scene framework. The constructor keeps a strict order: screen size and settings, renderer,
 * engine, the game's registration, the start scene, then the objects that are published as
 * singletons. Without a renderer it returns early and the engine pointer stays null, which is what
 * IsReady reports. The destructor undoes the shared state as well as the engine, so another
 * instance can follow in the same process.
 */
#include "game/devtools/offscreen_screens.h"

#include <string>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "game/presentation/view/ui_block.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/loading_screen.h"
#include "game/core/main.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/screens_boot.h"

BFOffscreenScreens::BFOffscreenScreens(const std::filesystem::path& contentRoot,
                                       const std::function<void()>& registerScenes) {
  engine::DeviceOverrides o;
  o.screenWidth = kWidth;
  o.screenHeight = kHeight;
  engine::Device::SetOverrides(o);
  engine::EngineSettings settings;
  settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
  if (!contentRoot.empty()) settings.contentRoot = contentRoot.string();
  std::string message;
  auto renderer = engine::SdlRenderer::Create({engine::SdlTarget::Offscreen}, &message);
  if (!renderer) {
    engine::LogError("no offscreen renderer: {}", message);
    return;
  }
  renderer->SetFrameSource(engine::CollectUiDrawList);
  // Taken before the unique_ptr is moved into the settings. The renderer goes to the engine with
  // them, so this raw pointer must not be used after m_Engine is reset.
  m_Renderer = renderer.get();
  settings.renderer = std::move(renderer);
  m_Engine = std::make_unique<engine::Engine>(std::move(settings));
  m_Engine->SetInputHook([] { engine::InputSystem::Get().ProcessFrame(); });
  BFRegisterGame(*m_Engine);
  // The loading screen's pictures come from tables a screen of its own need not load.
  BFLoadingScreen::SetMaker({});
  if (registerScenes) registerScenes();
  m_Engine->RegisterScene("start", [](engine::Scene&) { BFBootScreens(); });
  m_Engine->LoadScene("start", engine::LoadSceneMode::Single);
  if (BFUIRoot* root = BFUIRoot::Get()) {
    root->UIRoot()->SetManualSize(720, 1280);
    root->UIRoot()->UpdateScale();
  }
  BFSingleton<BFInputHelper>::CreateNamed(BFInputHelper::ObjectName, true);
  // Kept across scene loads, as the boot keeps it.
  engine::GameObject* locker = BFInputLocker::Create();
  engine::Object::DontDestroyOnLoad(locker);
  BFSingleton<BFInputLocker>::SetInstance(locker->GetComponent<BFInputLocker>());
  engine::GameObject* framework = engine::GameObject::Create(BFMain::FrameworkObjectName);
  BFSingleton<BFSceneFrameworkManager>::AdoptObject(framework);
  m_Manager = BFSingleton<BFSceneFrameworkManager>::Instance();
  m_Manager->Initialize<BFSceneLoadProcess>(BFSceneType::None);
}

BFOffscreenScreens::~BFOffscreenScreens() {
  // Popups are released while the engine still exists; the effect and block pools are emptied
  // after it is gone. The time scale is set back to 1 in case a stage left it changed.
  if (BFPopupManager* popups = BFPopupManager::Instance()) popups->ReleaseAll();
  BFTimeUtil::SetTimeScale(1.0f);
  m_Engine.reset();
  BFEffectPool::ReleaseEffectPool();
  BFUIBlockPool::Clear();
}
