/*
 * Loads a template asset through the resource cache and copies its object, giving nullptr when
 * either is absent.
 */
#include "game/toolkit/ui_object_factory.h"

#include "game/core/resource_cache.h"
#include "game/data/resource_manager.h"

engine::GameObject* BFUIObjectFactory::Instantiate(std::string_view path) {
  std::shared_ptr<BFTemplateAsset> asset = BFResourceCache::Load<BFTemplateAsset>(path);
  if (!asset || !asset->Get()) return nullptr;
  return BFObjectUtil::Instantiate(asset->Get());
}
