/*
 * Keeps a scene's root objects and forwards the scene manager's static calls to the current
 * engine. A Scene owns its roots through unique pointers and gives out raw ones, which stay good
 * while the list grows but not once the root is freed. SceneManager holds no state of its own
 * here, so its answers follow whichever engine is current at the call.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(std::string name, int handle) : m_Name(std::move(name)), m_Handle(handle) {}

// Defined here because the roots' unique pointers need the complete GameObject type, which the
// header only declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : m_Roots)
    if (!r->IsDestroyed()) out.push_back(r.get());
  return out;
}

GameObject* Scene::CreateGameObject(std::string name) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = object.get();
  raw->m_Scene = this;
  // A new root has no parent to take its activity from, so it starts active only if the scene
  // counts as loaded.
  raw->m_ActiveInHierarchy = m_Loaded;
  m_Roots.push_back(std::move(object));
  return raw;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  Engine::Current().RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) { return Engine::Current().IsSceneRegistered(name); }

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  return Engine::Current().LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return Engine::Current().LoadSceneAsync(name, mode);
}

bool SceneManager::UnloadScene(std::string_view name) { return Engine::Current().UnloadScene(name); }

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  return Engine::Current().UnloadSceneAsync(name);
}

Scene* SceneManager::GetActiveScene() { return Engine::Current().GetActiveScene(); }

std::string SceneManager::ActiveSceneName() {
  Scene* s = Engine::Current().GetActiveScene();
  return s ? s->Name() : std::string();
}

bool SceneManager::SetActiveScene(Scene* scene) { return Engine::Current().SetActiveScene(scene); }

Scene* SceneManager::GetSceneByName(std::string_view name) { return Engine::Current().GetSceneByName(name); }

int SceneManager::SceneCount() { return static_cast<int>(Engine::Current().LoadedScenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
  // One list serves both the bounds check and the access; with two scenes, index 2 gives null.
  auto scenes = Engine::Current().LoadedScenes();
  if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[static_cast<std::size_t>(index)];
}

}  // namespace engine
