/*
 * Creates the catalog whenever Get finds none in the singleton registry, then returns it.
 */
#include "game/core/scene_catalog.h"

#include "game/core/singleton.h"

BFSceneCatalog& BFSceneCatalog::Get() {
  if (BFSingleton<BFSceneCatalog>::Instance() == nullptr) BFSingleton<BFSceneCatalog>::Create();
  return *BFSingleton<BFSceneCatalog>::Instance();
}
