#pragma once
// Scene objects, their transforms and components.
//
// A GameObject owns its components and its children; a scene owns its root objects; objects
// kept across scene loads belong to the engine. A GameObject outside any scene is an object
// template (see resources.h): it gets no hooks and never updates, and Instantiate copies it.
//
// Component hooks, called by the engine:
//   Awake       once, when the component is added to an active object, or at its first activation
//   OnEnable    after Awake and whenever the component becomes enabled and active in the hierarchy
//   Start       once, before the first Update (a component added during a frame starts next frame)
//   Update / LateUpdate  every frame while enabled and active
//   OnApplicationPause(bool), OnApplicationQuit   broadcast by the engine
//   OnDisable   when it stops being enabled and active, and before OnDestroy
//   OnDestroy   when freed, if Awake ran
//   OnTransformChanged        after the world place of its object changed: its own local
//                             values, an ancestor's, or a new parent
//   OnTransformParentChanged  after its object, or an ancestor, moved to a new parent
// The transform hooks go to awake components while enabled and active, after the change is
// complete (a hook may read the new world values at once).
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

namespace detail {
// Runs a component hook; an exception is logged and does not reach the frame loop.
template <typename F>
void GuardHook(const Object& target, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogError("{} of '{}' threw: {}", hook, target.GetName(), e.what());
  } catch (...) {
    LogError("{} of '{}' threw a non-standard exception", hook, target.GetName());
  }
}
// Runs code from outside the engine (a backend, a hook, a builder) that the frame must outlive.
template <typename F>
bool GuardCall(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    LogError("{} threw: {}", what, e.what());
  } catch (...) {
    LogError("{} threw a non-standard exception", what);
  }
  return false;
}
}  // namespace detail

// World values are kept from one query to the next and worked out again only after a change
// of the transform or of an ancestor (a change marks the subtree below it).
class Transform {
 public:
  explicit Transform(GameObject* owner) : m_GameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* GetGameObject() const { return m_GameObject; }

  Vector3 LocalPosition() const { return m_LocalPosition; }
  void SetLocalPosition(Vector3 v);
  Quaternion LocalRotation() const { return m_LocalRotation; }
  void SetLocalRotation(Quaternion q);
  Vector3 LocalScale() const { return m_LocalScale; }
  void SetLocalScale(Vector3 v);
  Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World space (rotation and scale compose; no shear).
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 LossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* Parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform* GetChild(int index) const;  // nullptr when out of range
  // Descendant by a "/"-separated name path relative to this transform.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class Engine;
  // Marks this transform and everything below it stale, then tells their components.
  void Changed(bool parentChanged);
  void CollectChanged(bool parentChanged, std::vector<Ref<Component>>& told);
  void MarkStale();
  void UpdateWorld() const;

  GameObject* m_GameObject;
  Vector3 m_LocalPosition{0, 0, 0};
  Quaternion m_LocalRotation{};
  Vector3 m_LocalScale{1, 1, 1};
  // Stale here means stale in every descendant too.
  mutable bool m_WorldStale = true;
  mutable Vector3 m_WorldPosition{0, 0, 0};
  mutable Quaternion m_WorldRotation{};
  mutable Vector3 m_WorldScale{1, 1, 1};
};

class ObjectRemap;

namespace detail {
template <typename T>
struct IsRefType : std::false_type {};
template <typename T>
struct IsRefType<Ref<T>> : std::true_type {};
template <typename T>
struct IsOptionalType : std::false_type {};
template <typename T>
struct IsOptionalType<std::optional<T>> : std::true_type {};
template <typename T>
struct IsPairType : std::false_type {};
template <typename A, typename B>
struct IsPairType<std::pair<A, B>> : std::true_type {};
template <typename R>
concept IterableField = requires(R& r) {
  std::begin(r);
  std::end(r);
};

// The engine's way into the reference lists (VELMIRA_REFS, VELMIRA_STRUCT_REFS): each class
// with a list befriends it, so the list may stand in any section of the class.
struct ListedRefs {
  // A struct with its own list.
  template <typename S>
  static constexpr bool Lists() {
    return requires(S & s, const ObjectRemap& r) { s.VelmiraRemapRefs(r); };
  }
  // Whether a field of type T can hold a Ref: a listed field that cannot is a mistake.
  template <typename T>
  static constexpr bool Holds() {
    using U = std::remove_cv_t<T>;
    if constexpr (IsRefType<U>::value) {
      return true;
    } else if constexpr (IsOptionalType<U>::value) {
      return Holds<typename U::value_type>();
    } else if constexpr (IsPairType<U>::value) {
      return Holds<typename U::first_type>() || Holds<typename U::second_type>();
    } else if constexpr (Lists<U>()) {
      return true;
    } else if constexpr (IterableField<U>) {
      return Holds<std::remove_reference_t<decltype(*std::begin(std::declval<U&>()))>>();
    } else {
      return false;
    }
  }

  template <typename S>
  static void RemapStruct(S& s, const ObjectRemap& remap) {
    s.VelmiraRemapRefs(remap);
  }

  // The base's list, then the fields. Base is void for VELMIRA_REFS: the class under the
  // component's own Cloneable, which must be its direct base for no list to be skipped.
  template <typename Base, typename Self, typename... Fields>
  static void RemapComponent(Self& self, const ObjectRemap& remap, Fields&... fields);

  // A component's whole list (the engine's debug check remaps copies of its own).
  static void RemapAll(Component& component, const ObjectRemap& remap);
};
}  // namespace detail

// Maps objects of an original tree to their copies; given to components after Instantiate so
// Refs that point into the copied tree can follow it.
class ObjectRemap {
 public:
  // Moves each field that points into the original tree to the copy; a Ref to an object
  // outside it keeps its target. A field is a Ref, an array, vector or other range of fields,
  // a std::optional of one, a std::pair (its parts that hold Refs), or a struct that lists its
  // own with VELMIRA_STRUCT_REFS.
  template <typename... Fields>
  void Remap(Fields&... fields) const {
    static_assert((detail::ListedRefs::Holds<Fields>() && ...), "a listed field holds no engine::Ref");
    (RemapField(fields), ...);
  }
  Object* Find(const Object* original) const {
    auto it = original ? m_Map.find(original->Life().get()) : m_Map.end();
    return it == m_Map.end() ? nullptr : it->second.copy;
  }

 private:
  friend class GameObject;
  friend class Engine;
  struct Entry {
    const Object* original;
    Object* copy;
  };
  void Add(const Object& original, Object& copy) { m_Map[original.Life().get()] = {&original, &copy}; }

  template <typename F>
  void RemapField(F& field) const {
    using U = std::remove_cv_t<F>;
    if constexpr (detail::IsRefType<U>::value) {
      RemapRef(field);
    } else if constexpr (detail::IsOptionalType<U>::value) {
      if (field) RemapField(*field);
    } else if constexpr (detail::IsPairType<U>::value) {
      if constexpr (detail::ListedRefs::Holds<typename U::first_type>()) RemapField(field.first);
      if constexpr (detail::ListedRefs::Holds<typename U::second_type>()) RemapField(field.second);
    } else if constexpr (detail::ListedRefs::Lists<U>()) {
      detail::ListedRefs::RemapStruct(field, *this);
    } else {
      for (auto& element : field)
        if constexpr (detail::ListedRefs::Holds<std::remove_reference_t<decltype(element)>>()) RemapField(element);
    }
  }
  // Found by the target's life state, and moved by the place of the T within the object, the
  // same in a copy as in its original: T may be a class only declared where the list stands.
  template <typename T>
  void RemapRef(Ref<T>& ref) const {
    if (!ref.Get()) return;
    auto it = m_Map.find(ref.m_Life.get());
    if (it == m_Map.end()) return;
    const auto* from = static_cast<const char*>(dynamic_cast<const void*>(it->second.original));
    auto* to = static_cast<char*>(dynamic_cast<void*>(it->second.copy));
    ref.m_Ptr = reinterpret_cast<T*>(to + (reinterpret_cast<const char*>(ref.m_Ptr) - from));
    ref.m_Life = it->second.copy->Life();
  }

  std::unordered_map<const LifeState*, Entry> m_Map;
};

class Component : public Object {
 public:
  Component() = default;
  // A copy belongs to no object yet and has run no hook; fields of derived classes copy.
  Component(const Component& other);
  ~Component() override;

  GameObject* GetGameObject() const { return m_GameObject; }
  Transform* GetTransform() const;
  std::string GetName() const override;

  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Routines run on this component: they end when it is destroyed or its object deactivated.
  // Refused (empty handle, logged) on an object that is not active.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Copy of the derived component (see Cloneable); used by Instantiate. A component that
  // cannot be copied returns nullptr and is left out of copies (with a warning).
  virtual std::unique_ptr<Component> Clone() const = 0;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The engine's own versions only note that the type has no such hook, so that it stops
  // calling them; an override need not call them.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTransformChanged();
  virtual void OnTransformParentChanged();
  // After Instantiate: moves the Refs that point into the original tree to the copy. A
  // component lists its Refs once with VELMIRA_REFS, which overrides this.
  virtual void RemapReferences(const ObjectRemap& /*remap*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Transform;
  friend struct detail::ListedRefs;
  GameObject* m_GameObject = nullptr;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_EnableCalled = false;  // OnEnable ran without a matching OnDisable
  bool m_NoUpdate = false;      // Update is not overridden
  bool m_NoLateUpdate = false;  // LateUpdate is not overridden
  bool m_NoTransformChanged = false;
  bool m_NoTransformParentChanged = false;
};

// Base for concrete components: supplies the copy used by Instantiate.
//   class Spinner : public engine::Cloneable<Spinner> { ... };
//   class Manager : public engine::Cloneable<Manager, ManagerBase> { ... };
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  // The class copied and the class beneath it, to which VELMIRA_REFS chains.
  using CloneOf = Derived;
  using CloneBase = Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

template <typename Base, typename Self, typename... Fields>
void detail::ListedRefs::RemapComponent(Self& self, const ObjectRemap& remap, Fields&... fields) {
  if constexpr (std::is_void_v<Base>) {
    static_assert(std::is_same_v<typename Self::CloneOf, Self>,
                  "VELMIRA_REFS needs engine::Cloneable<Self, Base> as the direct base; name the base with "
                  "VELMIRA_REFS_AFTER(Base, ...)");
    using Beneath = typename Self::CloneBase;
    self.Beneath::RemapReferences(remap);
  } else {
    static_assert(std::is_base_of_v<Base, Self> && !std::is_same_v<Base, Self>,
                  "VELMIRA_REFS_AFTER names a base of the class");
    self.Base::RemapReferences(remap);
  }
  remap.Remap(fields...);
}

inline void detail::ListedRefs::RemapAll(Component& component, const ObjectRemap& remap) {
  component.RemapReferences(remap);
}

// A component's Refs, listed once: Instantiate moves those that point into the copied tree to
// the copy, after the base class's list. It stands anywhere in the class, with a semicolon:
//   class Meter : public engine::Cloneable<Meter> {
//     ...
//     engine::Ref<engine::Label> m_Label;
//     std::vector<engine::Ref<engine::Sprite>> m_Marks;
//     VELMIRA_REFS(m_Label, m_Marks);
//   };
// VELMIRA_REFS is for a class whose direct base is engine::Cloneable<Self, Base> (checked when
// it compiles); any other class names its direct base: VELMIRA_REFS_AFTER(Base, m_A, m_B). A
// field is any kind ObjectRemap::Remap takes. Debug builds report a copy that still refers
// into its original after the remap: a Ref that its class leaves out of the list.
#define VELMIRA_REFS(...) \
  void RemapReferences(const ::engine::ObjectRemap& remap) override { \
    ::engine::detail::ListedRefs::RemapComponent<void>(*this, remap, __VA_ARGS__); \
  } \
  friend struct ::engine::detail::ListedRefs
#define VELMIRA_REFS_AFTER(Base, ...) \
  void RemapReferences(const ::engine::ObjectRemap& remap) override { \
    ::engine::detail::ListedRefs::RemapComponent<Base>(*this, remap, __VA_ARGS__); \
  } \
  friend struct ::engine::detail::ListedRefs
// The Refs of a struct or class that a component holds (and lists as one field).
#define VELMIRA_STRUCT_REFS(...) \
  void VelmiraRemapRefs(const ::engine::ObjectRemap& remap) { remap.Remap(__VA_ARGS__); } \
  friend struct ::engine::detail::ListedRefs

class GameObject final : public Object {
 public:
  // A detached object (a template root). Live objects come from Create or CreateChild.
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  // A new root object in the scene being built (during a scene builder) or the active scene,
  // or a child of `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // A new child; a child of a template is part of the template.
  GameObject* CreateChild(std::string name = "GameObject");

  std::string GetName() const override { return m_Name; }
  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  const std::string& Tag() const { return m_Tag; }
  void SetTag(std::string tag) { m_Tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
  int Layer() const { return m_Layer; }
  void SetLayer(int layer) { m_Layer = layer; }

  bool ActiveSelf() const { return m_ActiveSelf; }
  // Active itself and every ancestor, and in a scene (templates are never active).
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  // Sends OnEnable/OnDisable through the subtree whose hierarchy state changes; deactivating
  // ends the routines of the components that go inactive.
  void SetActive(bool active);

  bool IsTemplate() const { return m_Scene == nullptr; }
  Scene* GetScene() const { return m_Scene; }

  Transform* GetTransform() { return &m_Transform; }
  const Transform* GetTransform() const { return &m_Transform; }

  // Hierarchy.
  GameObject* Parent() const { return m_Parent; }
  GameObject* Root();
  std::size_t ChildCount() const { return m_Children.size(); }
  GameObject* ChildAt(std::size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }
  // Moves the object under `parent` (nullptr: a root of its scene). A template and a live
  // object cannot be joined; an object cannot go under itself or its descendants.
  bool SetParent(GameObject* parent, bool worldPositionStays = true);

  // Components. Components marked destroyed are not found.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  template <typename T>
  T* GetComponent() const {
    for (auto& c : m_Components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_Components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object, then its descendants depth first in child order; inactive objects are
  // skipped (with their subtree) unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !Searchable()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : m_Children)
      if (!child->IsDestroyed())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object, then its parent, and so on up to the root.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->m_Parent) {
      if (o->IsDestroyed()) continue;
      if (!includeInactive && !o->Searchable()) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  std::size_t ComponentCount() const { return m_Components.size(); }
  Component* ComponentAt(std::size_t index) const {
    return index < m_Components.size() ? m_Components[index].get() : nullptr;
  }

 private:
  friend class Engine;
  friend class Object;
  friend class Component;
  friend class Transform;
  friend class Scene;
  friend class ResourceStore;

  // Templates count as "active" for lookups by their own flags.
  bool Searchable() const { return IsTemplate() ? m_ActiveSelf : m_ActiveInHierarchy; }
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !Searchable())) return;
    for (auto& c : m_Components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : m_Children) child->CollectInChildren<T>(out, includeInactive);
  }

  void SetSceneRecursive(Scene* scene);
  void RefreshActive(std::vector<Ref<GameObject>>& changed);
  std::unique_ptr<GameObject> DetachFromOwner();
  std::vector<std::unique_ptr<GameObject>>* OwnerList();
  std::unique_ptr<GameObject> CloneTree(ObjectRemap& remap) const;
  void CollectTree(std::vector<Ref<GameObject>>& out);

  std::string m_Name;
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = false;
  Transform m_Transform{this};
  GameObject* m_Parent = nullptr;
  Scene* m_Scene = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_Children;
  std::vector<std::unique_ptr<Component>> m_Components;
};

template <typename T>
T* Component::GetComponent() const {
  return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_GameObject ? m_GameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return m_GameObject ? m_GameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
