#pragma once
// Object: the common base of scene objects and components: a name, an id, the shared life
// state Refs read, and the engine's static helpers to copy and destroy.
#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct LifeState;
class GameObject;
class Transform;

class Object {
 public:
  Object();
  virtual ~Object();
  // A copy is a new object: new id, new life state.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

  // Unique among the objects of one engine; every engine counts from 1.
  std::int64_t InstanceId() const { return m_InstanceId; }
  // Marked destroyed (or freed): a Ref to it reads empty.
  bool IsDestroyed() const;
  const std::shared_ptr<const LifeState> Life() const;

  virtual std::string GetName() const = 0;

  // Marks now, frees at the end of the frame (with the OnDisable and OnDestroy hooks).
  // A component destroys only itself; a scene object takes its children and components.
  static void Destroy(Object* target);
  // Marks after `delaySeconds` of scaled time; until then the target stays usable.
  static void Destroy(Object* target, float delaySeconds);
  // Marks and frees at once. Never from inside a hook of the target itself.
  static void DestroyImmediate(Object* target);
  // Keeps the object's whole tree (from its root) across scene loads; the engine owns it.
  static void DontDestroyOnLoad(Object* target);

  // Deep copy of an object tree (a template or a live object) into the scene being built or
  // the active scene, or under `parent`. The copy's root is named "<name>(Clone)".
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                 bool worldPositionStays = false);
  static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);

 protected:
  std::shared_ptr<LifeState> m_Life;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;
  static std::int64_t NewInstanceId();
  std::int64_t m_InstanceId;
};

}  // namespace engine
