/*
 * Resolves a resource path to an asset by asking a process-wide list of providers in order, and
 * keeps the host that watches asynchronous loads. A synchronous load runs from the manager to a
 * provider and on to the engine's resource store, and the first live asset ends the search. An
 * asynchronous load hands an engine request to the host, whose coroutine polls it each frame and
 * turns the result into an asset for the callback. Init has to run before loads, since it fills
 * the provider list and gives the provider its host.
 */
#include "game/data/resource_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {

struct ManagerState {
  std::vector<std::shared_ptr<BFResourceProvider>> Providers;
  std::shared_ptr<IResourceAsyncHost> Host;
};

ManagerState& State() {
  // Built on the first call, so code that runs during static initialisation can already use it.
  static ManagerState state;
  return state;
}

bool Askable(const std::shared_ptr<BFResourceProvider>& provider) {
  return provider && provider->Kind() != BFResourceProvider::DisabledKind;
}

// Holding the pointer is not enough: the engine can free a template's object while its asset is
// still shared.
bool Live(const BFResourcePtr& asset) { return asset && asset->IsAlive(); }

BFResourcePtr AssetOf(const engine::ResourceRequest& request) {
  if (request.Failed()) return nullptr;
  switch (request.GetKind()) {
    case engine::ResourceRequest::Kind::Template: {
      engine::GameObject* root = request.Template();
      if (root == nullptr) return nullptr;
      return std::make_shared<BFTemplateAsset>(request.Path(), root);
    }
    case engine::ResourceRequest::Kind::Text:
      return std::make_shared<BFTextAsset>(request.Path(), request.Text());
    case engine::ResourceRequest::Kind::Bytes: {
      const auto& bytes = request.Bytes();
      // Built from the iterator range, so zero bytes inside the data are kept and the length stays
      // exact.
      return std::make_shared<BFTextAsset>(request.Path(), std::string(bytes.begin(), bytes.end()));
    }
  }
  return nullptr;
}

// Both parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first wait.
engine::Routine WaitForLoad(std::shared_ptr<engine::AsyncOperation> operation, BFResourceCallback callback) {
  while (!operation->IsDone()) co_await engine::EndOfFrame{};
  const auto* request = dynamic_cast<const engine::ResourceRequest*>(operation.get());
  if (request == nullptr) co_return;
  if (callback) callback(AssetOf(*request));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void BFResourcesProvider::UnloadIdleAssets() {
  engine::Engine* current = engine::Engine::TryCurrent();
  for (auto it = m_Templates.begin(); it != m_Templates.end();) {
    // An expired entry means no asset for that path is held any more. Without a running engine
    // there is nothing to unload, and only the entry goes.
    if (it->second.expired()) {
      if (current != nullptr) current->GetResources().Unload(it->first);
      // erase returns the next entry; advancing the erased iterator would be undefined.
      it = m_Templates.erase(it);
    } else {
      ++it;
    }
  }
}

BFResourcePtr BFResourcesProvider::LoadTemplate(const std::string& normalized) {
  // Engine::Current is used unchecked here because Load has already made sure an engine is
  // running.
  engine::GameObject* root = engine::Engine::Current().GetResources().LoadTemplate(normalized);
  if (root == nullptr) return nullptr;
  auto& known = m_Templates[normalized];
  // Callers share one asset as long as the engine returns the same object. If the object differs,
  // the held asset refers to an earlier one, so a new asset takes over the entry. A new path
  // starts with an empty weak pointer, whose lock gives null.
  if (auto held = known.lock(); held && held->Get() == root) return held;
  auto asset = std::make_shared<BFTemplateAsset>(normalized, root);
  known = asset;
  return asset;
}

BFResourcePtr BFResourcesProvider::Load(const std::string& path) { return Load(path, BFAssetKind::Any); }

BFResourcePtr BFResourcesProvider::Load(const std::string& path, BFAssetKind kind) {
  // The templates are registered under the normalised path.
  std::optional<std::string> normalized = engine::NormalizeResourcePath(path);
  if (!normalized) return nullptr;
  engine::Engine* current = engine::Engine::TryCurrent();
  if (current == nullptr) {
    engine::LogError("resource '{}' asked for without a running engine", path);
    return nullptr;
  }
  engine::ResourceStore& store = current->GetResources();
  // With Any, a template wins over a file at the same path; with Text, the template is not looked
  // for and the file's bytes are read.
  if (kind == BFAssetKind::Template || (kind == BFAssetKind::Any && store.HasTemplate(*normalized))) {
    return LoadTemplate(*normalized);
  }
  auto bytes = store.LoadBytes(*normalized);
  if (!bytes) return nullptr;
  return std::make_shared<BFTextAsset>(*normalized, std::string(bytes->begin(), bytes->end()));
}

void BFResourcesProvider::LoadAsync(const std::string& path, BFAssetKind kind, BFResourceCallback callback) {
  std::optional<std::string> normalized = engine::NormalizeResourcePath(path);
  engine::Engine* current = engine::Engine::TryCurrent();
  std::shared_ptr<engine::ResourceRequest> request;
  if (!normalized || current == nullptr) {
    if (normalized) engine::LogError("resource '{}' asked for without a running engine", path);
    // A refused path still ends its wait, as a failed load.
    request = std::make_shared<engine::ResourceRequest>(engine::ResourceRequest::Kind::Bytes, path);
    // Completed before it is tracked, so the waiting routine skips its loop and passes null to the
    // callback.
    request->Complete(false);
  } else {
    engine::ResourceStore& store = current->GetResources();
    bool asTemplate = kind == BFAssetKind::Template || (kind == BFAssetKind::Any && store.HasTemplate(*normalized));
    request = store.LoadAsync(
        *normalized, asTemplate ? engine::ResourceRequest::Kind::Template : engine::ResourceRequest::Kind::Bytes);
  }
  if (AsyncHost()) AsyncHost()->Track(request, std::move(callback));
}

// ---------------------------------------------------------------------------------------------

void BFResourceAsyncHost::Init() {
  // Both references are tested because they turn false when the engine frees what they point to; a
  // host kept across engines then rebuilds the missing part.
  if (m_Object && m_Loader) return;
  if (!m_Object) {
    engine::GameObject* object = engine::GameObject::Create(ObjectName);
    engine::Object::DontDestroyOnLoad(object);
    m_Object = engine::Ref<engine::GameObject>(object);
  }
  BFResourcesMonoLoader* loader = m_Object->GetComponent<BFResourcesMonoLoader>();
  if (loader == nullptr) loader = m_Object->AddComponent<BFResourcesMonoLoader>();
  m_Loader = engine::Ref<BFResourcesMonoLoader>(loader);
}

void BFResourceAsyncHost::Track(std::shared_ptr<engine::AsyncOperation> operation, BFResourceCallback callback) {
  // Neither early return runs the callback.
  if (!operation) return;
  if (!m_Loader) {
    engine::LogWarning("\"{}\" is gone: an asynchronous load is not watched", ObjectName);
    return;
  }
  m_Loader->StartRoutine(WaitForLoad(std::move(operation), std::move(callback)));
}

// ---------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<BFResourceProvider>>& BFResourceManager::Providers() { return State().Providers; }

void BFResourceManager::Init() {
  ManagerState& state = State();
  if (engine::Engine::TryCurrent() != nullptr) {
    if (!state.Host) state.Host = std::make_shared<BFResourceAsyncHost>();
    // Also for a kept host: its object goes with the engine that made it.
    state.Host->Init();
  }
  // The host is set up before this point because AddProvider copies the current host pointer into
  // the provider; a host made later would not reach it.
  state.Providers.clear();
  AddProvider(std::make_shared<BFResourcesProvider>());
}

void BFResourceManager::AddProvider(std::shared_ptr<BFResourceProvider> provider) {
  if (!provider) return;
  auto& providers = Providers();
  for (const auto& present : providers) {
    // typeid on the dereferenced pointers compares the run-time classes, so a second
    // BFResourcesProvider is dropped and the first keeps its place and its known templates.
    if (present && typeid(*present) == typeid(*provider)) return;
  }
  provider->SetAsyncHost(State().Host);
  providers.push_back(std::move(provider));
}

BFResourcePtr BFResourceManager::Load(const std::string& path) {
  for (const auto& provider : Providers()) {
    if (!Askable(provider)) continue;
    BFResourcePtr asset = provider->Load(path);
    // A null or dead asset does not end the search; the next provider is asked.
    if (Live(asset)) return asset;
  }
  return nullptr;
}

BFResourcePtr BFResourceManager::Load(const std::string& path, BFAssetKind kind) {
  for (const auto& provider : Providers()) {
    if (!Askable(provider)) continue;
    BFResourcePtr asset = provider->Load(path, kind);
    if (Live(asset)) return asset;
  }
  return nullptr;
}

void BFResourceManager::LoadAsync(const std::string& path, BFAssetKind kind, BFResourceCallback callback) {
  // A copy: a callback run later must not see the list change under it.
  auto providers = Providers();
  // Unlike Load, this does not stop at the first answer: each provider gets its own copy of the
  // callback, so two askable providers can call back twice for one request.
  for (const auto& provider : providers) {
    if (Askable(provider)) provider->LoadAsync(path, kind, callback);
  }
}

int32_t BFResourceManager::ProviderCount() { return static_cast<int32_t>(Providers().size()); }

std::shared_ptr<BFResourceProvider> BFResourceManager::GetProviderAt(int32_t index) {
  // The sign is checked before the cast, which would turn -1 into a huge index. With one provider,
  // 0 is valid and 1 gives null.
  if (index < 0 || index >= ProviderCount()) return nullptr;
  return Providers()[static_cast<size_t>(index)];
}

void BFResourceManager::UnloadIdleAssets() {
  for (const auto& provider : Providers()) {
    if (provider) provider->UnloadIdleAssets();
  }
}

// Returns a reference to the shared state, so it reads null after Reset; copy the pointer to keep
// the host.
const std::shared_ptr<IResourceAsyncHost>& BFResourceManager::AsyncHost() { return State().Host; }

void BFResourceManager::Reset() {
  ManagerState& state = State();
  // Providers are released and dropped while the host still exists, as they hold pointers to it.
  for (const auto& provider : state.Providers) {
    if (provider) provider->Release();
  }
  state.Providers.clear();
  if (state.Host) state.Host->Release();
  state.Host.reset();
}
