#pragma once
// Assets kept by resource path for a while after their first use: an entry expires 1200 s of
// accumulated (scaled) frame time after it was added and goes at the next purge (the end of
// every scene load, every fifth in-scene stage start). Reading an entry never extends its life.
//
// The cache sits below the resource manager, so misses are loaded through a loader the layer
// that owns the manager installs (SetLoader); without one every miss fails.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

class ResourceCacheEntry {
 public:
  // False and no change for a missing asset.
  template <class T>
  bool SetAsset(std::shared_ptr<T> asset) {
    if (!asset) return false;
    m_Type = std::type_index(typeid(T));
    m_Asset = std::move(asset);
    return true;
  }
  const std::shared_ptr<void>& Asset() const { return m_Asset; }
  std::type_index AssetType() const { return m_Type; }
  double ExpiryTime() const { return m_ExpiryTime; }
  bool IsExpired(double clock) const { return clock >= m_ExpiryTime; }
  void Release() { m_Asset.reset(); }

 private:
  friend class BFResourceCache;
  std::shared_ptr<void> m_Asset;
  std::type_index m_Type = std::type_index(typeid(void));
  double m_ExpiryTime = 0.0;
};

class BFResourceCache {
 public:
  static constexpr double LifetimeSeconds = 1200.0;

  // Loads the asset of `type` at a path; none when there is no such asset.
  using Loader = std::function<std::shared_ptr<void>(const std::string& path, std::type_index type)>;
  static void SetLoader(Loader loader);

  static bool Initialize() { return true; }

  // The cached asset, loaded and added first on a miss; none for an empty or missing path, a
  // failed load, a released asset, or a path cached as another type (logged).
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(path, std::type_index(typeid(T))));
  }
  // Loads through the loader and adds the asset; true when it was added.
  template <class T>
  static bool Preload(std::string_view path) {
    return PreloadErased(path, std::type_index(typeid(T)));
  }

  // Refused for an empty path, a missing entry or a path already cached (the old entry stays).
  static bool Add(std::string_view path, std::shared_ptr<ResourceCacheEntry> entry);
  static bool Contains(std::string_view path);
  // Releases the entry's asset and drops the path; false when it had no entry.
  static bool Remove(std::string_view path);
  static std::size_t Count();
  // Drops every entry without releasing the assets one by one.
  static void Clear();
  // Removes every entry whose expiry time has come (clock >= expiry).
  static void PurgeExpired();
  // Adds the scaled frame time to the cache's clock (it stands still while the game is paused).
  static void Tick();
  static double Clock();

  static void ResetForTests();

 private:
  static std::shared_ptr<void> LoadErased(std::string_view path, std::type_index type);
  static bool PreloadErased(std::string_view path, std::type_index type);
};
