// The executable's run from its parsed flags, headless and offscreen.
#include "engine/app/app_runner.h"
#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {
// Counts into integers owned by the test, because the component is gone with its engine by the
// time RunApp returns.
class FrameCounter : public Cloneable<FrameCounter> {
 public:
  explicit FrameCounter(int* updates, int* quits) : m_Updates(updates), m_Quits(quits) {}
  int* m_Updates;
  int* m_Quits;

 protected:
  void Update() override { ++*m_Updates; }
  void OnApplicationQuit() override { ++*m_Quits; }
};

// The hooks capture the three pointers by value, so the variables behind them must outlive the
// RunApp call that uses the hooks.
RunHooks CountingHooks(int* updates, int* quits, std::string* scene) {
  RunHooks hooks;
  hooks.onStart = [=](Engine& engine) {
    GameObject* counter = GameObject::Create("counter");
    counter->AddComponent<FrameCounter>(updates, quits);
    // The first scene is loaded after onStart, so the counter has to survive that scene change to
    // see the frames.
    Object::DontDestroyOnLoad(counter);
    // Registered but not named as the first scene: a run must still start in the empty scene.
    engine.RegisterScene("probe", [](Scene&) {});
    *scene = "";
    // The active scene's name is copied while the run is going on, since the engine can no longer
    // be asked afterwards.
    engine.SetInputHook([scene] { *scene = SceneManager::ActiveSceneName(); });
  };
  return hooks;
}
// Every run gets its own data folder, never the player's.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = std::filesystem::temp_directory_path() / ("velmira-run-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left. The folder is not created
    // again here, because creating it is part of what the run has to do.
    std::filesystem::remove_all(m_Dir);
    // Preferences held in memory from an earlier test would otherwise show up in this one.
    Prefs::ResetCurrent();
  }
  void TearDown() override {
    Prefs::ResetCurrent();
    DataFolder::Reset();
    std::filesystem::remove_all(m_Dir);
  }
  CommandLineOptions Options() const {
    CommandLineOptions options;
    options.dataDir = m_Dir.string();
    return options;
  }
  std::filesystem::path m_Dir;
};
}  // namespace

TEST_F(HeadlessRun, RunsTheAskedFramesInTheEmptySceneAndQuits) {
  int updates = 0, quits = 0;
  std::string scene;
  CommandLineOptions options = Options();
  options.headless = true;
  options.frames = 5;
  std::ostringstream err;
  EXPECT_EQ(RunApp(options, CountingHooks(&updates, &quits, &scene), err), 0);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(scene, kEmptySceneName);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(Engine::TryCurrent(), nullptr) << "the run tears its engine down";
}

TEST_F(HeadlessRun, AScreenshotRunWritesTheLastFrameAsPng) {
  int updates = 0, quits = 0;
  std::string scene;
  CommandLineOptions options = Options();
  options.frames = 3;
  options.screenshot = m_Dir / "shot.png";
  std::ostringstream err;
  ASSERT_EQ(RunApp(options, CountingHooks(&updates, &quits, &scene), err), 0) << err.str();
  EXPECT_EQ(updates, 3);
  EXPECT_GT(std::filesystem::file_size(m_Dir / "shot.png"), 0u);

  // The parent folder does not exist, so the picture cannot be written; the run must report the
  // path and return 1.
  options.screenshot = m_Dir / "no-such-folder" / "shot.png";
  std::ostringstream err2;
  EXPECT_EQ(RunApp(options, RunHooks{}, err2), 1);
  EXPECT_THAT(err2.str(), ::testing::HasSubstr("no-such-folder/shot.png"));
}

TEST_F(HeadlessRun, WithoutADisplayTheWindowFallsBackToOffscreenAndAStopRequestEndsTheRun) {
  int updates = 0, quits = 0;
  std::string scene;
  // Set before the run begins, so the loop ends ahead of its first frame: no updates are counted,
  // yet the quit hook still runs once.
  std::atomic<bool> stop{true};
  RunHooks hooks = CountingHooks(&updates, &quits, &scene);
  hooks.stopRequested = &stop;
  CommandLineOptions options = Options();  // no --frames: until quit
  std::ostringstream err;
  EXPECT_EQ(RunApp(options, hooks, err), 0);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("offscreen"));
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(quits, 1);
}

TEST_F(HeadlessRun, CreatesTheDataFolderLogsThereAndSavesPreferencesAtQuit) {
  RunHooks hooks;
  // Nothing here saves the value explicitly, so it reaches the disk only if the run saves
  // preferences when it ends.
  hooks.onStart = [](Engine&) { PlayerPrefs::SetInt("last_frame_seen", 7); };
  CommandLineOptions options = Options();
  options.headless = true;
  options.frames = 2;
  std::ostringstream err;
  ASSERT_EQ(RunApp(options, hooks, err), 0) << err.str();
  EXPECT_TRUE(std::filesystem::exists(m_Dir / "velmira.log"));
  Prefs::ResetCurrent();  // forget the in-memory copy: read what reached the disk
  // The default of 0 differs from the stored 7, so a value that was not saved cannot pass.
  EXPECT_EQ(PlayerPrefs::GetInt("last_frame_seen", 0), 7);
}

TEST_F(HeadlessRun, ADataFolderThatCannotBeMadeIsAnErrorNotACrash) {
  std::filesystem::create_directories(m_Dir);
  // A regular file stands where the data folder's parent should be, which makes creating the
  // folder fail whatever permissions the test runs with.
  std::ofstream(m_Dir / "file") << "x";
  CommandLineOptions options;
  options.dataDir = (m_Dir / "file" / "sub").string();
  options.frames = 1;
  std::ostringstream err;
  EXPECT_EQ(RunApp(options, RunHooks{}, err), 1);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("file"));
}

TEST_F(HeadlessRun, AFirstSceneThatFailsToBuildEndsTheRunWithAnError) {
  RunHooks hooks;
  hooks.onStart = [](Engine& engine) {
    // Registering the scene succeeds; the exception comes only when the run builds it as its first
    // scene, after onStart has returned.
    engine.RegisterScene("Broken", [](Scene&) { throw std::runtime_error("no tables"); });
  };
  hooks.firstScene = "Broken";
  CommandLineOptions options = Options();
  options.headless = true;
  // With a limit of one frame, a run that ignored the failure would end normally and return 0
  // instead of hanging the test.
  options.frames = 1;
  std::ostringstream err;
  EXPECT_EQ(RunApp(options, hooks, err), 1);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("'Broken' could not be loaded"));
}
