// The boot controller: the frames its resource preload takes, the per-frame save once the boot
// has finished, and that quitting and the tear-down put the last changes on disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/atomic_file.h"
#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/prefs.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/core/ui_global_error.h"
#include "game/data/tag_data_manager.h"
#include "game/player/account_sync.h"
#include "game/player/local_auth_backend.h"
#include "game/screens/scenes/boot_scene_controller.h"
#include "game/services/analytics.h"
#include "game/services/sign_in_providers.h"
#include "tests/game/player/save_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs the boot controller on an engine with a manual clock and a save folder, so frames can be
// counted and files read back. Most tests collect the load steps, run the boot routine to its end,
// change the account and then tick, quit or release the controller. Static state is reset on both
// sides of each test, because the boot leaves flags, caches and singletons behind.
class BootTest : public player_test::SaveTest {
 protected:
  BootTest() {
    // Cleared before the engine is made, so flags and cached resources from an earlier test cannot
    // affect this one.
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    settings.contentRoot = VELMIRA_TEST_CONTENT_DIR;
    m_Engine = std::make_unique<engine::Engine>(std::move(settings));
    // Routines need a live component to run on. The engine has to exist before the object is
    // created.
    m_Host = engine::GameObject::Create("host")->AddComponent<engine::testing::Plain>();
  }
  ~BootTest() override {
    // The engine goes first, while the singletons its objects may still use exist; the registry is
    // cleared after it.
    m_Engine.reset();
    engine::SingletonRegistry::Get().Clear();
    GameConstants::ResetDerivedIds();
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
  }

  // The boot's own load functions as the first switch collects them (no tables: none are made).
  BFSceneLoadFunctionList Collect(BFBootSceneController& boot) {
    boot.PrepareLoad();
    BFSceneLoadFunctionList functions;
    boot.CollectLoadWork(functions, nullptr);
    return functions;
  }
  // Points into the given list, so the list must outlive the result. Null when no step has that
  // name.
  const SceneLoadFunction* Find(const BFSceneLoadFunctionList& functions, const std::string& name) {
    for (int i = 0; i < functions.Count(); ++i)
      if (functions.GetFunctionName(i) == name) return functions.Get(i);
    return nullptr;
  }
  // Frames the routine takes to end (it starts within the current frame).
  int FramesOf(engine::Routine routine) {
    engine::RoutineHandle handle = m_Host->StartRoutine(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < 100) {
      m_Engine->Tick();
      ++frames;
    }
    return frames;
  }
  void SetPreloadList(std::vector<std::string> paths) {
    // The list is captured by value, because the template is built later, when this function has
    // already returned. It must be registered before Collect, which makes the initializer.
    engine::Resources::RegisterTemplate(BFResourceCacheInitializer::TemplatePath, [paths](engine::GameObject& root) {
      root.AddComponent<BFResourceCacheInitializer>()->m_InitObjectPathList = paths;
    });
  }
  std::shared_ptr<BFLocalSaveManager> StoreWithChange() {
    auto store = BFSingleton<BFLocalSaveManager>::Shared();
    store->Account().UserData.UserID = "n42";
    store->Account().UserData.Gold = 777;
    // The fields are plain assignments, so the store learns of the change only through this call.
    store->MarkDirty();
    return store;
  }
  // A second manager reads the file afresh, so the result is what was written and not what the
  // first one holds in memory.
  int32_t GoldOnDisk() {
    BFLocalSaveManager other;
    other.LoadAccount();
    return other.Account().UserData.Gold;
  }

  std::unique_ptr<engine::Engine> m_Engine;
  engine::testing::Plain* m_Host = nullptr;
};

TEST_F(BootTest, ThePreloadTakesOneFramePerLoadedResourceAndOneToClose) {
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    int frames;
    int total;
  };
  // Frames are the resources that load plus one to close, while the total is the length of the
  // list. The second case loads two of three entries: 2 + 1 frames, total 3. The third loads one
  // of two: 1 + 1 frames, total 2.
  const std::vector<Case> cases = {
      {"empty list", {}, 1, 0},
      {"an empty entry between two atlases", {"Atlas/UI/Common", "", "Atlas/Ingame/Blocks"}, 3, 3},
      {"a missing resource is skipped in the same frame", {"Atlas/UI/Common", "Prefab/Nothing/Here"}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Atlas/UI/Common occurs in two cases, and without the reset the later one would find it
    // already cached.
    BFResourceCache::ResetForTests();
    SetPreloadList(c.paths);
    BFBootSceneController boot;
    BFSceneLoadFunctionList functions = Collect(boot);
    // The total is known as soon as the steps are collected, before the preload has run a frame.
    EXPECT_EQ(BFResourceCacheInitializer::GetTotalResourceInitCount(), c.total);
    EXPECT_EQ(BFResourceCacheInitializer::GetCurrResourceInitCount(), 0);
    const SceneLoadFunction* preload = Find(functions, "PreloadResourceCache");
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(functions.GetFunctionName(functions.Count() - 1), "PreloadResourceCache") << "the last step";
    EXPECT_EQ(FramesOf(preload->Function(preload->Args)), c.frames);
    // Skipped entries count as done too; otherwise the progress would stop short of the total.
    EXPECT_EQ(BFResourceCacheInitializer::GetCurrResourceInitCount(), c.total) << "complete even with skips";
    EXPECT_FALSE(boot.CacheInitializer) << "let go once the list has run";
    for (const std::string& path : c.paths)
      if (path.rfind("Atlas/", 0) == 0) {
        EXPECT_TRUE(BFResourceCache::Contains(path)) << path;
      }
  }
}

TEST_F(BootTest, TextTablesLoadWhileTheStepsAreCollectedAndOnlyTheirCheckIsAStep) {
  // The load type and the manager are both in place before Collect, which is where the tables are
  // loaded.
  BFAppEnvironment::TagLoadType = BFTagLoadType::Debug;
  BFSingleton<BFTagDataManager>::Create();
  BFBootSceneController boot;
  BFSceneLoadFunctionList functions = Collect(boot);
  // No step has been run yet, so the collecting alone loaded the tables.
  EXPECT_TRUE(BFSingleton<BFTagDataManager>::Instance()->IsLoaded());
  std::vector<std::string> names;
  for (int i = 0; i < functions.Count(); ++i) names.push_back(functions.GetFunctionName(i));
  // The whole list is compared, so a step that is added, removed or moved has to be changed here
  // as well.
  const std::vector<std::string> expected = {
      "LoadVersionInfo",    "CheckTables",        "LoadPropertyData",    "LoadInputLocker", "LoadOptionsAndSound",
      "LoadPlayerData",     "LoadUIRoot",         "LoadPopupManager",    "LoadGoodsInfo",   "LoadEffectPool",
      "FillBlockEventPool", "FillMatchGroupPool", "PreloadResourceCache"};
  EXPECT_EQ(names, expected);
}

TEST_F(BootTest, ThePerFrameSaveWaitsForTheBootAndThenWritesEveryChange) {
  auto boot = std::make_shared<BFBootSceneController>();
  Collect(*boot);
  auto store = StoreWithChange();
  // Making the routine runs none of its body; it begins when FramesOf starts it on the host.
  engine::Routine start = boot->StartLoad();  // the load has begun; the boot routine has not run yet
  boot->Tick();
  EXPECT_TRUE(store->IsDirty()) << "nothing ticks before the boot has finished";
  FramesOf(std::move(start));
  EXPECT_TRUE(BFAppEnvironment::IsBootFinished);
  boot->Tick();
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(GoldOnDisk(), 777);
}

// Without the popup framework the bare dialog tells it: once, however many frames pass, and
// nothing is written again into the folder that refused; the change waits, and OK quits.
TEST_F(BootTest, AFailedWriteIsToldOnceAndNotRetried) {
  BFAnalyticsRecorder analytics;
  BFSingleton<BFSceneFrameworkManager>::AdoptObject(engine::GameObject::Create("framework"));
  auto boot = std::make_shared<BFBootSceneController>();
  Collect(*boot);
  FramesOf(boot->StartLoad());
  auto store = StoreWithChange();
  int writes = 0;
  // The hook stands in for the system call's error: 0 lets a step pass and any other value makes
  // it fail. Only the write step is counted and refused, so writes equals the number of attempts.
  engine::AtomicFile::SetFaultHookForTests([&](std::string_view step) {
    if (step != "write") return 0;
    ++writes;
    return EIO;
  });
  // 300 frames are five seconds of play. A retry in each frame would give hundreds of writes
  // instead of 1.
  for (int frame = 0; frame < 300; ++frame) {
    boot->Tick();
    m_Engine->Tick();
  }
  // The hook is global and holds a reference to a local counter, so it has to go before the test
  // ends.
  engine::AtomicFile::SetFaultHookForTests({});
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(analytics.Count("dev_RequestPermission"), 1);
  EXPECT_TRUE(store->IsDirty()) << "the change is still waiting to be written";
  ASSERT_TRUE(BFUIGlobalError::IsActive());
  EXPECT_FALSE(m_Engine->IsQuitRequested());
  BFUIGlobalError::Instance()->OnClickConfirm();
  EXPECT_TRUE(m_Engine->IsQuitRequested());
}

TEST_F(BootTest, AFullDiskIsToldOnceTheInputIsFreeAndConfirmingWritesAgain) {
  BFAnalyticsRecorder analytics;
  auto boot = std::make_shared<BFBootSceneController>();
  Collect(*boot);
  FramesOf(boot->StartLoad());
  auto store = StoreWithChange();
  bool diskFull = true;
  // The flag is held by reference, so the disk can be freed later without changing the hook.
  // ENOSPC leads to the disk-full notice, where EIO led to the permission one.
  engine::AtomicFile::SetFaultHookForTests(
      [&](std::string_view step) { return step == "write" && diskFull ? ENOSPC : 0; });
  boot->Tick();
  ASSERT_TRUE(store->IsDiskFull());
  // The first tick found the disk full, and these must leave the change alone until someone
  // confirms.
  for (int frame = 0; frame < 5; ++frame) boot->Tick();
  EXPECT_TRUE(store->IsDirty()) << "nothing is written while the disk is full";
  EXPECT_EQ(analytics.Count("dev_RequestPermission"), 0) << "a full disk is not a permission error";

  // Ticking does not bring up the notice; this separate check does, once nothing else holds the
  // input.
  BFBootSceneController::CheckDiskFull();
  ASSERT_TRUE(BFUIGlobalError::IsActive());
  BFBootSceneController::CheckDiskFull();
  EXPECT_EQ(analytics.Count("dev_DiskFullRequest"), 1) << "the open notice holds the input";
  EXPECT_EQ(analytics.Last("dev_DiskFullRequest")->Params.at("UserID"), "n42");

  // Confirmed while the disk is still full: the write fails again and the notice comes back.
  BFUIGlobalError::Instance()->OnClickConfirm();
  EXPECT_TRUE(store->IsDiskFull());
  EXPECT_TRUE(store->IsDirty());
  // Confirming closed the notice and tried to write at once. The disk is still marked full, so the
  // next check opens a second notice, and that makes 2 events.
  BFBootSceneController::CheckDiskFull();
  EXPECT_EQ(analytics.Count("dev_DiskFullRequest"), 2);

  diskFull = false;
  // The confirmation itself writes this time, as no tick follows before the file is read.
  BFUIGlobalError::Instance()->OnClickConfirm();
  EXPECT_FALSE(store->IsDiskFull());
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(GoldOnDisk(), 777);
  engine::AtomicFile::SetFaultHookForTests({});
}

TEST_F(BootTest, TheBootConnectsTheAccountsCloudCopy) {
  auto boot = std::make_shared<BFBootSceneController>();
  BFSceneLoadFunctionList functions = Collect(*boot);
  const SceneLoadFunction* player = Find(functions, "LoadPlayerData");
  ASSERT_NE(player, nullptr);
  // The account step is run by hand before the boot routine, since collecting the steps does not
  // run them.
  FramesOf(player->Function(player->Args));
  FramesOf(boot->StartLoad());
  auto store = StoreWithChange();
  EXPECT_FALSE(BFAccountSync::IsSignedIn());
  BFAuthProvider* provider = BFAccountSync::Provider();
  ASSERT_NE(provider, nullptr) << "the boot attaches the account's sync";
  auto* backend = dynamic_cast<BFLocalAuthBackend*>(&provider->Backend());
  ASSERT_NE(backend, nullptr) << "the boot's backend is the local stand-in";
  bool answered = false;
  // Takes the value of ok, so a refused sign-in leaves answered false and fails the assertion
  // below.
  BFAccountSync::SignIn([&](bool ok, const std::string&) { answered = ok; });
  // Frames on the manual clock, each after the replies the last one asked for have come in.
  for (int frame = 0; frame < 100 && (!answered || BFAccountSync::IsBusy() || BFAccountSync::IsUploading()); ++frame) {
    backend->Drain();
    boot->Tick();
    m_Engine->Tick();
  }
  ASSERT_TRUE(answered);
  const std::string device = BFPrefs::GetString(BFDeviceAuth::DeviceIdKey);
  // The local backend knows the user by the device id, which is also the key of the cloud record
  // read below.
  EXPECT_EQ(BFAccountSync::AuthUserId(), device);
  // The first sign-in finds no cloud copy and puts this account there.
  BFLocalAuthBackend cloud(engine::DataFolder::Ensure().path / "Cloud" / "online.sqlite", device);
  auto reply = cloud.ReadRecord(device);
  // The read is answered only when the queue is worked off, so reply must not be looked at before
  // this.
  cloud.Drain();
  EXPECT_NE(reply->Text.find("n42"), std::string::npos) << reply->Text;
  boot->Release();
  EXPECT_FALSE(BFAccountSync::IsSignedIn()) << "the tear-down detaches the sync";
}

TEST_F(BootTest, QuitWritesTheLastChangesAndReportsTheRun) {
  BFAnalyticsRecorder analytics;
  BFAppEnvironment::AppVersion = "1.2.3";
  BFBootSceneController boot;
  Collect(boot);
  auto store = StoreWithChange();
  // The boot routine was never run here, so quitting writes the change even when the per-frame
  // save has not begun.
  boot.OnQuit();
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(GoldOnDisk(), 777);
  const auto* event = analytics.Last("dev_AppQuit");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->Params.at("AppVersion"), "1.2.3");
  // The minutes are padded with zeros to six digits. Longer numbers are not cut, as 1234567 below
  // keeps all seven.
  EXPECT_EQ(event->Params.at("ExecuteTimeMin").size(), 6u);
  EXPECT_EQ(event->Params.at("SceneType"), "None") << "no framework manager";
  EXPECT_EQ(BFBootSceneController::ExecuteTimeText(0), "000000");
  EXPECT_EQ(BFBootSceneController::ExecuteTimeText(1234567), "1234567");
}

TEST_F(BootTest, TheTearDownWritesTheAccountBeforeReleasingIt) {
  auto boot = std::make_shared<BFBootSceneController>();
  Collect(*boot);
  auto store = StoreWithChange();
  boot->Release();
  // The local store still holds the object, so this checks that the singleton has let go of it,
  // not that it is destroyed.
  EXPECT_EQ(BFSingleton<BFLocalSaveManager>::Instance(), nullptr);
  // With the registered store gone, a change that had not been written before the release would be
  // missing here.
  EXPECT_EQ(GoldOnDisk(), 777);
}

}  // namespace

namespace {
// Accounts are made with the build number the version data carries; one below the legacy line
// would give every new player the legacy default weapon, which the item table does not hold.
class BootVersionTest : public engine::testing::EngineTest {};

TEST_F(BootVersionTest, ThisBuildsVersionDataMakesCurrentAccounts) {
  // Done before the version is asked for, so that its data can be found.
  BFBootSceneController::RegisterTemplates();
  const BFVersion* version = BFVersion::GetVersion();
  ASSERT_NE(version, nullptr);
  // Both platforms are checked whichever one the test runs on. A number equal to the legacy line
  // already counts as current.
  EXPECT_GE(version->AosBuildNumber, GameConstants::LegacyAccountVersion);
  EXPECT_GE(version->IosBuildNumber, GameConstants::LegacyAccountVersion);
}
}  // namespace
