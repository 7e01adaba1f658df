#pragma once
// The controller that runs beside every scene from process start to its end: it makes the
// program-wide managers, contributes the start-up load work of the first scene switch (one step
// a frame), ticks the managers every frame once the boot has finished, tells them of pause and
// quit, and tears them down in order when the framework manager goes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/scene_controller.h"
#include "game/player/auth_provider.h"

// The list of resources the boot preloads, and the preload's two counters, which the Intro's
// loading bar adds in.
class BFResourceCacheInitializer : public engine::Cloneable<BFResourceCacheInitializer> {
 public:
  static constexpr const char* TemplatePath = "Prefab/Common/ResourceCacheInitializer";

  // In preload order; empty entries are skipped.
  std::vector<std::string> m_InitObjectPathList;

  static int32_t GetTotalResourceInitCount() { return s_Total; }
  static int32_t GetCurrResourceInitCount() { return *Current(); }
  static void SetTotalResourceInitCount(int32_t count) { s_Total = count; }
  static void SetCurrResourceInitCount(int32_t count) { *Current() = count; }
  static void IncCurrResourceInitCount() { ++*Current(); }
  // The preload routine counts into this.
  static const std::shared_ptr<int>& Current();

  // The template with the screens' shared atlases.
  static void RegisterTemplate();

 private:
  static inline int32_t s_Total = 0;
};

class BFBootSceneController : public BFSceneControllerBase {
 public:
  // This build's number, carried by its version data, new accounts and play snapshots.
  static constexpr int32_t BuildNumber = 100;
  static constexpr int32_t BlockEventPoolSize = 512;
  static constexpr int32_t MatchGroupPoolSize = 128;
  static constexpr uint32_t SaveErrorTextId = 649474;
  static constexpr uint32_t DiskFullTextId = 649218;
  // Fixed texts: the text table may be what failed to load.
  static constexpr std::string_view StartUpFailureTitle = "The game cannot start";
  static constexpr std::string_view StartUpFailureText =
      "Its data is damaged or missing. Your progress is untouched. The reason is in velmira.log.";

  // Set when the load is prepared; empty once the preload has run through its list.
  engine::Ref<BFResourceCacheInitializer> CacheInitializer;

  void PrepareLoad() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

  // The object templates the boot reads: the preload list, the version data (this build's
  // version) and the letter box (no bars: the screens fill the window).
  static void RegisterTemplates();

  // Whole minutes of real time since start-up, as the quit event reports them (six digits at least).
  static std::string ExecuteTimeText(int64_t minutes);

  // While the disk is full nothing is saved. In the lobby and in a stage, once no popup or lock
  // holds the input, the player is told; confirming writes the account again (a write that fails
  // again tells again on a later frame).
  static void CheckDiskFull();
  // No input lock is held and no popup or error dialog is open.
  static bool IsInputFree();

 protected:
  void Reset() override;
  void TakeSceneData(std::shared_ptr<SceneChangeParam> /*param*/) override { SetSceneNames(""); }
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  engine::Routine BeginLoad() override;
  void OnTick() override;
  void OnLateTick() override {}
  void OnRelease() override;

 private:
  void AddTableLoad(BFSceneLoadFunctionList& functions);
  // A table set the game cannot run on stops the start here: told on screen (the answer quits)
  // or, headless, at once by quitting with the reason for the program's exit.
  engine::Routine CheckTables();
  engine::Routine LoadVersionInfo();
  engine::Routine LoadPropertyData();
  engine::Routine LoadInputLocker();
  engine::Routine LoadOptionsAndSound();
  engine::Routine LoadPlayerData();
  engine::Routine LoadUIRoot();
  engine::Routine LoadPopupManager();
  engine::Routine LoadGoodsInfo();
  engine::Routine LoadEffectPool();
  engine::Routine FillBlockEventPool();
  engine::Routine FillMatchGroupPool();
  engine::Routine PreloadResourceCache();
  void ReleaseManagers();
  // A failed write (a full disk excepted) blocks saving and, once per run, shows the notice
  // naming the folder and the reason, whose answer quits the game.
  void CheckSaveError();
  engine::Routine ShowSaveError();
  // The account's cloud copy: a local stand-in of the online database in the data folder,
  // signed in under this device's id.
  void InstallAccountSync();
  void InstallRewardAdsHooks();

  bool m_SaveErrorShown = false;
  std::unique_ptr<BFAuthProvider> m_Auth;
};
