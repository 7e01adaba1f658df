#pragma once
// Connects the resource cache to the resource manager: a cache miss loads an object template or
// a text asset through the manager's providers, a sprite atlas from its recipe. The boot code
// installs it once the manager is set up.
class BFResourceCacheLoader {
 public:
  static void Install();
};
