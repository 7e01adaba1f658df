#pragma once
// The game's screens over a fresh engine, for tests that play a scene by touches: a 360 x 640
// screen drawn offscreen (the UI at the 720 x 1280 design size), a manual clock of 60 frames a
// second, the repository's content, the game registered, the boot's screens (UI root, popups,
// message bus), the input stack and locker, and the scene framework with nothing loaded. A
// fixture keeps one as a member; the scene controllers it enters are registered by the function
// it hands over, which runs before the framework starts (the framework takes the catalog then).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "game/board/view/ui_block.h"
#include "game/core/app_environment.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/loading_screen.h"
#include "game/core/main.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/effects/ui_effect.h"
#include "game/popups/popup_manager.h"
#include "game/scenes/game_start.h"
#include "game/scenes/screens_boot.h"
#include "tests/engine/render/golden.h"

namespace velmira_testing {

class GameScreensEngine {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  explicit GameScreensEngine(const std::function<void()>& registerScenes = {}) {
    engine::DeviceOverrides o;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    engine::Device::SetOverrides(o);
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    settings.contentRoot = VELMIRA_TEST_CONTENT_DIR;
    std::string message;
    auto renderer = engine::SdlRenderer::Create({engine::SdlTarget::Offscreen}, &message);
    EXPECT_TRUE(renderer) << message;
    renderer->SetFrameSource(engine::CollectUiDrawList);
    m_Renderer = renderer.get();
    settings.renderer = std::move(renderer);
    m_Engine = std::make_unique<engine::Engine>(std::move(settings));
    m_Engine->SetInputHook([] { engine::InputSystem::Get().ProcessFrame(); });
    BFRegisterGame(*m_Engine);
    // The loading screen's pictures come from tables these tests do not load.
    BFLoadingScreen::SetMaker({});
    if (registerScenes) registerScenes();
    m_Engine->RegisterScene("start", [](engine::Scene&) { BFBootScreens(); });
    m_Engine->LoadScene("start", engine::LoadSceneMode::Single);
    BFUIRoot* root = BFUIRoot::Get();
    EXPECT_NE(root, nullptr);
    root->UIRoot()->SetManualSize(720, 1280);
    root->UIRoot()->UpdateScale();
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
  ~GameScreensEngine() {
    if (BFPopupManager* popups = BFPopupManager::Instance()) popups->ReleaseAll();
    BFTimeUtil::SetTimeScale(1.0f);
    m_Engine.reset();
    BFEffectPool::ReleaseEffectPool();
    BFUIBlockPool::Clear();
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    engine::Device::ResetForTests();
  }
  GameScreensEngine(const GameScreensEngine&) = delete;
  GameScreensEngine& operator=(const GameScreensEngine&) = delete;

  engine::Engine& Engine() { return *m_Engine; }
  BFSceneFrameworkManager* Manager() const { return m_Manager; }
  engine::SdlRenderer* Renderer() const { return m_Renderer; }
  static engine::Camera* UiCamera() {
    return BFUIRoot::Get()->GetGameObject()->GetComponentInChildren<engine::Camera>(true);
  }

  // Frames until the predicate holds (checked before each); whether it did within the limit.
  template <class P>
  bool FramesUntil(P predicate, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (predicate()) return true;
      m_Engine->Tick();
    }
    return predicate();
  }
  // A touch down and up on the object's position, through the UI camera and the colliders.
  void Tap(const engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    const engine::Vector3 p = UiCamera()->WorldToScreenPoint(object->GetTransform()->Position());
    engine::InputSystem::Get().PushPointerDown(engine::InputSystem::kMouseId, {p.x, p.y});
    m_Engine->RunFrames(1);
    engine::InputSystem::Get().PushPointerUp(engine::InputSystem::kMouseId, {p.x, p.y});
    m_Engine->RunFrames(1);
  }
  // Two frames on, the screen against the golden image `name` beside the test file.
  ::testing::AssertionResult Shot(const char* testFile, const char* name) {
    m_Engine->RunFrames(2);
    return engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(testFile), name);
  }

 private:
  std::unique_ptr<engine::Engine> m_Engine;
  engine::SdlRenderer* m_Renderer = nullptr;
  BFSceneFrameworkManager* m_Manager = nullptr;
};

}  // namespace velmira_testing
