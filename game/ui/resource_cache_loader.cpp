/*
 * Chooses the loading route by the requested type and returns the result type-erased; a type other
 * than the three tested here gives null, whatever the path.
 */
#include "game/ui/resource_cache_loader.h"

#include "engine/render/atlas.h"
#include "game/core/resource_cache.h"
#include "game/data/resource_manager.h"

void BFResourceCacheLoader::Install() {
  BFResourceCache::SetLoader([](const std::string& path, std::type_index type) -> std::shared_ptr<void> {
    if (type == typeid(BFTemplateAsset)) return BFResourceManager::LoadAs<BFTemplateAsset>(path);
    if (type == typeid(BFTextAsset)) return BFResourceManager::LoadAs<BFTextAsset>(path);
    if (type == typeid(engine::Atlas)) return engine::Atlases::Load(path);
    return nullptr;
  });
}
