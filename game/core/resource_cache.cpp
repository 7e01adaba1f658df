/*
 * Keeps loaded assets by path in one function-local static state that every method reaches through
 * State(). A typed load enters at LoadErased, which turns to PreloadErased and Add when the path
 * is not cached, then compares types before handing the pointer out. Tick advances the clock that
 * Add stamps expiry times from and PurgeExpired compares with, so age alone removes nothing until
 * a purge is called.
 */
#include "game/core/resource_cache.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <vector>

namespace {
struct CacheState {
  // The transparent comparator lets find take a string_view without building a string for each
  // lookup.
  std::map<std::string, std::shared_ptr<ResourceCacheEntry>, std::less<>> entries;
  double clock = 0.0;
  BFResourceCache::Loader loader;
};
CacheState& State() {
  static CacheState state;
  return state;
}
}  // namespace

void BFResourceCache::SetLoader(Loader loader) { State().loader = std::move(loader); }

std::shared_ptr<void> BFResourceCache::LoadErased(std::string_view path, std::type_index type) {
  if (path.empty()) return nullptr;
  CacheState& s = State();
  auto it = s.entries.find(path);
  if (it == s.entries.end()) {
    if (!PreloadErased(path, type)) return nullptr;
    // The entry was inserted inside PreloadErased, so the end iterator from the first search has
    // to be replaced.
    it = s.entries.find(path);
    if (it == s.entries.end()) return nullptr;
  }
  const ResourceCacheEntry& entry = *it->second;
  if (!entry.m_Asset) return nullptr;
  if (entry.m_Type != type) {
    engine::LogError("resource cache: \"{}\" is cached as {}, asked as {}", path, entry.m_Type.name(), type.name());
    return nullptr;
  }
  return entry.m_Asset;
}

bool BFResourceCache::PreloadErased(std::string_view path, std::type_index type) {
  CacheState& s = State();
  if (path.empty() || !s.loader) return false;
  std::shared_ptr<void> asset = s.loader(std::string(path), type);
  if (!asset) return false;
  auto entry = std::make_shared<ResourceCacheEntry>();
  entry->m_Asset = std::move(asset);
  entry->m_Type = type;
  return Add(path, std::move(entry));
}

bool BFResourceCache::Add(std::string_view path, std::shared_ptr<ResourceCacheEntry> entry) {
  CacheState& s = State();
  if (path.empty() || !entry || s.entries.find(path) != s.entries.end()) return false;
  // Added at clock 300, an entry expires at 1500, and a purge at exactly 1500 already takes it.
  entry->m_ExpiryTime = s.clock + LifetimeSeconds;
  s.entries.emplace(std::string(path), std::move(entry));
  return true;
}

bool BFResourceCache::Contains(std::string_view path) { return State().entries.find(path) != State().entries.end(); }

bool BFResourceCache::Remove(std::string_view path) {
  CacheState& s = State();
  auto it = s.entries.find(path);
  if (it == s.entries.end()) return false;
  it->second->Release();
  s.entries.erase(it);
  return true;
}

std::size_t BFResourceCache::Count() { return State().entries.size(); }

void BFResourceCache::Clear() { State().entries.clear(); }

void BFResourceCache::PurgeExpired() {
  CacheState& s = State();
  std::vector<std::string> expired;
  // Paths are copied out first, because Remove erases from the map this loop walks.
  for (const auto& [path, entry] : s.entries)
    if (entry->IsExpired(s.clock)) expired.push_back(path);
  for (const std::string& path : expired) Remove(path);
}

void BFResourceCache::Tick() {
  if (engine::Engine* engine = engine::Engine::TryCurrent()) State().clock += engine->DeltaTime();
}

double BFResourceCache::Clock() { return State().clock; }

void BFResourceCache::ResetForTests() {
  State().entries.clear();
  State().clock = 0.0;
  State().loader = {};
}
