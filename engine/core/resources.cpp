#include "engine/core/resources.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

std::string LastPart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

template <typename Out>
std::optional<Out> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Out out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> NormalizeResourcePath(std::string_view path) {
  auto refuse = [&](std::string_view why) -> std::optional<std::string> {
    LogError("resource path refused ({}): '{}'", why, path);
    return std::nullopt;
  };
  if (path.empty()) return refuse("empty");
  if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL");
  std::string p(path);
  for (char& ch : p)
    if (ch == '\\') ch = '/';
  if (p.front() == '/') return refuse("absolute");
  if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') return refuse("drive letter");
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    if (std::string_view(p).substr(start, end - start) == "..") return refuse("leaves the content root");
    start = end + 1;
  }
  return p;
}

GameObject* ResourceRequest::Template() const { return m_Template.Get(); }

ResourceStore::ResourceStore(std::filesystem::path contentRoot) : m_ContentRoot(std::move(contentRoot)) {}

ResourceStore::~ResourceStore() = default;

bool ResourceStore::RegisterTemplate(std::string_view path, TemplateBuilder builder) {
  auto p = NormalizeResourcePath(path);
  if (!p || !builder) return false;
  m_Templates.erase(*p);
  m_Builders[*p] = std::move(builder);
  return true;
}

bool ResourceStore::HasTemplate(std::string_view path) const {
  auto p = NormalizeResourcePath(path);
  return p && m_Builders.find(*p) != m_Builders.end();
}

GameObject* ResourceStore::LoadTemplate(std::string_view path) {
  auto p = NormalizeResourcePath(path);
  if (!p) return nullptr;
  if (auto it = m_Templates.find(*p); it != m_Templates.end()) return it->second.get();
  auto builder = m_Builders.find(*p);
  if (builder == m_Builders.end()) {
    LogError("no object template at '{}'", *p);
    return nullptr;
  }
  auto root = std::make_unique<GameObject>(LastPart(*p));
  try {
    TemplateBuilder build = builder->second;  // the builder may register templates
    build(*root);
  } catch (const std::exception& e) {
    LogError("building the object template '{}' failed: {}", *p, e.what());
    return nullptr;
  } catch (...) {
    LogError("building the object template '{}' failed: a non-standard exception", *p);
    return nullptr;
  }
  GameObject* raw = root.get();
  m_Templates[*p] = std::move(root);
  return raw;
}

std::optional<std::filesystem::path> ResourceStore::FindAsset(std::string_view path) const {
  auto p = NormalizeResourcePath(path);
  if (!p) return std::nullopt;
  std::error_code ec;
  std::filesystem::path base = m_ContentRoot / *p;
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (const char* ext : kAssetExtensions) {
    std::filesystem::path candidate = m_ContentRoot / (*p + ext);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const {
  // A refused path has been logged as refused; it is not also "not found".
  if (!NormalizeResourcePath(path)) return std::nullopt;
  auto file = FindAsset(path);
  if (!file) {
    LogWarning("text asset not found: '{}'", path);
    return std::nullopt;
  }
  auto text = ReadWhole<std::string>(*file);
  if (!text) LogError("text asset '{}' could not be read", file->string());
  return text;
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(std::string_view path) const {
  // A refused path has been logged as refused; it is not also "not found".
  if (!NormalizeResourcePath(path)) return std::nullopt;
  auto file = FindAsset(path);
  if (!file) {
    LogWarning("bytes asset not found: '{}'", path);
    return std::nullopt;
  }
  auto bytes = ReadWhole<std::vector<std::uint8_t>>(*file);
  if (!bytes) LogError("bytes asset '{}' could not be read", file->string());
  return bytes;
}

void ResourceStore::Unload(std::string_view path) {
  auto p = NormalizeResourcePath(path);
  if (!p) return;
  if (auto it = m_Templates.find(*p); it != m_Templates.end()) m_Templates.erase(it);
}

void ResourceStore::UnloadAll() {
  m_Pending.clear();
  m_Templates.clear();
}

std::shared_ptr<ResourceRequest> ResourceStore::LoadAsync(std::string_view path, ResourceRequest::Kind kind) {
  auto request = std::make_shared<ResourceRequest>(kind, std::string(path));
  m_Pending.push_back(request);
  return request;
}

void ResourceStore::CompletePending() {
  std::vector<std::shared_ptr<ResourceRequest>> pending;
  pending.swap(m_Pending);
  for (auto& r : pending) {
    bool done = detail::GuardCall("a resource load", [&] { Complete(*r); });
    if (!done) r->Complete(false);
  }
}

void ResourceStore::Complete(ResourceRequest& request) {
  ResourceRequest* r = &request;
  {
    switch (r->m_Kind) {
      case ResourceRequest::Kind::Template: {
        GameObject* t = LoadTemplate(r->m_Path);
        r->m_Template = Ref<GameObject>(t);
        r->Complete(t != nullptr);
        break;
      }
      case ResourceRequest::Kind::Text: {
        auto text = LoadText(r->m_Path);
        if (text) r->m_Text = std::move(*text);
        r->Complete(text.has_value());
        break;
      }
      case ResourceRequest::Kind::Bytes: {
        auto bytes = LoadBytes(r->m_Path);
        if (bytes) r->m_Bytes = std::move(*bytes);
        r->Complete(bytes.has_value());
        break;
      }
    }
  }
}

bool Resources::RegisterTemplate(std::string_view path, TemplateBuilder builder) {
  return Engine::Current().GetResources().RegisterTemplate(path, std::move(builder));
}
GameObject* Resources::Load(std::string_view path) { return Engine::Current().GetResources().LoadTemplate(path); }
std::optional<std::string> Resources::LoadText(std::string_view path) {
  return Engine::Current().GetResources().LoadText(path);
}
std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  return Engine::Current().GetResources().LoadBytes(path);
}
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
  return Engine::Current().GetResources().LoadAsync(path, ResourceRequest::Kind::Template);
}
std::shared_ptr<ResourceRequest> Resources::LoadTextAsync(std::string_view path) {
  return Engine::Current().GetResources().LoadAsync(path, ResourceRequest::Kind::Text);
}
std::shared_ptr<ResourceRequest> Resources::LoadBytesAsync(std::string_view path) {
  return Engine::Current().GetResources().LoadAsync(path, ResourceRequest::Kind::Bytes);
}
void Resources::Unload(std::string_view path) { Engine::Current().GetResources().Unload(path); }

}  // namespace engine
