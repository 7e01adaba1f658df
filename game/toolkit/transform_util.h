#pragma once
// Small transform chores every screen repeats; each does nothing when given no object.
#include <string_view>

#include "engine/core/game_object.h"

class BFTransformUtil {
 public:
  static void ResetLocal(engine::Transform* t);
  static void ResetLocalScale(engine::Transform* t);
  static void ResetLocalPosition(engine::Transform* t);
  static void ResetLocalRotation(engine::Transform* t);
  // Parents the child and resets its local placement.
  static void AttachChild(engine::Transform* parent, engine::Transform* child);
  // AttachChild, then the child's tree takes the parent's layer.
  static void AttachChildWithLayer(engine::Transform* parent, engine::Transform* child);
  static void SetLayerRecursive(engine::GameObject* object, int layer);
  // Destroys every direct child's object, last first (they go at the end of the frame).
  static void DestroyChildren(engine::Transform* t);
  // A child by name or "/"-path below `t`.
  static engine::Transform* FindChild(engine::Transform* t, std::string_view name);
  // The descendant whose object is `object`: the direct children first, then below each.
  static engine::Transform* FindChildOf(engine::Transform* t, const engine::GameObject* object);
};
