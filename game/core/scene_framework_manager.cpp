/*
 * Switches scenes and passes the per-frame, pause and quit calls to the current controller and the
 * sub-controllers. NextScene makes a controller from the registry and starts SwitchScene, which
 * shows the loading screen, replaces the current controller and hands the collected work to the
 * load process. The handlers bound there then run the controllers' OnScenesLoaded and StartLoad
 * when the load process raises its events. Initialize has to come first, since it creates that
 * load process and fills the registry.
 */
#include "game/core/scene_framework_manager.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "game/core/app_environment.h"
#include "game/core/scene_catalog.h"

void BFSceneFrameworkBaseManager::Awake() { engine::Object::DontDestroyOnLoad(GetGameObject()); }

void BFSceneFrameworkBaseManager::Initialize(BFSceneType startScene, std::shared_ptr<SceneChangeParam> param,
                                             const LoadProcessClass& loadProcessClass) {
  if (!m_IsInitialized) {
    m_IsInitialized = true;
    // A child of the manager's object, so it survives scene loads with it.
    engine::GameObject* object = GetGameObject()->CreateChild("LoadProcess");
    engine::Component* component = loadProcessClass ? loadProcessClass(*object) : nullptr;
    m_LoadProcessObject = object;
    auto* process = dynamic_cast<BFSceneBaseLoadProcess*>(component);
    if (!process) throw std::bad_cast();
    m_LoadProcess = process;
    process->Initialize();
    engine::Transform* transform = object->GetTransform();
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalRotation({});
    transform->SetLocalPosition({0, 0, 0});
    // Has to run before the NextScene call below, which refuses a type that is not in the
    // registry.
    RegisterSceneTypes();
    OnInitialized();
  }
  int value = static_cast<int>(startScene);
  // A start scene with value 4 shows the loading screen first; one with value 5 gets OnlyHide,
  // which makes SwitchScene skip its whole show part.
  NextScene(startScene, std::move(param), false, value < 5 ? LoadingShowType::OnlyShow : LoadingShowType::OnlyHide);
}

bool BFSceneFrameworkBaseManager::RegisterSceneType(BFSceneType type, ControllerClass controllerClass) {
  if (m_Registry.count(type)) return false;
  m_Registry.emplace(type, std::move(controllerClass));
  return true;
}

bool BFSceneFrameworkBaseManager::NextScene(BFSceneType type, std::shared_ptr<SceneChangeParam> param,
                                            bool useDelayedLoading, LoadingShowType showType, bool force) {
  // Compares with the controller that is current now; a switch still waiting on its loading screen
  // has not replaced it yet.
  if (m_CurrentController && m_CurrentController->SceneType() == type && !force) return false;
  auto it = m_Registry.find(type);
  if (it == m_Registry.end()) return false;
  std::shared_ptr<BFSceneControllerBase> controller;
  // An exception from the controller class becomes a logged refusal, with the current scene left
  // as it was. An empty class or one that returns nothing throws nothing here and is refused by
  // the null check below.
  try {
    controller = CreateController<BFSceneControllerBase>(it->second);
  } catch (const std::exception& e) {
    engine::LogError("the controller of scene type {} could not be made: {}", static_cast<int>(type), e.what());
    return false;
  }
  if (!controller) return false;
  // Set before the routine starts, because SwitchScene tests the type for Intro and later
  // NextScene calls compare against it.
  controller->SetSceneType(type);
  return static_cast<bool>(
      StartRoutine(SwitchScene(std::move(controller), std::move(param), useDelayedLoading, showType)));
}

engine::Routine BFSceneFrameworkBaseManager::SwitchScene(std::shared_ptr<BFSceneControllerBase> controller,
                                                         std::shared_ptr<SceneChangeParam> param,
                                                         bool useDelayedLoading, LoadingShowType showType) {
  if (showType != LoadingShowType::OnlyHide) {
    if (useDelayedLoading) {
      if (m_LoadProcess) m_LoadProcess->ShowPreLoading();
      // The load process is tested again after each wait, since it can go away while the routine
      // is suspended; the wait time is then 0.
      co_await engine::WaitForSeconds{m_LoadProcess ? m_LoadProcess->GetPreLoadingShowDuration() : 0.0f};
      co_await engine::EndOfFrame{};
    }
    if (m_LoadProcess) m_LoadProcess->ShowLoading();
    if (controller->SceneType() == BFSceneType::Intro) {
      // For Intro, five frame ends pass between showing the screen and playing its animation, and
      // the animation's full length is waited out. The old controller stays current and keeps
      // ticking until then.
      for (int i = 0; i < 5; ++i) co_await engine::EndOfFrame{};
      if (m_LoadProcess) m_LoadProcess->PlayShowAnimation();
      co_await engine::WaitForSeconds{m_LoadProcess ? m_LoadProcess->GetShowAnimationDuration() : 0.0f};
      co_await engine::EndOfFrame{};
    }
  }

  if (m_CurrentController) {
    // Moved to a local first, so the manager already reports no current scene while the old
    // controller's OnRelease runs, and the object lives until that call returns.
    std::shared_ptr<BFSceneControllerBase> old = std::move(m_CurrentController);
    m_CurrentController.reset();
    old->Release();
  }
  m_CurrentController = controller;
  // The owner comes before the data: a TakeSceneData that calls ChangeScene or StartRoutine would
  // otherwise do nothing.
  controller->SetOwner(this);
  controller->SetSceneData(param);

  if (!m_LoadProcess) {
    engine::LogError("scene switch without a load process: Initialize has not run");
    co_return;
  }
  // The handlers are bound anew at every switch. Two bindings of one method to this manager
  // compare equal, which is what lets an event recognise a repeat.
  m_LoadProcess->AddLoadStartEvent(
      SceneLoadStartHandler::Bind<&BFSceneFrameworkBaseManager::HandleLoadStart>(this, "HandleLoadStart"));
  m_LoadProcess->AddLoadDoneEvent(
      SceneLoadHandler::Bind<&BFSceneFrameworkBaseManager::HandleLoadDone>(this, "HandleLoadDone"));
  m_LoadProcess->AddSceneLoadDoneEvent(
      SceneLoadHandler::Bind<&BFSceneFrameworkBaseManager::HandleScenesLoaded>(this, "HandleScenesLoaded"));
  // Fills the load process's function and scene lists, so it has to run before StartLoad, which
  // also takes the count it returns.
  int subFunctionCount = CollectLoadWork();
  m_LoadProcess->StartLoad(controller, subFunctionCount, useDelayedLoading, showType);
}

int BFSceneFrameworkBaseManager::CollectLoadWork() {
  m_CollectedSubControllers.clear();
  BFSceneLoadFunctionList& functions = m_LoadProcess->LoadList();
  std::vector<std::string>& scenes = m_LoadProcess->SceneList();
  const int before = functions.Count();
  // Copied: a sub-controller's hooks may add or remove sub-controllers.
  for (const std::shared_ptr<BFSceneControllerBase>& sub : std::vector(m_SubControllers)) {
    // The started flag is never cleared, so a sub-controller that stays through several switches
    // contributes its load work just until its first StartLoad.
    if (!sub || sub->IsLoadStarted()) continue;
    // Remembered so that HandleLoadDone starts exactly the sub-controllers whose work went into
    // this load.
    m_CollectedSubControllers.push_back(sub);
    sub->PrepareLoad();
    sub->CollectLoadWork(functions, &scenes);
  }
  // Taken before the current controller adds its own functions. With an empty list,
  // sub-controllers adding 2 and 1 and a current one adding 4, this gives 3 while the list ends
  // with 7, the sub-controllers' functions first.
  const int subFunctionCount = functions.Count() - before;
  if (m_CurrentController) m_CurrentController->CollectLoadWork(functions, &scenes);
  return subFunctionCount;
}

engine::Routine BFSceneFrameworkBaseManager::HandleLoadStart(int total) { co_await OnLoadStartRoutine(total); }

engine::Routine BFSceneFrameworkBaseManager::HandleScenesLoaded(SceneLoadArgs /*args*/) {
  // The local pointer keeps the controller alive across the wait, even if a switch replaces the
  // current one meanwhile.
  std::shared_ptr<BFSceneControllerBase> current = m_CurrentController;
  if (current) co_await current->OnScenesLoaded();
}

engine::Routine BFSceneFrameworkBaseManager::HandleLoadDone(SceneLoadArgs /*args*/) {
  // Copied because the loop suspends, and another CollectLoadWork could clear the member list in
  // between.
  std::vector<std::shared_ptr<BFSceneControllerBase>> collected = m_CollectedSubControllers;
  for (const std::shared_ptr<BFSceneControllerBase>& sub : collected)
    if (sub) co_await sub->StartLoad();
  // Read after the sub-controllers have finished their StartLoad one by one, so the controller
  // started last is the one current at that moment.
  std::shared_ptr<BFSceneControllerBase> current = m_CurrentController;
  if (current) co_await current->StartLoad();
  m_CollectedSubControllers.clear();
  co_await OnLoadDoneRoutine();
}

engine::Routine BFSceneFrameworkBaseManager::OnLoadStartRoutine(int /*total*/) { co_await engine::NextFrame{}; }

engine::Routine BFSceneFrameworkBaseManager::OnLoadDoneRoutine() { co_await engine::NextFrame{}; }

void BFSceneFrameworkBaseManager::AddSubFramework(std::shared_ptr<BFSceneControllerBase> controller,
                                                  std::shared_ptr<SceneChangeParam> param) {
  // One sub-controller is held per scene type. A controller whose type was never set counts as
  // None, so a second such one is ignored too.
  if (!controller || IsExistSub(controller->SceneType())) return;
  // Listed before it gets its data, so IsExistSub already finds it from inside its own
  // TakeSceneData.
  m_SubControllers.push_back(controller);
  controller->SetSceneData(std::move(param));
}

void BFSceneFrameworkBaseManager::RemoveSubFramework(BFSceneType type) {
  for (auto it = m_SubControllers.begin(); it != m_SubControllers.end(); ++it) {
    if (*it && (*it)->SceneType() == type) {
      // The copy keeps the controller alive after the erase, and its OnRelease runs with the type
      // already gone from the list. The return is needed as well, since the erase invalidates the
      // iterator.
      std::shared_ptr<BFSceneControllerBase> sub = *it;
      m_SubControllers.erase(it);
      sub->Release();
      return;
    }
  }
}

bool BFSceneFrameworkBaseManager::IsExistSub(BFSceneType type) const {
  for (const auto& sub : m_SubControllers)
    if (sub && sub->SceneType() == type) return true;
  return false;
}

BFSceneControllerBase* BFSceneFrameworkBaseManager::GetSubFramework(int index) const {
  if (index < 0 || index >= SubFrameworkCount()) return nullptr;
  return m_SubControllers[static_cast<std::size_t>(index)].get();
}

bool BFSceneFrameworkBaseManager::IsLoading() const {
  // Without a load process this reports loading, so it is true before Initialize and again after
  // Release.
  return !m_LoadProcess || m_LoadProcess->LoadState() != BFSceneLoadState::LoadingDone;
}

float BFSceneFrameworkBaseManager::LoadingRate() const { return m_LoadProcess ? m_LoadProcess->LoadingRate() : 0.0f; }

void BFSceneFrameworkBaseManager::Update() {
  // Held for the call: a hook may switch scenes and release the controller.
  if (std::shared_ptr<BFSceneControllerBase> current = m_CurrentController) {
    current->PreTick();
    current->Tick();
  }
  // Goes by index and reads the size each time, because OnTick may add or remove sub-controllers
  // and invalidate iterators. One appended during the loop is reached in the same frame.
  for (std::size_t i = 0; i < m_SubControllers.size(); ++i)
    if (std::shared_ptr<BFSceneControllerBase> sub = m_SubControllers[i]) sub->Tick();
  OnAfterTick();
}

void BFSceneFrameworkBaseManager::LateUpdate() {
  if (std::shared_ptr<BFSceneControllerBase> current = m_CurrentController) current->LateTick();
  for (std::size_t i = 0; i < m_SubControllers.size(); ++i)
    if (std::shared_ptr<BFSceneControllerBase> sub = m_SubControllers[i]) sub->LateTick();
  OnAfterLateTick();
}

void BFSceneFrameworkBaseManager::OnApplicationPause(bool paused) {
  // Set before the hooks, so an OnPause that reads the shared flag sees the new state.
  BFAppEnvironment::IsPaused = paused;
  if (std::shared_ptr<BFSceneControllerBase> current = m_CurrentController) current->OnPause(paused);
  for (const auto& sub : std::vector(m_SubControllers))
    if (sub) sub->OnPause(paused);
}

void BFSceneFrameworkBaseManager::OnApplicationQuit() {
  if (std::shared_ptr<BFSceneControllerBase> current = m_CurrentController) current->OnQuit();
  for (const auto& sub : std::vector(m_SubControllers))
    if (sub) sub->OnQuit();
}

void BFSceneFrameworkBaseManager::OnDestroy() { Release(); }

void BFSceneFrameworkBaseManager::Release() {
  // The derived hook runs first, while the registry, the controllers and the load process are
  // still in place.
  OnRelease();
  m_Registry.clear();
  if (std::shared_ptr<BFSceneControllerBase> current = std::move(m_CurrentController)) {
    m_CurrentController.reset();
    current->Release();
  }
  for (const auto& sub : std::vector(m_SubControllers))
    if (sub) sub->Release();
  if (BFSceneBaseLoadProcess* process = m_LoadProcess.Get()) process->Clear();
  m_LoadProcess.Reset();
  m_LoadProcessObject.Reset();
}

void BFSceneFrameworkManager::RegisterSceneTypes() {
  // Copies the catalog's entries as they stand now, so later additions to the catalog do not reach
  // this manager. A type registered earlier keeps its class, because RegisterSceneType refuses
  // duplicates.
  for (const auto& [type, controllerClass] : BFSceneCatalog::Get().SceneControllers)
    RegisterSceneType(type, controllerClass);
}
