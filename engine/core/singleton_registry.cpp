/*
 * Empties the process-wide slots in passes, because destroying one value may create new slots.
 */
#include "engine/core/singleton_registry.h"

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kMaxClearPasses = 8;  // destructors that keep creating slots are cut off here
}

SingletonRegistry& SingletonRegistry::Get() {
  static SingletonRegistry registry;
  return registry;
}

SingletonRegistry::~SingletonRegistry() { Clear(); }

void SingletonRegistry::Clear() {
  for (int pass = 0; pass < kMaxClearPasses && !m_Entries.empty(); ++pass) {
    // Both tables are moved out before anything is destroyed, so a destructor that asks for a slot
    // fills the fresh tables, and the next pass drops what it made.
    auto entries = std::move(m_Entries);
    auto order = std::move(m_Order);
    m_Entries.clear();
    m_Order.clear();
    for (auto it = order.rbegin(); it != order.rend(); ++it) entries.erase(*it);
  }
  if (!m_Entries.empty()) {
    LogError("singleton registry: {} slots were still being created while it was cleared; dropped", m_Entries.size());
    auto entries = std::move(m_Entries);
    m_Entries.clear();
    m_Order.clear();
  }
}

}  // namespace engine
