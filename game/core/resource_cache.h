#pragma once
// Assets kept by resource path for a while after their first use: an entry expires 1200 s of
// accumulated frame time after it was added and goes at the next purge (the end of every scene
// load). Loading through the resource manager joins this cache once that manager exists.
#include <map>
#include <memory>
#include <string>
#include <string_view>

class ResourceCacheEntry {
 public:
  // False when the asset is missing.
  bool Init(std::shared_ptr<void> asset) {
    if (!asset) return false;
    m_Asset = std::move(asset);
    return true;
  }
  const std::shared_ptr<void>& Asset() const { return m_Asset; }
  double ExpiryTime() const { return m_ExpiryTime; }

 private:
  friend class BFResourceCache;
  std::shared_ptr<void> m_Asset;
  double m_ExpiryTime = 0.0;
};

class BFResourceCache {
 public:
  static constexpr double LifetimeSeconds = 1200.0;

  // Refused for an empty path, a missing entry or a path already cached.
  static bool Add(std::string_view path, std::shared_ptr<ResourceCacheEntry> entry);
  static bool Contains(std::string_view path);
  static std::size_t Count();
  static void Clear();
  // Drops every entry whose expiry time is not later than the cache's clock.
  static void PurgeExpired();
  // Adds the frame time to the cache's clock.
  static void Tick();
  static double Clock();

  static void ResetForTests();
};
