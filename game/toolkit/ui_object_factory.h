#pragma once
// Builds a view from an object template in one call. The copy is not parented: callers attach
// it (BFTransformUtil::AttachChild) or place it themselves.
#include <memory>
#include <string_view>

#include "engine/core/game_object.h"
#include "game/core/object_util.h"

class BFUIObjectFactory {
 public:
  // The T on a new copy of the template at `path`; nullptr when the template cannot be loaded,
  // or when the copy has no T (the copy then stays in the scene).
  template <class T>
  static T* Create(std::string_view path) {
    engine::GameObject* copy = Instantiate(path);
    return copy ? BFComponentUtil::GetComponent<T>(copy) : nullptr;
  }

  // The new copy, or nullptr when the template cannot be loaded.
  static engine::GameObject* Instantiate(std::string_view path);
};
