#pragma once
// Loading by resource path through an ordered list of providers. The first provider that
// answers wins; shipped builds have one, the engine's built-in resources. Asynchronous loads
// are watched by a kept scene object, "Resources Process".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

enum class BFAssetKind : int32_t { Any = 0, Template = 1, Text = 2 };

// What a load hands back: an object template or a text asset.
class BFResourceObject {
 public:
  explicit BFResourceObject(std::string path) : m_Path(std::move(path)) {}
  virtual ~BFResourceObject() = default;
  const std::string& Path() const { return m_Path; }
  virtual BFAssetKind AssetKind() const = 0;
  // False for a template the engine has freed since.
  virtual bool IsAlive() const { return true; }

 private:
  std::string m_Path;
};
using BFResourcePtr = std::shared_ptr<BFResourceObject>;

// An object template; copies are made with engine::Object::Instantiate.
class BFTemplateAsset final : public BFResourceObject {
 public:
  static constexpr BFAssetKind Kind = BFAssetKind::Template;
  BFTemplateAsset(std::string path, engine::GameObject* root) : BFResourceObject(std::move(path)), m_Root(root) {}
  BFAssetKind AssetKind() const override { return Kind; }
  bool IsAlive() const override { return static_cast<bool>(m_Root); }
  engine::GameObject* Get() const { return m_Root.Get(); }

 private:
  engine::Ref<engine::GameObject> m_Root;
};

// A file asset: its bytes, or the same bytes as text.
class BFTextAsset final : public BFResourceObject {
 public:
  static constexpr BFAssetKind Kind = BFAssetKind::Text;
  BFTextAsset(std::string path, std::string data) : BFResourceObject(std::move(path)), m_Data(std::move(data)) {}
  BFAssetKind AssetKind() const override { return Kind; }
  const std::string& Text() const { return m_Data; }
  std::span<const uint8_t> Bytes() const { return {reinterpret_cast<const uint8_t*>(m_Data.data()), m_Data.size()}; }

 private:
  std::string m_Data;
};

// Called once with the loaded asset, or with none when the load failed.
using BFResourceCallback = std::function<void(BFResourcePtr)>;

class IResourceAsyncHost {
 public:
  virtual ~IResourceAsyncHost() = default;
  virtual void Init() = 0;
  virtual void Release() = 0;
  virtual void Track(std::shared_ptr<engine::AsyncOperation> operation, BFResourceCallback callback) = 0;
};

class BFResourceProvider {
 public:
  // Providers of this kind are never asked.
  static constexpr int32_t DisabledKind = 4;

  explicit BFResourceProvider(int32_t kind) : m_Kind(kind) {}
  virtual ~BFResourceProvider() = default;

  const std::shared_ptr<IResourceAsyncHost>& AsyncHost() const { return m_AsyncHost; }
  void SetAsyncHost(std::shared_ptr<IResourceAsyncHost> host) { m_AsyncHost = std::move(host); }
  int32_t Kind() const { return m_Kind; }

  virtual void UnloadIdleAssets() = 0;
  virtual BFResourcePtr Load(const std::string& path) = 0;
  // None when the asset at the path is not of the kind.
  virtual BFResourcePtr Load(const std::string& path, BFAssetKind kind) = 0;
  virtual void LoadAsync(const std::string& path, BFAssetKind kind, BFResourceCallback callback) = 0;
  virtual void Release() {}

 private:
  int32_t m_Kind;
  std::shared_ptr<IResourceAsyncHost> m_AsyncHost;
};

// The engine's resources: object templates first, then asset files under the content root.
// Paths are passed on as the callers built them ("\" reads as "/"); a path the engine refuses
// (one that would leave the content root) gives none, logged once by the engine.
class BFResourcesProvider final : public BFResourceProvider {
 public:
  static constexpr int32_t ProviderKind = 5;
  BFResourcesProvider() : BFResourceProvider(ProviderKind) {}

  // Frees the templates this provider loaded whose assets nobody holds any more.
  void UnloadIdleAssets() override;
  BFResourcePtr Load(const std::string& path) override;
  BFResourcePtr Load(const std::string& path, BFAssetKind kind) override;
  void LoadAsync(const std::string& path, BFAssetKind kind, BFResourceCallback callback) override;

 private:
  BFResourcePtr LoadTemplate(const std::string& normalized);
  std::map<std::string, std::weak_ptr<BFTemplateAsset>> m_Templates;
};

// The component on "Resources Process" on which the waiting routines run.
class BFResourcesMonoLoader final : public engine::Cloneable<BFResourcesMonoLoader> {};

class BFResourceAsyncHost final : public IResourceAsyncHost {
 public:
  static constexpr const char* ObjectName = "Resources Process";

  // Makes the kept host object when there is none.
  void Init() override;
  void Release() override {}
  // Waits at the end of each frame until the operation is done, then calls back once with the
  // loaded asset (none when it failed); an operation that is no resource request calls nothing.
  void Track(std::shared_ptr<engine::AsyncOperation> operation, BFResourceCallback callback) override;

  engine::GameObject* HostObject() const { return m_Object.Get(); }
  BFResourcesMonoLoader* Loader() const { return m_Loader.Get(); }

 private:
  engine::Ref<engine::GameObject> m_Object;
  engine::Ref<BFResourcesMonoLoader> m_Loader;
};

class BFResourceManager {
 public:
  // With a running engine, makes the async host once (and its object again when the engine that
  // held it is gone); then the provider list becomes the one built-in resources provider.
  static void Init();
  // Ignored when a provider of the same class is present.
  static void AddProvider(std::shared_ptr<BFResourceProvider> provider);

  static BFResourcePtr Load(const std::string& path);
  static BFResourcePtr Load(const std::string& path, BFAssetKind kind);
  template <class T>
  requires std::is_base_of_v<BFResourceObject, T>
  static std::shared_ptr<T> LoadAs(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Load(path, T::Kind));
  }
  // Every provider that may be asked starts the load, in list order.
  static void LoadAsync(const std::string& path, BFAssetKind kind, BFResourceCallback callback);

  template <class T>
  static std::shared_ptr<T> GetProvider() {
    for (const auto& provider : Providers()) {
      if (provider && typeid(*provider) == typeid(T)) return std::static_pointer_cast<T>(provider);
    }
    return nullptr;
  }
  static int32_t ProviderCount();
  static std::shared_ptr<BFResourceProvider> GetProviderAt(int32_t index);
  static void UnloadIdleAssets();

  static const std::shared_ptr<IResourceAsyncHost>& AsyncHost();
  // Tests and restarts: no providers, no host.
  static void Reset();

 private:
  static std::vector<std::shared_ptr<BFResourceProvider>>& Providers();
};
