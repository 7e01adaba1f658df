#pragma once
// SingletonRegistry: the process-wide table of program-wide instances, one slot per slot type.
//
// The game's singleton holder keeps its instances here rather than in function statics, so a
// test (or the engine's tear-down) can empty every slot at once. The registry knows nothing of
// what a slot holds: a slot is any default-constructible value (an owning pointer, a Ref, ...)
// keyed by its own type.
//
// Lifetime: the engine clears the registry first thing when it is torn down, while every scene
// object and service is still alive, so nothing held in a slot outlives the engine it may point
// into. Code that uses slots without an engine clears the registry itself.
#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class SingletonRegistry {
 public:
  static SingletonRegistry& Get();

  SingletonRegistry() = default;
  ~SingletonRegistry();
  SingletonRegistry(const SingletonRegistry&) = delete;
  SingletonRegistry& operator=(const SingletonRegistry&) = delete;

  // The slot of type V, created empty (value-initialised) on first use. The reference stays
  // valid until the registry is cleared.
  template <typename V>
  V& Slot() {
    auto it = m_Entries.find(std::type_index(typeid(V)));
    if (it == m_Entries.end()) {
      it = m_Entries.emplace(std::type_index(typeid(V)), std::make_unique<Holder<V>>()).first;
      m_Order.emplace_back(typeid(V));
    }
    return static_cast<Holder<V>*>(it->second.get())->value;
  }

  // The slot of type V when it exists; nullptr otherwise (creates nothing).
  template <typename V>
  V* FindSlot() {
    auto it = m_Entries.find(std::type_index(typeid(V)));
    return it == m_Entries.end() ? nullptr : &static_cast<Holder<V>*>(it->second.get())->value;
  }

  // Drops every slot, newest first, so later instances (which may use earlier ones) go first.
  // While a slot's value is destroyed every slot already reads as missing; slots created by
  // those destructors are dropped too.
  void Clear();

  std::size_t Size() const { return m_Entries.size(); }

 private:
  struct Entry {
    virtual ~Entry() = default;
  };
  template <typename V>
  struct Holder final : Entry {
    V value{};
  };

  std::unordered_map<std::type_index, std::unique_ptr<Entry>> m_Entries;
  std::vector<std::type_index> m_Order;  // creation order
};

}  // namespace engine
