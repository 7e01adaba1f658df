#pragma once
// BFSingleton<T>: the one instance of a program-wide class T, reached from anywhere.
//
// Plain classes are made with their constructor (Create) or handed in (SetInstance) and held by
// shared ownership: emptying the slot releases the holder's share. Component classes live on a
// scene object that is kept across scene loads; the slot holds an engine::Ref, so a destroyed
// instance simply reads as missing.
//
// The slots live in engine::SingletonRegistry: the engine empties them when it is torn down,
// and a test can empty them at any time with engine::SingletonRegistry::Get().Clear().
//
// Validity: an instance counts as present when it is set (for a component: not destroyed) and
// its text form is not empty. The text form is T::ToString() when T has one; otherwise
// "<object name> (<class>)" for a component and the class name for a plain class.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/singleton_registry.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace bf_singleton_detail {
// The demangled, namespace-qualified name of a type ("BFSoundManager", "ns::Foo").
std::string FullTypeName(const std::type_info& type);
// The name without its namespaces ("ns::Foo" gives "Foo").
std::string ShortTypeName(std::string_view fullName);

template <typename U>
concept HasToString = requires(const U& u) {
  { u.ToString() } -> std::convertible_to<std::string>;
};
}  // namespace bf_singleton_detail

template <typename T>
class BFSingleton {
 public:
  static constexpr bool IsComponent = std::is_base_of_v<engine::Component, T>;
  // What the slot holds and SetInstance takes: shared ownership for a plain class, the
  // component itself for a component class.
  using Handle = std::conditional_t<IsComponent, T*, std::shared_ptr<T>>;

  static constexpr std::string_view DefaultNamePrefix = " < Singleton > ";

  // The stored instance; nullptr when there is none.
  static T* Instance() {
    Slot* slot = engine::SingletonRegistry::Get().FindSlot<Slot>();
    if (!slot) return nullptr;
    if constexpr (IsComponent)
      return slot->instance.Get();
    else
      return slot->instance.get();
  }

  // A plain class's instance with the holder's share; nullptr when there is none.
  static std::shared_ptr<T> Shared() requires(!IsComponent) {
    Slot* slot = engine::SingletonRegistry::Get().FindSlot<Slot>();
    return slot ? slot->instance : nullptr;
  }

  // Replaces the stored instance without releasing the previous one (a plain class's previous
  // instance goes when its last share does). nullptr forgets the instance.
  static void SetInstance(Handle instance) {
    if constexpr (IsComponent)
      Stored() = engine::Ref<T>(instance);
    else
      Stored() = std::move(instance);
  }

  static bool IsValid(const T* instance) {
    if (!instance) return false;
    if constexpr (IsComponent)
      if (instance->IsDestroyed()) return false;
    return !TextForm(*instance).empty();
  }

  // Plain classes: makes and stores a T when none is stored.
  static void Create() requires(!IsComponent) {
    if (Stored()) return;
    auto made = std::make_shared<T>();
    Stored() = std::move(made);
  }

  // Components: unless a valid instance exists, a new scene object named `objectName` (kept
  // across scene loads when `keep`) with its T.
  static void CreateNamed(std::string objectName, bool keep) requires IsComponent {
    if (IsValid(Instance())) return;
    engine::GameObject* object = engine::GameObject::Create(objectName);
    if (keep) engine::Object::DontDestroyOnLoad(object);
    Install(*object, std::move(objectName));
  }

  // CreateNamed with " < Singleton > " directly followed by T's class name.
  static void CreateDefault(bool keep) requires IsComponent {
    CreateNamed(std::string(DefaultNamePrefix) + ClassName(), keep);
  }

  // Components: unless a valid instance exists (then the object is left untouched), keeps the
  // object across scene loads, renames it and stores its T (added when missing).
  static void CreateOnObject(engine::GameObject* object, std::string objectName) requires IsComponent {
    if (IsValid(Instance())) return;
    if (!object || object->IsDestroyed()) {
      engine::LogError("BFSingleton<{}>: no object to hold the instance '{}'", ClassName(), objectName);
      return;
    }
    engine::Object::DontDestroyOnLoad(object);
    Install(*object, std::move(objectName));
  }

  // CreateOnObject; then the stored instance (the earlier one, if it was kept) takes the local
  // position and the rotation.
  static void CreateOnObjectAt(engine::GameObject* object, std::string objectName, engine::Vector3 position,
                               engine::Quaternion rotation) requires IsComponent {
    CreateOnObject(object, std::move(objectName));
    Place(position, rotation);
  }

  // Components: when a valid instance exists, the newcomer is destroyed (at the end of the
  // frame) and the existing instance stays; the instance's own object is never the newcomer.
  // Otherwise the object is kept across scene loads,
  // renamed after T's full class name and its T stored.
  static void AdoptObject(engine::GameObject* object) requires IsComponent {
    if (IsValid(Instance())) {
      if (object && object != Instance()->GetGameObject()) engine::Object::Destroy(object);
      return;
    }
    if (!object || object->IsDestroyed()) {
      engine::LogError("BFSingleton<{}>: no object to adopt", ClassName());
      return;
    }
    engine::Object::DontDestroyOnLoad(object);
    Install(*object, FullClassName());
  }

  // Components: a copy of the object template at `path`, kept across scene loads, named and
  // stored with its T. There is no test for an existing instance: a second call makes a second
  // copy and the holder keeps the newer one. A missing template is logged and changes nothing.
  static void CreateFromTemplate(std::string_view path, std::string objectName) requires IsComponent {
    engine::GameObject* original = engine::Resources::Load(path);
    if (!original) {
      engine::LogError("BFSingleton<{}>: no object template at '{}'", ClassName(), path);
      return;
    }
    engine::GameObject* copy = engine::Object::Instantiate(original);
    if (!copy) {
      engine::LogError("BFSingleton<{}>: copying the template at '{}' failed", ClassName(), path);
      return;
    }
    engine::Object::DontDestroyOnLoad(copy);
    Install(*copy, std::move(objectName));
  }

  static void CreateFromTemplateAt(std::string_view path, std::string objectName, engine::Vector3 position,
                                   engine::Quaternion rotation) requires IsComponent {
    CreateFromTemplate(path, std::move(objectName));
    Place(position, rotation);
  }

  // True when the instance is valid (there is no editor scene search).
  static bool FindExisting(const T* instance) { return IsValid(instance); }

  // A component instance that still exists goes with its whole scene object, at once; then the
  // slot is emptied. For a plain class only the holder's share is dropped.
  static void DestroyInstance() {
    Slot* slot = engine::SingletonRegistry::Get().FindSlot<Slot>();
    if (!slot) return;
    if constexpr (IsComponent) {
      T* instance = slot->instance.Get();
      slot->instance.Reset();
      if (instance) {
        if (engine::GameObject* object = instance->GetGameObject())
          engine::Object::DestroyImmediate(object);
        else
          engine::Object::DestroyImmediate(instance);
      }
    } else {
      // Released outside the slot: the destructor may use the holder again.
      std::shared_ptr<T> released = std::move(slot->instance);
      slot->instance.reset();
    }
  }

  static std::string ClassName() { return bf_singleton_detail::ShortTypeName(FullClassName()); }
  static std::string FullClassName() { return bf_singleton_detail::FullTypeName(typeid(T)); }

 private:
  struct Slot {
    std::conditional_t<IsComponent, engine::Ref<T>, std::shared_ptr<T>> instance;
  };

  static auto& Stored() { return engine::SingletonRegistry::Get().Slot<Slot>().instance; }

  static std::string TextForm(const T& instance) {
    if constexpr (bf_singleton_detail::HasToString<T>)
      return std::string(instance.ToString());
    else if constexpr (IsComponent)
      return instance.GetName() + " (" + FullClassName() + ")";
    else
      return FullClassName();
  }

  // The common end of every component create: the name first, then T found or added, stored.
  static void Install(engine::GameObject& object, std::string objectName) requires IsComponent {
    object.SetName(std::move(objectName));
    T* component = object.GetComponent<T>();
    if (!component) component = object.AddComponent<T>();
    if (!component) {
      engine::LogError("BFSingleton<{}>: could not add the component to '{}'", ClassName(), object.Name());
      return;
    }
    Stored() = engine::Ref<T>(component);
  }

  static void Place(engine::Vector3 position, engine::Quaternion rotation) requires IsComponent {
    T* instance = Instance();
    if (!instance) return;
    engine::Transform* transform = instance->GetTransform();
    if (!transform) return;
    transform->SetLocalPosition(position);
    transform->SetRotation(rotation);
  }
};
