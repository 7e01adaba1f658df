/*
 * Implements the fixed part of a scene controller around the hooks its derived classes fill in.
 * The manager sets the owner, passes the scene data, collects the load work and later calls
 * StartLoad, from which point Tick reaches OnTick. Scene changes, sub-scenes and routines are
 * forwarded to the owner, which is looked up again on each call.
 */
#include "game/core/scene_controller.h"

#include "game/core/scene_framework_manager.h"

void BFSceneControllerBase::SetReady(bool ready) {
  m_IsReady = ready;
  if (ready && m_ReadyCallback) m_ReadyCallback();
}

void BFSceneControllerBase::SetReadyCallback(std::function<void()> callback) {
  m_ReadyCallback = std::move(callback);
  // Covers the callback arriving after the flag, so the order of SetReady and SetReadyCallback
  // does not matter.
  if (m_IsReady && m_ReadyCallback) m_ReadyCallback();
}

void BFSceneControllerBase::SetSceneData(std::shared_ptr<SceneChangeParam> param) {
  // Cleared before the hooks run, so a TakeSceneData that calls SetReady(true) keeps its result.
  m_IsReady = false;
  Reset();
  TakeSceneData(std::move(param));
}

void BFSceneControllerBase::SetSceneNames(std::string mainName, const std::vector<std::string>& extraNames) {
  m_MainSceneName = std::move(mainName);
  if (m_ExtraSceneNames) m_ExtraSceneNames->clear();
  for (const std::string& name : extraNames) {
    // Made before the name is tested: a list holding just one empty name gives an empty extra
    // list, not a null one.
    if (!m_ExtraSceneNames) m_ExtraSceneNames.emplace();
    if (!name.empty()) m_ExtraSceneNames->push_back(name);
  }
}

void BFSceneControllerBase::CollectLoadWork(BFSceneLoadFunctionList& functions, std::vector<std::string>* sceneNames) {
  if (sceneNames) {
    if (!m_MainSceneName.empty()) sceneNames->push_back(m_MainSceneName);
    if (m_ExtraSceneNames)
      for (const std::string& name : *m_ExtraSceneNames)
        if (!name.empty()) sceneNames->push_back(name);
  }
  AddLoadFunctions(functions);
}

engine::Routine BFSceneControllerBase::StartLoad() {
  // Set before the routine is run, so OnTick can be called while BeginLoad's work is still going
  // on.
  m_IsLoadStarted = true;
  return BeginLoad();
}

void BFSceneControllerBase::Release() {
  OnRelease();
  m_ExtraSceneNames.reset();
}

engine::Routine BFSceneControllerBase::OnScenesLoaded() { co_await engine::NextFrame{}; }

void BFSceneControllerBase::ChangeScene(BFSceneType type, std::shared_ptr<SceneChangeParam> param,
                                        bool useDelayedLoading, LoadingShowType showType) {
  if (BFSceneFrameworkBaseManager* owner = m_Owner.Get())
    owner->NextScene(type, std::move(param), useDelayedLoading, showType);
}

void BFSceneControllerBase::AddSubScene(std::shared_ptr<BFSceneControllerBase> controller,
                                        std::shared_ptr<SceneChangeParam> param) {
  if (BFSceneFrameworkBaseManager* owner = m_Owner.Get())
    owner->AddSubFramework(std::move(controller), std::move(param));
}

engine::RoutineHandle BFSceneControllerBase::StartRoutine(engine::Routine routine) {
  BFSceneFrameworkBaseManager* owner = m_Owner.Get();
  if (!owner) return {};
  return owner->StartRoutine(std::move(routine));
}

void BFSceneControllerBase::SetOwner(BFSceneFrameworkBaseManager* owner) { m_Owner = owner; }

BFSceneFrameworkBaseManager* BFSceneControllerBase::Owner() const { return m_Owner.Get(); }
