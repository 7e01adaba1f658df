#pragma once
// Connects the resource cache to the resource manager: a cache miss loads an object template or
// a text asset through the manager's providers, a sprite atlas from its recipe. The boot code
// installs it once the manager is set up, then preloads its list of paths.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

class BFResourceCacheLoader {
 public:
  static void Install();

  // Adds each path's asset to the cache in order (an atlas when the path contains "Atlas"),
  // waiting for the end of the frame after each one loaded; empty paths and failed loads are
  // skipped. `preloaded` counts the assets loaded. Run it as a routine of the boot object.
  static engine::Routine Preload(std::vector<std::string> paths, std::shared_ptr<int> preloaded);
};
