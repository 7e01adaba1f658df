#pragma once
// Null-safe helpers over scene objects and their components. An object that is missing or
// already destroyed counts as null everywhere: lookups give nullptr, changes do nothing.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class BFObjectUtil {
 public:
  // A copy of the template; nullptr for no template or when the copy failed.
  static engine::GameObject* Instantiate(const engine::GameObject* original);
  static engine::GameObject* InstantiateAt(const engine::GameObject* original, engine::Vector3 position,
                                           engine::Quaternion rotation);

  // Changes the object's own active flag only when it differs, so a no-op sends no
  // enable or disable notifications.
  static void SetActive(engine::GameObject* object, bool active);
  static void SetActiveAll(std::span<engine::GameObject* const> objects, bool active);

  // Deactivates first, then destroys at the end of the frame.
  static void DeactivateAndDestroy(engine::GameObject* object);
  static void Destroy(engine::Object* target);
  static void DestroyDelayed(engine::Object* target, float seconds);
  // Never from inside a hook of the target itself.
  static void DestroyImmediate(engine::Object* target);
};

class BFComponentUtil {
 public:
  template <typename T>
  static T* GetComponent(const engine::GameObject* object) {
    return Usable(object) ? object->GetComponent<T>() : nullptr;
  }

  // The object's T unless forceAdd; otherwise (or without one) a newly added T.
  template <typename T>
  static T* GetOrAddComponent(engine::GameObject* object, bool forceAdd = false) {
    if (!Usable(object)) return nullptr;
    if (!forceAdd)
      if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
  }

  // The engine's lookup: the object, then its active descendants depth first.
  template <typename T>
  static T* GetComponentInChildren(const engine::GameObject* object) {
    return Usable(object) ? object->GetComponentInChildren<T>() : nullptr;
  }

  // The first T on the object, its parent, its parent's parent ... (active or not).
  template <typename T>
  static T* FindComponentInSelfOrParents(const engine::GameObject* object) {
    for (const engine::GameObject* at = object; Usable(at); at = at->Parent())
      if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
  }

  // The object's own T, else the first T of the children in child order, each child's whole
  // subtree before the next child (active or not).
  template <typename T>
  static T* FindComponentDepthFirst(const engine::GameObject* object) {
    if (!Usable(object)) return nullptr;
    if (T* found = object->GetComponent<T>()) return found;
    for (std::size_t i = 0; i < object->ChildCount(); ++i)
      if (T* found = FindComponentDepthFirst<T>(object->ChildAt(i))) return found;
    return nullptr;
  }

  // T on the child at that index; nullptr for an index outside 0 ... child count - 1.
  template <typename T>
  static T* GetComponentInChildAt(const engine::GameObject* object, int index) {
    if (!Usable(object) || index < 0) return nullptr;
    return GetComponent<T>(object->ChildAt(static_cast<std::size_t>(index)));
  }

  // T on the descendant at the name path ("a/b", relative to the object).
  template <typename T>
  static T* GetComponentInChildNamed(const engine::GameObject* object, std::string_view path) {
    if (!Usable(object)) return nullptr;
    const engine::Transform* found = object->GetTransform()->Find(path);
    return found ? GetComponent<T>(found->GetGameObject()) : nullptr;
  }

  // Every T on the object when it has one; else the first non-empty answer of the children in
  // child order; else nothing.
  template <typename T>
  static std::vector<T*> GetComponentsInSelfOrFirstChild(const engine::GameObject* object) {
    if (!Usable(object)) return {};
    std::vector<T*> own = object->GetComponents<T>();
    if (!own.empty()) return own;
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
      std::vector<T*> found = GetComponentsInSelfOrFirstChild<T>(object->ChildAt(i));
      if (!found.empty()) return found;
    }
    return {};
  }

  // Appends the object's first T (when it has one); when recursive, then each child's in
  // child order, depth first.
  template <typename T>
  static void CollectComponents(const engine::GameObject* object, bool recursive, std::vector<T*>& list) {
    if (!Usable(object)) return;
    if (T* found = object->GetComponent<T>()) list.push_back(found);
    if (!recursive) return;
    for (std::size_t i = 0; i < object->ChildCount(); ++i) CollectComponents<T>(object->ChildAt(i), true, list);
  }

  // Append every T of the object and of all its descendants, depth first in child order
  // (active or not).
  template <typename T>
  static void CollectComponentsInTree(const engine::GameObject* object, std::vector<T*>& list) {
    if (!Usable(object)) return;
    for (T* found : object->GetComponents<T>()) list.push_back(found);
    for (std::size_t i = 0; i < object->ChildCount(); ++i) CollectComponentsInTree<T>(object->ChildAt(i), list);
  }
  template <typename T>
  static void CollectComponentsRecursive(const engine::GameObject* object, std::vector<T*>& list) {
    CollectComponentsInTree<T>(object, list);
  }

  static void SetLayer(engine::GameObject* object, int layer, bool recursive);
  // Sets the layer only on objects now on fromLayer; the recursion visits every descendant,
  // whether or not its parent matched.
  static void ReplaceLayer(engine::GameObject* object, int layer, bool recursive, int fromLayer);

  // Destroys the one component at the end of the frame.
  static void DestroyComponent(engine::Component* component);

 private:
  static bool Usable(const engine::GameObject* object) { return object && !object->IsDestroyed(); }
};

enum class TrackerKind : std::int32_t { Attribution = 0, MaxCount = 1 };

class BFTrackerFactory {
 public:
  // For Attribution: a new empty scene object kept across scene loads, carrying a new
  // TTracker (the attribution service's tracker component), which is returned. For every other
  // kind: nullptr, and no object is made.
  template <typename TTracker>
  static TTracker* CreateTracker(TrackerKind kind) {
    if (kind != TrackerKind::Attribution) return nullptr;
    engine::GameObject* object = engine::GameObject::Create();
    engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<TTracker>();
  }
};

// References a template's behaviour binds by path once its tree is built (empty when the path
// names nothing).
namespace bf_ref {
template <typename T>
engine::Ref<T> At(engine::GameObject& root, std::string_view path) {
  return engine::Ref<T>(BFComponentUtil::GetComponentInChildNamed<T>(&root, path));
}
inline engine::Ref<engine::GameObject> ObjectAt(engine::GameObject& root, std::string_view path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  return engine::Ref<engine::GameObject>(t ? t->GetGameObject() : nullptr);
}
}  // namespace bf_ref
