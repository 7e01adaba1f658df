#pragma once
// What the screens show of the player, filled from the server's responses: a container of
// modules, one per area, each with the same four lifecycle steps that the container fans out in
// registration order.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

class BFPlayerStateModule {
 public:
  virtual ~BFPlayerStateModule() = default;
  // Once, right after the module is registered.
  virtual void Init() {}
  // When the player state is torn down.
  virtual void Release() {}
  // After the saved account was loaded, before the login response fills the state again.
  virtual void Reset() {}
  // Once per frame.
  virtual void Tick() {}
};

class BFPlayerState {
 public:
  BFPlayerState();
  ~BFPlayerState();
  BFPlayerState(const BFPlayerState&) = delete;
  BFPlayerState& operator=(const BFPlayerState&) = delete;

  // Registers the ten modules. The constructor already did; a second call adds nothing.
  void Init();
  // Empties every module, then rebuilds the item lines, tutorials and decorations from the tables.
  void Reset();
  void RebuildFromTables();
  // Releases every module and forgets them.
  void Release();
  void Tick();

  // False, creating nothing, when a module of exactly that class is registered.
  template <class T>
  bool AddModule() {
    static_assert(std::is_base_of_v<BFPlayerStateModule, T>);
    if (GetModule<T>() != nullptr) return false;
    auto module = std::make_unique<T>();
    module->Init();
    m_Modules.push_back(std::move(module));
    return true;
  }

  // The module of exactly that class; null when none is registered.
  template <class T>
  T* GetModule() {
    for (const auto& module : m_Modules)
      if (typeid(*module) == typeid(T)) return static_cast<T*>(module.get());
    return nullptr;
  }
  template <class T>
  const T* GetModule() const {
    return const_cast<BFPlayerState*>(this)->GetModule<T>();
  }

 private:
  std::vector<std::unique_ptr<BFPlayerStateModule>> m_Modules;
};
