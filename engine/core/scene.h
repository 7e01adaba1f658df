#pragma once
// Scenes: named sets of root objects made by registered builders. A scene loads alone (every
// other loaded scene goes, objects kept across loads stay) or beside the loaded ones.
#include "engine/core/async_operation.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene(std::string name, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return m_Name; }
  int Handle() const { return m_Handle; }
  bool IsLoaded() const { return m_Loaded; }
  // Roots not marked destroyed.
  std::vector<GameObject*> GetRootGameObjects() const;
  // Roots by index, marked ones included (callers skip them), without allocating.
  std::size_t RootCount() const { return m_Roots.size(); }
  GameObject* RootAt(std::size_t index) const { return index < m_Roots.size() ? m_Roots[index].get() : nullptr; }
  GameObject* CreateGameObject(std::string name = "GameObject");

 private:
  friend class Engine;
  friend class GameObject;
  std::string m_Name;
  int m_Handle;
  bool m_Loaded = true;
  std::vector<std::unique_ptr<GameObject>> m_Roots;
};

// Fills a freshly created scene; objects it creates with GameObject::Create go into that scene.
using SceneBuilder = std::function<void(Scene&)>;

// The current engine's scenes.
class SceneManager {
 public:
  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);
  // Loads at once. Single: every loaded scene is unloaded first (its objects are marked
  // destroyed now and freed at the end of the frame) and the new scene becomes active.
  // Additive: the active scene stays. False (logged) for an unknown name.
  static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // The load happens at the start of the next frame.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads the first loaded scene of that name; the last loaded scene cannot be unloaded.
  static bool UnloadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  static Scene* GetActiveScene();
  static std::string ActiveSceneName();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  // Loaded scenes in load order (without the scene of kept objects).
  static int SceneCount();
  static Scene* GetSceneAt(int index);
};

}  // namespace engine
