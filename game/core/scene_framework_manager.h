#pragma once
// The scene framework manager: lives on a scene object kept across scene loads and owns the
// per-frame flow of the game. It holds the current scene controller and the sub-controllers,
// calls them every frame and late frame, passes pause and quit on, and switches scenes through
// the load process.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/scene_controller.h"
#include "game/core/scene_load_process.h"
#include "game/core/scene_types.h"

class BFSceneFrameworkBaseManager : public engine::Component {
 public:
  // Makes the controller of a registered scene type; may give nothing.
  using ControllerClass = std::function<std::shared_ptr<BFSceneControllerBase>()>;
  // Adds the load process component to an object.
  using LoadProcessClass = std::function<engine::Component*(engine::GameObject&)>;

  template <class T>
  static LoadProcessClass ComponentClass() {
    return [](engine::GameObject& object) -> engine::Component* { return object.AddComponent<T>(); };
  }

  // The first call creates the "LoadProcess" object with a component of the given class (a
  // class that is no load process throws std::bad_cast) and registers the scene types; every
  // call then requests the switch to the start scene.
  void Initialize(BFSceneType startScene, std::shared_ptr<SceneChangeParam> param,
                  const LoadProcessClass& loadProcessClass);
  template <class P>
  void Initialize(BFSceneType startScene, std::shared_ptr<SceneChangeParam> param = nullptr) {
    Initialize(startScene, std::move(param), ComponentClass<P>());
  }

  // True when the switch routine was started; false (nothing changed) when refused.
  bool NextScene(BFSceneType type, std::shared_ptr<SceneChangeParam> param, bool useDelayedLoading,
                 LoadingShowType showType, bool force = false);

  void AddSubFramework(std::shared_ptr<BFSceneControllerBase> controller, std::shared_ptr<SceneChangeParam> param);
  void RemoveSubFramework(BFSceneType type);
  bool IsExistSub(BFSceneType type) const;
  int SubFrameworkCount() const { return static_cast<int>(m_SubControllers.size()); }
  BFSceneControllerBase* GetSubFramework(int index) const;

  bool IsLoading() const;
  float LoadingRate() const;
  BFSceneControllerBase* CurrentFramework() const { return m_CurrentController.get(); }
  BFSceneType CurrentSceneType() const {
    return m_CurrentController ? m_CurrentController->SceneType() : BFSceneType::None;
  }
  BFSceneBaseLoadProcess* LoadProcess() const { return m_LoadProcess.Get(); }
  engine::GameObject* LoadProcessObject() const { return m_LoadProcessObject.Get(); }
  bool IsInitialized() const { return m_IsInitialized; }

  // False when the type is registered already.
  bool RegisterSceneType(BFSceneType type, ControllerClass controllerClass);
  template <class T>
  bool RegisterSceneType(BFSceneType type) {
    return RegisterSceneType(type,
                             [] { return std::static_pointer_cast<BFSceneControllerBase>(std::make_shared<T>()); });
  }
  bool IsRegistered(BFSceneType type) const { return m_Registry.count(type) != 0; }
  // An instance of the class as the requested kind; std::bad_cast when it is not of that kind.
  template <class T>
  static std::shared_ptr<T> CreateController(const ControllerClass& controllerClass) {
    std::shared_ptr<BFSceneControllerBase> made = controllerClass ? controllerClass() : nullptr;
    auto typed = std::dynamic_pointer_cast<T>(made);
    if (made && !typed) throw std::bad_cast();
    return typed;
  }

 protected:
  virtual engine::Routine OnLoadStartRoutine(int total);
  virtual engine::Routine OnLoadDoneRoutine();
  virtual void RegisterSceneTypes() {}
  virtual void OnInitialized() {}
  virtual void OnAfterTick() {}
  virtual void OnAfterLateTick() {}
  virtual void OnRelease() {}

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  engine::Routine SwitchScene(std::shared_ptr<BFSceneControllerBase> controller,
                              std::shared_ptr<SceneChangeParam> param, bool useDelayedLoading,
                              LoadingShowType showType);
  int CollectLoadWork();
  engine::Routine HandleLoadStart(int total);
  engine::Routine HandleLoadDone(SceneLoadArgs args);
  engine::Routine HandleScenesLoaded(SceneLoadArgs args);
  void Release();

  std::shared_ptr<BFSceneControllerBase> m_CurrentController;
  std::vector<std::shared_ptr<BFSceneControllerBase>> m_SubControllers;
  engine::Ref<BFSceneBaseLoadProcess> m_LoadProcess;
  engine::Ref<engine::GameObject> m_LoadProcessObject;
  std::map<BFSceneType, ControllerClass> m_Registry;
  bool m_IsInitialized = false;
  std::vector<std::shared_ptr<BFSceneControllerBase>> m_CollectedSubControllers;
};

// The game's manager: the scene controllers are those the scene catalog holds.
class BFSceneFrameworkManager : public engine::Cloneable<BFSceneFrameworkManager, BFSceneFrameworkBaseManager> {
 protected:
  void RegisterSceneTypes() override;
};
