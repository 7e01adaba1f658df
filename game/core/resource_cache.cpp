#include "game/core/resource_cache.h"

#include "engine/core/engine.h"

namespace {
struct CacheState {
  std::map<std::string, std::shared_ptr<ResourceCacheEntry>, std::less<>> entries;
  double clock = 0.0;
};
CacheState& State() {
  static CacheState state;
  return state;
}
}  // namespace

bool BFResourceCache::Add(std::string_view path, std::shared_ptr<ResourceCacheEntry> entry) {
  CacheState& s = State();
  if (path.empty() || !entry || s.entries.find(path) != s.entries.end()) return false;
  entry->m_ExpiryTime = s.clock + LifetimeSeconds;
  s.entries.emplace(std::string(path), std::move(entry));
  return true;
}

bool BFResourceCache::Contains(std::string_view path) { return State().entries.find(path) != State().entries.end(); }

std::size_t BFResourceCache::Count() { return State().entries.size(); }

void BFResourceCache::Clear() { State().entries.clear(); }

void BFResourceCache::PurgeExpired() {
  CacheState& s = State();
  std::erase_if(s.entries, [&](const auto& item) { return item.second->m_ExpiryTime <= s.clock; });
}

void BFResourceCache::Tick() {
  if (engine::Engine* engine = engine::Engine::TryCurrent()) State().clock += engine->DeltaTime();
}

double BFResourceCache::Clock() { return State().clock; }

void BFResourceCache::ResetForTests() {
  State().entries.clear();
  State().clock = 0.0;
}
