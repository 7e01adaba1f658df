#pragma once
// The loading half of a scene switch: loads the switch's scenes (the first alone, the others
// beside it), runs its load functions (quick ones back to back while a share of the frame
// lasts), reports progress to the controller, keeps
// the loading screen up for the minimum time of a switch that shows and hides it, lets the
// framework start the controllers and waits until the controller is ready.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/loading_screen.h"
#include "game/core/scene_load_function.h"
#include "game/core/scene_types.h"

class BFSceneControllerBase;

class BFSceneBaseLoadProcess : public engine::Component {
 public:
  BFSceneLoadFunctionList& LoadList() { return m_LoadList; }
  std::vector<std::string>& SceneList() { return m_SceneList; }
  BFSceneLoadState LoadState() const { return m_LoadState; }
  int LoadedCount() const { return m_LoadedCount; }
  int LoadObjectTotalCount() const { return m_LoadList.Count() + static_cast<int>(m_SceneList.size()); }
  // 0 while there are no steps (also once a load has ended and emptied its lists).
  float LoadingRate() const;

  // Only while no load has run since the last Clear.
  void AddSceneList(const std::string& mainName, const std::vector<std::string>* extraNames = nullptr);
  void AddLoadFunction(SceneLoadFunction entry) { m_LoadList.Add(std::move(entry)); }
  void AddLoadStartEvent(const SceneLoadStartHandler& handler) { AddTo(m_LoadStartEvent, handler); }
  void AddLoadDoneEvent(const SceneLoadHandler& handler) { AddTo(m_LoadDoneEvent, handler); }
  void AddSceneLoadDoneEvent(const SceneLoadHandler& handler) { AddTo(m_ScenesLoadedEvent, handler); }
  std::size_t LoadStartHandlerCount() const { return m_LoadStartEvent.size(); }
  std::size_t LoadDoneHandlerCount() const { return m_LoadDoneEvent.size(); }
  std::size_t ScenesLoadedHandlerCount() const { return m_ScenesLoadedEvent.size(); }
  // Ignored while a load runs.
  void Clear();

  // Starts the load routine; while one runs, the new load starts two frame ends later in its
  // place: the running routine is stopped, so it no longer waits on a released controller, and
  // the scenes and functions it has not reached yet are dropped from the lists.
  void StartLoad(std::shared_ptr<BFSceneControllerBase> controller, int subFunctionCount, bool hideAtOnce,
                 LoadingShowType showType);

  // Loading screen operations.
  virtual bool Initialize() { return true; }
  virtual void ShowLoading() {}
  virtual void HideLoading() {}
  virtual bool PlayHideAnimation() { return false; }
  virtual float GetHideAnimationDuration() { return 0.0f; }
  virtual bool PlayShowAnimation() { return false; }
  virtual float GetShowAnimationDuration() { return 0.0f; }
  virtual void ShowPreLoading() {}
  virtual void HidePreLoading() {}
  virtual void ShowRuntimeLoading() {}
  virtual float GetPreLoadingShowDuration() { return 0.0f; }
  virtual float GetPreLoadingHideDuration() { return 0.0f; }

 protected:
  virtual void OnLoadStart(BFSceneControllerBase& controller) = 0;
  virtual engine::Routine RunScenesLoadedEvent();
  virtual void OnLoadProgress(int total, int done) = 0;

 private:
  template <class H>
  static void AddTo(std::vector<H>& event, const H& handler) {
    if (!handler) return;
    // An event that is that very handler already keeps it once.
    if (event.size() == 1 && event.front() == handler) return;
    event.push_back(handler);
  }
  void ReportProgress(BFSceneControllerBase& controller);
  engine::Routine LoadRoutine(std::shared_ptr<BFSceneControllerBase> controller, int subFunctionCount, bool hideAtOnce,
                              LoadingShowType showType);
  engine::Routine DeferredStartRoutine(std::shared_ptr<BFSceneControllerBase> controller, int subFunctionCount,
                                       bool hideAtOnce, LoadingShowType showType);
  void StopRunningLoad();
  // The list entries of the load that is running or about to start.
  void ClaimWork();
  void DropClaimedWork();

  BFSceneLoadFunctionList m_LoadList;
  std::vector<std::string> m_SceneList;
  BFSceneLoadState m_LoadState = BFSceneLoadState::None;
  int m_LoadedCount = 0;
  std::vector<SceneLoadStartHandler> m_LoadStartEvent;
  std::vector<SceneLoadHandler> m_LoadDoneEvent;
  std::vector<SceneLoadHandler> m_ScenesLoadedEvent;
  engine::RoutineHandle m_LoadRoutine;
  engine::RoutineHandle m_DeferredRoutine;
  int m_ClaimedFunctions = 0;
  std::size_t m_ClaimedScenes = 0;
};

// The game's load process: drives the loading screen.
class BFSceneLoadProcess : public engine::Cloneable<BFSceneLoadProcess, BFSceneBaseLoadProcess> {
 public:
  bool Initialize() override;
  void ShowLoading() override;
  void HideLoading() override;
  bool PlayHideAnimation() override;
  float GetHideAnimationDuration() override;
  bool PlayShowAnimation() override;
  float GetShowAnimationDuration() override;
  void ShowPreLoading() override;
  void HidePreLoading() override;
  void ShowRuntimeLoading() override;
  float GetPreLoadingShowDuration() override;
  float GetPreLoadingHideDuration() override;

  BFLoadingScreen* LoadingScreen() const { return m_Loading.Get(); }

 protected:
  void OnLoadStart(BFSceneControllerBase& /*controller*/) override {}
  // The picture's bar follows the load.
  void OnLoadProgress(int total, int done) override;

 private:
  void CreateLoadingScreen();
  engine::Ref<BFLoadingScreen> m_Loading;
};
