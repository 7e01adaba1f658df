// The scenes a run opens before the main scene, on a manual clock: the bootstrap's set-up and
// hand-over, the splash's timing and its picture, and a whole headless run that starts there.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app_runner.h"
#include "engine/core/data_folder.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/motion/tweener.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_setup.h"
#include "game/core/app_environment.h"
#include "game/core/loading_screen.h"
#include "game/core/resolution_changer.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/screens/common/scene_names.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/splash_scenes.h"
#include "game/toolkit/screen_layout.h"
#include "tests/engine/render/golden.h"
#include "tests/game/core/recording_loading_screen.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kNextProbe = "next probe";

class StartupScenesTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  StartupScenesTest() {
    engine::DeviceOverrides o;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    o.regionCode = "KR";
    o.graphicsMemoryMB = 4096;
    engine::Device::SetOverrides(o);
    BFAppEnvironment::ResetForTests();
    BFScreenLayout::ResetForTests();
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(kFrame);
    settings.contentRoot = VELMIRA_TEST_CONTENT_DIR;
    std::string message;
    auto renderer = engine::SdlRenderer::Create({engine::SdlTarget::Offscreen}, &message);
    EXPECT_TRUE(renderer) << message;
    renderer->SetFrameSource(engine::CollectUiDrawList);
    m_Renderer = renderer.get();
    settings.renderer = std::move(renderer);
    m_Engine = std::make_unique<engine::Engine>(std::move(settings));
    BFRegisterStartupScenes(*m_Engine);
    // The main scene stands empty here: only the hand-over into it is watched.
    m_Engine->RegisterScene(kMainSceneName, [](engine::Scene&) {});
    m_Engine->RegisterScene(kNextProbe, [](engine::Scene&) {});
  }
  ~StartupScenesTest() override {
    m_Engine.reset();
    BFAppEnvironment::ResetForTests();
    BFScreenLayout::ResetForTests();
    engine::Device::SetOverrides({});
  }

  // Ticks until the active scene is `name` (at most `limit` frames); the frames it took.
  int FramesUntil(const char* name, int limit) {
    for (int i = 1; i <= limit; ++i) {
      m_Engine->Tick();
      if (engine::SceneManager::ActiveSceneName() == name) return i;
    }
    return -1;
  }

  // In the scene being shown, or kept across its hand-over.
  engine::Panel* Logo() const {
    for (engine::Scene* scene : {engine::SceneManager::GetActiveScene(), &m_Engine->KeptScene()})
      for (engine::GameObject* root : scene ? scene->GetRootGameObjects() : std::vector<engine::GameObject*>{})
        if (engine::Transform* logo = root->GetTransform()->Find("Splash Logo"))
          return logo->GetGameObject()->GetComponent<engine::Panel>();
    return nullptr;
  }

  // The last frame drawn, as its pixels.
  std::vector<uint32_t> Frame() const {
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(m_Renderer->FrameSurface(), SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<uint32_t> pixels;
    if (!surface) return pixels;
    for (int y = 0; y < surface->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
      pixels.insert(pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return pixels;
  }

  // The splash's UI root, above the logo.
  static engine::GameObject* SplashRoot(const engine::Ref<engine::Panel>& logo) {
    engine::Transform* t = logo->GetTransform();
    while (t->Parent() != nullptr) t = t->Parent();
    return t->GetGameObject();
  }

  std::unique_ptr<engine::Engine> m_Engine;
  engine::SdlRenderer* m_Renderer = nullptr;
};

TEST_F(StartupScenesTest, TheBootstrapSetsUpTheRunAndTheSplashShowsItsLogoOverTheMainScenesStart) {
  m_Engine->SetTargetFrameRate(30);
  ASSERT_TRUE(m_Engine->LoadScene(kBootstrapSceneName, engine::LoadSceneMode::Single));

  // Five ends of frame after its first, the bootstrap replaces itself with the splash.
  EXPECT_EQ(FramesUntil(kSplashSceneName, 20), 5);
  EXPECT_EQ(m_Engine->TargetFrameRate(), 60);
  EXPECT_TRUE(BFScreenLayout::IsInitialized());
  EXPECT_EQ(BFAppEnvironment::RegionCode, "kr");
  EXPECT_NE(BFSingleton<BFResolutionChanger>::Instance(), nullptr);
  EXPECT_EQ(m_Engine->GetSceneByName(kBootstrapSceneName), nullptr);
  const double splashStart = m_Engine->ScaledTime();
  const engine::Ref<engine::Panel> logo = Logo();
  ASSERT_TRUE(logo);

  // The main scene opens under the picture once the picture has been drawn.
  const int frames = FramesUntil(kMainSceneName, 5);
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 2);
  EXPECT_EQ(m_Engine->GetSceneByName(kSplashSceneName), nullptr);
  ASSERT_TRUE(logo) << "the picture stays over the main scene";
  const auto* camera = SplashRoot(logo)->GetComponentInChildren<engine::Camera>(true);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->Depth(), BFSplashScreen::CameraDepth);
  // Its own layer: the game's UI cameras, which draw every widget of theirs, never draw it.
  EXPECT_TRUE(camera->IsLayerVisible(BFSplashScreen::Layer));
  EXPECT_FALSE(camera->IsLayerVisible(engine::kUiLayer));
  EXPECT_EQ(logo->GetGameObject()->Layer(), BFSplashScreen::Layer);

  // The logo stays hidden for the first pause, then fades in.
  for (int i = 0; i < 8; ++i) m_Engine->Tick();
  EXPECT_EQ(logo->Alpha(), 0.0f);

  // 0.2 s, the 0.6 s fade and 0.2 s more, then one frame: the picture goes.
  int left = 0;
  while (logo && left < 200) {
    m_Engine->Tick();
    ++left;
  }
  ASSERT_FALSE(logo) << "the picture never went";
  const double shown = m_Engine->ScaledTime() - splashStart;
  EXPECT_GE(shown, 1.0 + kFrame - 1e-6);
  EXPECT_LE(shown, 1.0 + 3 * kFrame + 1e-6);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kMainSceneName);
}

// The window shows the splash's picture from the run's first frame: the bootstrap's frames are the
// splash's own first ones (its background, the logo not yet faded in), not an empty window.
TEST_F(StartupScenesTest, EveryFrameFromTheFirstShowsTheSplashPicture) {
  ASSERT_TRUE(m_Engine->LoadScene(kBootstrapSceneName, engine::LoadSceneMode::Single));
  std::vector<std::vector<uint32_t>> frames;
  while (engine::SceneManager::ActiveSceneName() != kMainSceneName && frames.size() < 20) {
    m_Engine->Tick();
    frames.push_back(Frame());
  }
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), kMainSceneName);
  ASSERT_GE(frames.size(), 6u) << "the bootstrap's five frames and the splash's";
  const std::vector<uint32_t>& first = frames.front();
  ASSERT_EQ(first.size(), static_cast<size_t>(kWidth * kHeight));
  // A picture, not one clear colour.
  EXPECT_NE(first.front(), first.back());
  EXPECT_GT(std::count_if(first.begin(), first.end(), [&](uint32_t p) { return p != first[0]; }), kWidth * kHeight / 4);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], first) << "frame " << i + 1 << " differs";
  const engine::Ref<engine::Panel> logo = Logo();
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Alpha(), 0.0f);
  // One picture: the splash took over the bootstrap's.
  int pictures = 0;
  for (engine::GameObject* root : m_Engine->KeptScene().GetRootGameObjects())
    pictures += root->GetTransform()->Find("Splash Logo") != nullptr;
  EXPECT_EQ(pictures, 1);
}

TEST_F(StartupScenesTest, TheSplashPictureWaitsOnGameTimeSoAStoppedClockHoldsItButNotTheStart) {
  m_Engine->SetTimeScale(0);
  ASSERT_TRUE(m_Engine->LoadScene(kSplashSceneName, engine::LoadSceneMode::Single));
  const engine::Ref<engine::Panel> logo = Logo();
  ASSERT_TRUE(logo);
  EXPECT_GT(FramesUntil(kMainSceneName, 5), 0);
  for (int i = 0; i < 600; ++i) m_Engine->Tick();
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Alpha(), 0.0f);

  m_Engine->SetTimeScale(1);
  for (int i = 0; i < 120 && logo; ++i) m_Engine->Tick();
  EXPECT_FALSE(logo);
}

TEST_F(StartupScenesTest, TheBootstrapWaitsItsFrameCount) {
  const struct {
    int delay;
    int frames;  // until the next scene is active
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}, {12, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    m_Engine->RegisterScene("bootstrap probe", [delay = c.delay](engine::Scene&) {
      auto* bootstrap = engine::GameObject::Create("Bootstrap")->AddComponent<BFEmptyScene>();
      bootstrap->m_NextSceneName = kNextProbe;
      bootstrap->m_NextSceneDelayFrameCount = delay;
    });
    ASSERT_TRUE(m_Engine->LoadScene("bootstrap probe", engine::LoadSceneMode::Single));
    EXPECT_EQ(FramesUntil(kNextProbe, 40), c.frames);
    // The scene it opened stays: the hand-over happens once.
    for (int i = 0; i < 10; ++i) m_Engine->Tick();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kNextProbe);
  }
}

TEST_F(StartupScenesTest, TheSplashPictureOnceTheLogoHasFadedIn) {
  ASSERT_TRUE(m_Engine->LoadScene(kSplashSceneName, engine::LoadSceneMode::Single));
  const engine::Ref<engine::Panel> logo = Logo();
  // 0.9 s: past the fade, before the picture goes (over the main scene, empty here).
  for (int i = 0; i < 54; ++i) m_Engine->Tick();
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), kMainSceneName);
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Alpha(), 1.0f);
  EXPECT_TRUE(
      engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__), "splash"));
}

// A slow start: its loading picture is shown before the screens' root is made, so it is out of
// sight. The splash outstays its own time until that picture is on screen, then goes at once;
// no frame is left with neither.
TEST_F(StartupScenesTest, TheSplashStaysUntilTheStartsLoadingPictureIsOnScreen) {
  BFLoadingScreen::SetMaker([] { return RecordingLoadingScreen::Make(); });
  m_Engine->RegisterScene(kMainSceneName, [](engine::Scene&) { BFLoadingScreen::Make()->SetActive(true); });
  ASSERT_TRUE(m_Engine->LoadScene(kSplashSceneName, engine::LoadSceneMode::Single));
  const engine::Ref<engine::Panel> logo = Logo();
  ASSERT_TRUE(logo);
  for (int i = 0; i < 180; ++i) m_Engine->Tick();
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), kMainSceneName);
  BFLoadingScreen* loading = BFLoadingScreen::Latest();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->IsOnScreen());
  EXPECT_TRUE(logo) << "three seconds in, nothing else would be on screen";

  BFUIRoot::Create();
  int frames = 0;
  while (logo && frames < 10) {
    m_Engine->Tick();
    ++frames;
  }
  EXPECT_FALSE(logo);
  EXPECT_LE(frames, 2);
  EXPECT_TRUE(loading->IsOnScreen());
  BFLoadingScreen::SetMaker({});
  BFUIRoot::FreeInstance();
}

// A throwaway data folder for what the run saves.
class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-splash-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_Path = pattern;
    engine::DataFolder::SetSetting(m_Path);
    engine::Prefs::ResetCurrent();
  }
  ~TempDataFolder() {
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

// Nothing is drawn headless, so the bootstrap goes straight to the main scene.
TEST(StartupRun, AHeadlessRunFromTheBootstrapReachesTheFirstStage) {
  TempDataFolder folder;
  engine::CommandLineOptions options;
  options.headless = true;
  options.frames = 300;
  options.dataDir = folder.Path();
  std::vector<std::string> scenes;
  engine::RunHooks hooks;
  hooks.firstScene = kBootstrapSceneName;
  hooks.onStart = [&scenes](engine::Engine& e) {
    BFRegisterGame(e);
    e.SetInputHook([&scenes] {
      std::string name = engine::SceneManager::ActiveSceneName();
      if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
    });
  };
  std::ostringstream err;
  EXPECT_EQ(engine::RunApp(options, hooks, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::vector<std::string> expected = {kBootstrapSceneName, kMainSceneName, kIntroSceneName, kIngameSceneName};
  EXPECT_EQ(scenes, expected);
  BFAppEnvironment::ResetForTests();
}

}  // namespace
