#pragma once
// The game's offscreen screens (BFOffscreenScreens) over the repository's content, for tests that
// play a scene by touches, with their conveniences. A fixture keeps one as a member; the scene
// controllers it enters are registered by the function it hands over.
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
#include "game/devtools/offscreen_screens.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_block.h"
#include "game/screens/popups/popup_manager.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/content_texts.h"

namespace velmira_testing {

class GameScreensEngine {
 public:
  static constexpr int kWidth = BFOffscreenScreens::kWidth;
  static constexpr int kHeight = BFOffscreenScreens::kHeight;

  explicit GameScreensEngine(const std::function<void()>& registerScenes = {}) {
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    m_Screens = std::make_unique<BFOffscreenScreens>(VELMIRA_TEST_CONTENT_DIR, registerScenes);
    EXPECT_TRUE(m_Screens->IsReady());
    m_Engine = &m_Screens->Engine();
    m_Renderer = m_Screens->Renderer();
    m_Manager = m_Screens->Manager();
    EXPECT_NE(BFUIRoot::Get(), nullptr);
    // The screens' fixed texts in English, as the game shows them once its tables are in.
    m_Texts = std::make_unique<ContentTexts>();
    m_Texts->Load(BFLanguageType::ENG);
  }
  ~GameScreensEngine() {
    m_Texts.reset();
    m_Screens.reset();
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
  // The window resized as a player would, the new size applied and a few frames laid out.
  void Resize(int width, int height) {
    engine::Device::SetResolution(width, height, false);
    m_Engine->ApplyScreenSize();
    m_Engine->RunFrames(3);
  }
  // The screen at width x height against the golden image "<name>_<w>x<h>"; back to the
  // fixture's size afterwards.
  ::testing::AssertionResult ShotAt(const char* testFile, const std::string& name, int width, int height) {
    Resize(width, height);
    const std::string golden = name + "_" + std::to_string(width) + "x" + std::to_string(height);
    ::testing::AssertionResult result = Shot(testFile, golden.c_str());
    Resize(kWidth, kHeight);
    return result;
  }
  // The screen's size in the layout's pixels: the UI root's active height and the width it shows.
  static engine::Vector2 VirtualScreen() {
    engine::UIRoot* root = BFUIRoot::Get()->UIRoot();
    const float h = static_cast<float>(root->ActiveHeight());
    return {h * static_cast<float>(engine::Device::ScreenWidth()) / static_cast<float>(engine::Device::ScreenHeight()),
            h};
  }

 private:
  std::unique_ptr<BFOffscreenScreens> m_Screens;
  std::unique_ptr<ContentTexts> m_Texts;
  engine::Engine* m_Engine = nullptr;
  engine::SdlRenderer* m_Renderer = nullptr;
  BFSceneFrameworkManager* m_Manager = nullptr;
};

}  // namespace velmira_testing
