#pragma once
// Load functions of a scene switch and the handlers of the load process's events: callables
// that return a routine and carry an identity, so an event can refuse to hold the same function
// of the same object twice.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

using SceneLoadArgs = std::vector<std::any>;

template <class... A>
class BFLoadCallable {
 public:
  using Function = std::function<engine::Routine(A...)>;

  BFLoadCallable() = default;
  // A free function or lambda: equal only to its own copies.
  BFLoadCallable(std::string name, Function function)
      : m_Name(std::move(name)), m_Function(std::move(function)), m_Token(std::make_shared<char>()) {
    m_Target = m_Token.get();
    m_Method = m_Token.get();
  }

  // Method of an object: equal to every binding of that method to that object. A component
  // target is held by reference, so a call after it is destroyed runs nothing.
  template <auto Method, class T>
  static BFLoadCallable Bind(T* object, std::string name) {
    BFLoadCallable c;
    c.m_Name = std::move(name);
    c.m_Target = object;
    c.m_Method = MethodTag<Method>();
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      c.m_Function = [ref = engine::Ref<T>(object)](A... args) -> engine::Routine {
        T* target = ref.Get();
        if (!target) return {};
        return (target->*Method)(std::forward<A>(args)...);
      };
    } else {
      c.m_Function = [object](A... args) -> engine::Routine { return (object->*Method)(std::forward<A>(args)...); };
    }
    return c;
  }

  explicit operator bool() const { return static_cast<bool>(m_Function); }
  const std::string& Name() const { return m_Name; }
  engine::Routine operator()(A... args) const {
    if (!m_Function) return {};
    return m_Function(std::forward<A>(args)...);
  }
  bool operator==(const BFLoadCallable& other) const {
    return m_Function && other.m_Function && m_Target == other.m_Target && m_Method == other.m_Method;
  }

 private:
  template <auto Method>
  static const void* MethodTag() {
    static const char tag = 0;
    return &tag;
  }

  std::string m_Name;
  Function m_Function;
  std::shared_ptr<char> m_Token;
  const void* m_Target = nullptr;
  const void* m_Method = nullptr;
};

// Given the total step count of the load.
using SceneLoadStartHandler = BFLoadCallable<int>;
// Load functions and the load-done and scenes-loaded events.
using SceneLoadHandler = BFLoadCallable<SceneLoadArgs>;

class SceneLoadFunction {
 public:
  SceneLoadHandler Function;
  SceneLoadArgs Args;
};

class BFSceneLoadFunctionList {
 public:
  void Add(SceneLoadHandler function, SceneLoadArgs args = {}) {
    m_List.push_back(SceneLoadFunction{std::move(function), std::move(args)});
  }
  void Add(SceneLoadFunction entry) { m_List.push_back(std::move(entry)); }
  void RemoveAt(int index) {
    if (index >= 0 && index < Count()) m_List.erase(m_List.begin() + index);
  }
  void Clear() { m_List.clear(); }
  // nullptr when the index is out of range or the entry has no function.
  const SceneLoadFunction* Get(int index) const {
    if (index < 0 || index >= Count() || !m_List[static_cast<std::size_t>(index)].Function) return nullptr;
    return &m_List[static_cast<std::size_t>(index)];
  }
  std::string GetFunctionName(int index) const {
    const SceneLoadFunction* entry = Get(index);
    return entry ? entry->Function.Name() : "null";
  }
  int Count() const { return static_cast<int>(m_List.size()); }

 private:
  std::vector<SceneLoadFunction> m_List;
};
