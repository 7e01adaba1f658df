#pragma once
// Ref<T>: a reference to a scene object or component that reads empty once the target is
// destroyed. Destroy marks at once and frees at the end of the frame; a Ref reads empty from
// the mark on, so "is it still there?" is simply `if (!ref)` and nothing dangles.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Shared between an object and every Ref to it; outlives the object.
struct LifeState {
  bool destroyed = false;  // marked: Refs read empty from here on
  bool freed = false;      // memory released (the engine's own bookkeeping uses this)
};

class Object;
class ObjectRemap;

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_Ptr(target), m_Life(target ? LifeOf(target) : nullptr) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : m_Ptr(other.m_Ptr), m_Life(other.m_Life) {}

  T* Get() const { return (m_Life && !m_Life->destroyed) ? m_Ptr : nullptr; }
  // An empty Ref (never set, or its target destroyed) throws std::logic_error here; inside a
  // hook that is logged like any other exception of the hook.
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    m_Ptr = nullptr;
    m_Life.reset();
  }

  // Two Refs are equal when they name the same live target, through whichever base each one
  // sees it; all empty Refs are equal.
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return AsObject(Get()) == Ref<U>::AsObject(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return AsObject(Get()) == AsObject(other); }

  // A Ref of a derived type when the target is one; empty otherwise.
  template <typename U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  template <typename U>
  friend class Ref;
  friend class ObjectRemap;  // moves a Ref to a copy without needing T complete
  static std::shared_ptr<const LifeState> LifeOf(const T* target);
  static const Object* AsObject(const T* target);
  T& Checked() const {
    T* target = Get();
    if (!target) throw std::logic_error(m_Ptr ? "Ref used after its target was destroyed" : "empty Ref used");
    return *target;
  }

  T* m_Ptr = nullptr;
  std::shared_ptr<const LifeState> m_Life;
};

}  // namespace engine

#include "engine/core/object.h"

namespace engine {
template <typename T>
std::shared_ptr<const LifeState> Ref<T>::LifeOf(const T* target) {
  static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a scene object or component type");
  return static_cast<const Object*>(target)->Life();
}
template <typename T>
const Object* Ref<T>::AsObject(const T* target) {
  return target ? static_cast<const Object*>(target) : nullptr;
}
}  // namespace engine
