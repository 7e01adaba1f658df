/*
 * Fills the resource cache by two routes. On a miss the installed loader is told the wanted type,
 * while preloading has only a path and must find the type itself, from the path's text or from the
 * loaded asset.
 */
#include "game/toolkit/resource_cache_loader.h"

#include "engine/render/atlas.h"
#include "game/core/resource_cache.h"
#include "game/data/resource_manager.h"

namespace {
// The entry of a preloaded path, typed as later loads will ask for it.
std::shared_ptr<ResourceCacheEntry> PreloadEntry(const std::string& path) {
  auto entry = std::make_shared<ResourceCacheEntry>();
  // Tested first, so a path containing "Atlas" doesn't reach the manager, even when its atlas
  // fails to load.
  if (path.find("Atlas") != std::string::npos) {
    if (!entry->SetAsset(engine::Atlases::Load(path))) return nullptr;
    return entry;
  }
  BFResourcePtr asset = BFResourceManager::Load(path);
  if (auto asTemplate = std::dynamic_pointer_cast<BFTemplateAsset>(asset)) {
    entry->SetAsset(std::move(asTemplate));
  } else if (auto asText = std::dynamic_pointer_cast<BFTextAsset>(asset)) {
    entry->SetAsset(std::move(asText));
  } else {
    return nullptr;
  }
  return entry;
}
}  // namespace

void BFResourceCacheLoader::Install() {
  BFResourceCache::SetLoader([](const std::string& path, std::type_index type) -> std::shared_ptr<void> {
    if (type == typeid(BFTemplateAsset)) return BFResourceManager::LoadAs<BFTemplateAsset>(path);
    if (type == typeid(BFTextAsset)) return BFResourceManager::LoadAs<BFTextAsset>(path);
    if (type == typeid(engine::Atlas)) return engine::Atlases::Load(path);
    // Types other than these three can't be loaded through the cache.
    return nullptr;
  });
}

// Both parameters are taken by value, so the routine owns them across its waits.
engine::Routine BFResourceCacheLoader::Preload(std::vector<std::string> paths, std::shared_ptr<int> preloaded) {
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    std::shared_ptr<ResourceCacheEntry> entry = PreloadEntry(path);
    if (!entry) continue;
    BFResourceCache::Add(path, std::move(entry));  // a path cached already keeps its entry
    // Counts a successful load even if the path was cached already.
    if (preloaded) ++*preloaded;
    co_await engine::EndOfFrame{};
  }
}
