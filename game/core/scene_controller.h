#pragma once
// The base of every scene controller and the parameters of a scene switch.
//
// A controller is a plain object the framework manager drives: it creates the current one at a
// switch, hands it the switch's parameter, collects its scenes and load functions, starts it
// once loading is done, waits for its ready flag and calls it every frame. Controllers are held
// by shared_ptr: a routine running one of their hooks keeps it alive past its release.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/message_bus.h"
#include "game/core/scene_load_function.h"
#include "game/core/scene_types.h"

class BFSceneFrameworkBaseManager;
class StageStartInfo;

class SceneChangeParam {
 public:
  virtual ~SceneChangeParam() = default;
};

// A plain move without data.
class DefaultSceneParam : public SceneChangeParam {};

// Back to the Intro scene to restart the game.
class RestartSceneParam : public SceneChangeParam {};

// Entering a stage: what to play, with its seeds and settings.
class InGameSceneParam : public SceneChangeParam {
 public:
  InGameSceneParam() = default;
  explicit InGameSceneParam(std::shared_ptr<::StageStartInfo> info) : StageStartInfo(std::move(info)) {}
  std::shared_ptr<::StageStartInfo> StageStartInfo;
};

// A message receiver, so a controller can take part in the message bus.
class BFSceneControllerBase : public BFMessageReceiver {
 public:
  BFSceneControllerBase() = default;
  ~BFSceneControllerBase() override = default;
  BFSceneControllerBase(const BFSceneControllerBase&) = delete;
  BFSceneControllerBase& operator=(const BFSceneControllerBase&) = delete;

  BFSceneType SceneType() const { return m_SceneType; }
  void SetSceneType(BFSceneType type) { m_SceneType = type; }

  bool IsReady() const { return m_IsReady; }
  // Every call with true runs the ready callback.
  void SetReady(bool ready);
  // Runs the callback at once when already ready.
  void SetReadyCallback(std::function<void()> callback);
  bool IsLoadStarted() const { return m_IsLoadStarted; }
  // Ready and all its pictures made: the loading screen stays up until then (a scene that builds
  // its views over frames after it is ready would show half-drawn frames).
  virtual bool IsDrawnWhole() const { return true; }

  // Clears the ready flag (without the callback), then Reset, then TakeSceneData.
  void SetSceneData(std::shared_ptr<SceneChangeParam> param);
  // Empty extra names are left out; the extra list is made by the first extra name given.
  void SetSceneNames(std::string mainName, const std::vector<std::string>& extraNames = {});
  const std::string& MainSceneName() const { return m_MainSceneName; }
  // nullptr while there is no extra list.
  const std::vector<std::string>* ExtraSceneNames() const { return m_ExtraSceneNames ? &*m_ExtraSceneNames : nullptr; }
  // Appends the non-empty scene names (when a list is given), then the load functions.
  void CollectLoadWork(BFSceneLoadFunctionList& functions, std::vector<std::string>* sceneNames);
  // Marks the load as started and gives BeginLoad.
  engine::Routine StartLoad();

  void PreTick() { OnPreTick(); }
  void Tick() {
    if (m_IsLoadStarted) OnTick();
  }
  void LateTick() { OnLateTick(); }
  // OnRelease, then the extra scene names go (the main name stays).
  void Release();

  // These reach the owning manager; without an owner they do nothing.
  void ChangeScene(BFSceneType type, std::shared_ptr<SceneChangeParam> param, bool useDelayedLoading,
                   LoadingShowType showType);
  void AddSubScene(std::shared_ptr<BFSceneControllerBase> controller, std::shared_ptr<SceneChangeParam> param);
  // Runs the routine on the manager's scene object, which survives scene loads.
  engine::RoutineHandle StartRoutine(engine::Routine routine);
  void SetOwner(BFSceneFrameworkBaseManager* owner);
  BFSceneFrameworkBaseManager* Owner() const;

  // Hooks.
  virtual void PrepareLoad() {}
  virtual void OnLoadProgress(int /*total*/, int /*done*/) {}
  virtual void OnLoadFinished() {}
  virtual engine::Routine OnScenesLoaded();
  virtual void OnPreTick() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

 protected:
  virtual void Reset() = 0;
  virtual void TakeSceneData(std::shared_ptr<SceneChangeParam> param) = 0;
  virtual void AddLoadFunctions(BFSceneLoadFunctionList& functions) = 0;
  virtual engine::Routine BeginLoad() = 0;
  virtual void OnTick() = 0;
  virtual void OnLateTick() = 0;
  virtual void OnRelease() = 0;

 private:
  std::optional<std::vector<std::string>> m_ExtraSceneNames;
  std::string m_MainSceneName;
  bool m_IsLoadStarted = false;
  engine::Ref<BFSceneFrameworkBaseManager> m_Owner;
  BFSceneType m_SceneType = BFSceneType::None;
  std::function<void()> m_ReadyCallback;
  bool m_IsReady = false;
};
