/*
 * Starts the game through its main scene's object and checks what that start leaves behind: the
 * filled environment, the stored language, the framework manager and the scene finally reached.
 * The fixture points the preferences at a temporary folder and fixes the device's answers first,
 * since the start reads both. Most tests then run frames by hand and compare process-wide state
 * such as BFAppEnvironment and the manager singleton. The last test goes through the app runner
 * instead, with an engine of its own, and so clears the environment itself.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "engine/app/app_runner.h"
#include "engine/core/data_folder.h"
#include "engine/core/device.h"
#include "engine/core/prefs.h"
#include "game/core/game_constants.h"
#include "game/core/main.h"
#include "game/core/singleton.h"
#include "game/screens/common/scene_names.h"
#include "game/screens/scenes/game_start.h"
#include "tests/game/core/scene_fixture.h"

namespace {

// A throwaway data folder for the preferences the start writes.
class TempDataFolder {
 public:
  // mkdtemp writes the final name over the six X's in place, so the string itself holds the
  // folder's path afterwards. If it fails, m_Path stays empty.
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-main-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_Path = pattern;
    engine::DataFolder::SetSetting(m_Path);
    engine::Prefs::ResetCurrent();
  }
  ~TempDataFolder() {
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(m_Path, ec);
  }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

class MainTest : public SceneTest {
 protected:
  MainTest() {
    // The values are chosen so that a conversion shows: "GB" must come out as "gb" and Japanese as
    // JPN.
    engine::DeviceOverrides device;
    device.regionCode = "GB";
    device.appVersion = "2.3.4";
    device.systemLanguage = engine::SystemLanguage::Japanese;
    engine::Device::SetOverrides(device);
    BFRegisterGame(engine());
  }
  ~MainTest() override { engine::Device::ResetForTests(); }

  // The main scene's object with these settings; Awake runs when it is switched on.
  BFMain* StartMain(void (*configure)(BFMain&) = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("BFMain");
    // Switched off before the component is added, so configure can change the fields before Awake
    // reads them.
    object->SetActive(false);
    BFMain* main = object->AddComponent<BFMain>();
    if (configure) configure(*main);
    object->SetActive(true);
    return main;
  }
  static BFSceneFrameworkManager* Manager() { return BFSingleton<BFSceneFrameworkManager>::Instance(); }

  // Built after SceneTest but before the constructor's body, so the data folder is set by the time
  // the game is registered.
  TempDataFolder m_Folder;
};

}  // namespace

TEST_F(MainTest, TheDefaultStartFillsTheEnvironmentAndEndsLoadingInTheIntroScene) {
  // A Ref can still be asked after the object is destroyed, where a plain pointer would dangle.
  engine::Ref<engine::GameObject> mainObject(StartMain()->GetGameObject());
  EXPECT_TRUE(BFAppEnvironment::IsProcessStarted);
  EXPECT_EQ(BFAppEnvironment::RegionCode, "gb");
  EXPECT_EQ(BFAppEnvironment::MinimumLoadingTimeMs, 500.0f);
  EXPECT_EQ(BFAppEnvironment::AppVersion, "2.3.4");
  EXPECT_EQ(BFAppEnvironment::CurrentLanguage(), BFLanguageType::JPN);
  // The fallback of -1 cannot be mistaken for the expected 2, so a missing key fails here.
  EXPECT_EQ(engine::Prefs::Current().GetInt(GameConstants::LanguagePrefKey, -1), 2)
      << "the detected language is stored";
  EXPECT_EQ(BFAppEnvironment::TagLoadType, BFTagLoadType::Release);
  EXPECT_EQ(BFAppEnvironment::LowFrameRate, 30);
  EXPECT_EQ(BFAppEnvironment::HighFrameRate, 40);
  EXPECT_EQ(BFAppEnvironment::FrameRateDownLimitTimeSec, 10.0f);

  BFSceneFrameworkManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetGameObject()->Name(), "BFSceneFrameworkManager");
  EXPECT_EQ(manager->GetGameObject()->GetScene(), &engine().KeptScene());
  EXPECT_EQ(manager->SubFrameworkCount(), 1) << "the boot steps run beside every scene";
  EXPECT_TRUE(manager->IsLoading());

  // A frame is 0.1 s: eight end at 0.8 s, and four more reach 1.2 s, past the object's one second.
  Frames(8);  // 0.8 s
  EXPECT_TRUE(mainObject) << "the main object stays for a second";
  Frames(4);
  EXPECT_FALSE(mainObject);

  FramesUntil([&] { return BFAppEnvironment::IsBootFinished; });
  Frames(10);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kIntroSceneName);
  EXPECT_EQ(manager->CurrentSceneType(), BFSceneType::Intro);
  EXPECT_TRUE(manager->IsLoading()) << "the Intro switch's load lasts until the switch out of it";
  // Must stop the test on null, because the next line dereferences the same cast.
  ASSERT_NE(dynamic_cast<BFSceneLoadProcess*>(manager->LoadProcess()), nullptr);
  EXPECT_TRUE(dynamic_cast<BFSceneLoadProcess*>(manager->LoadProcess())->LoadingScreen()->IsShown());
}

TEST_F(MainTest, WithoutAStartSceneTheStartStopsAfterTheEnvironment) {
  engine::Ref<engine::GameObject> mainObject(
      StartMain([](BFMain& m) { m.m_StartScene = BFSceneType::None; })->GetGameObject());
  EXPECT_EQ(BFAppEnvironment::AppVersion, "2.3.4");
  EXPECT_EQ(Manager(), nullptr);
  // Two seconds, well past the time at which the default start's object is gone.
  Frames(20);
  EXPECT_TRUE(mainObject) << "the object stays";
}

TEST_F(MainTest, ToolModeLoadsTheTablesFromTheirTextForm) {
  StartMain([](BFMain& m) {
    m.m_IsToolMode = true;
    m.m_TagLoadType = BFTagLoadType::Release;
    m.m_StartScene = BFSceneType::None;
  });
  EXPECT_TRUE(BFAppEnvironment::IsToolMode);
  EXPECT_EQ(BFAppEnvironment::TagLoadType, BFTagLoadType::Debug);

  // The start does nothing in a process already marked as started, so the second case needs a
  // cleared environment.
  BFAppEnvironment::ResetForTests();
  StartMain([](BFMain& m) {
    m.m_TagLoadType = BFTagLoadType::Release;
    m.m_StartScene = BFSceneType::None;
  });
  EXPECT_EQ(BFAppEnvironment::TagLoadType, BFTagLoadType::Release);
}

TEST_F(MainTest, TheMainSceneLoadedAgainChangesNothing) {
  StartMain();
  BFSceneFrameworkManager* manager = Manager();
  Frames(15);
  // A value the start would not write itself: a second run of it would put 500 back.
  BFAppEnvironment::MinimumLoadingTimeMs = 123.0f;
  engine::Ref<engine::GameObject> second(StartMain()->GetGameObject());
  EXPECT_EQ(Manager(), manager);
  EXPECT_EQ(BFAppEnvironment::MinimumLoadingTimeMs, 123.0f);
  EXPECT_EQ(manager->SubFrameworkCount(), 1);
  Frames(12);
  EXPECT_FALSE(second);
}

TEST(SceneAppRun, AHeadlessRunOfThirtyFramesEndsInTheIntroScene) {
  TempDataFolder folder;
  engine::CommandLineOptions options;
  options.headless = true;
  options.frames = 30;
  options.dataDir = folder.Path();
  std::string scene;
  engine::RunHooks hooks;
  hooks.firstScene = kMainSceneName;
  hooks.onStart = [&scene](engine::Engine& e) {
    BFRegisterGame(e);
    // Each call overwrites the name, so the last one remains after the run. The string is captured
    // by reference and has to outlive the run.
    e.SetInputHook([&scene] { scene = engine::SceneManager::ActiveSceneName(); });
  };
  std::ostringstream err;
  EXPECT_EQ(engine::RunApp(options, hooks, err), 0) << err.str();
  EXPECT_EQ(scene, kIntroSceneName);
  EXPECT_EQ(err.str(), "");
  BFAppEnvironment::ResetForTests();

  // The same stream is used again; it was empty until here, so the name found in it comes from
  // this run.
  hooks.firstScene = "no such scene";
  EXPECT_EQ(engine::RunApp(options, hooks, err), 1);
  EXPECT_NE(err.str().find("no such scene"), std::string::npos);
  BFAppEnvironment::ResetForTests();
}
