#pragma once
// Resources by path, e.g. "Prefab/UI/Popup/UIPopup_Common" ("\" reads as "/").
//
// A path names either an object template (a builder registered by the subsystem that owns it)
// or an asset file under the content root. For a file the path is tried as given, then with
// each of the extensions in ResourceStore::kAssetExtensions appended, in that order; the first
// regular file found wins. Paths that could leave the content root (absolute, a drive letter,
// a ".." segment, a NUL) are refused with a logged error and never opened.
#include "engine/core/async_operation.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Builds the template's tree on the root it is given (named after the path's last part).
using TemplateBuilder = std::function<void(GameObject& root)>;

// No file the game reads comes near this (a whole table set is well under a megabyte); a larger
// one is refused before it is read, so a wrong path fails at once and no offset outgrows 32 bits.
inline constexpr std::uint64_t kMaxReadFileBytes = 64ull << 20;

struct FileRead {
  enum class Fault { None, Missing, NotAFile, TooLarge, Unreadable };
  Fault fault = Fault::None;
  std::string bytes;
  std::string error;  // why it was refused, said of the file: "is a folder, not a file"
  explicit operator bool() const { return fault == Fault::None; }
};

// The whole file. A folder, a FIFO, a device or a socket is refused without waiting on it, and
// so is a file of more than kMaxReadFileBytes.
FileRead ReadRegularFile(const std::filesystem::path& file);

// The path with "\" turned into "/", or nothing (with a logged error) when it is refused.
std::optional<std::string> NormalizeResourcePath(std::string_view path);

class ResourceRequest final : public AsyncOperation {
 public:
  enum class Kind { Template, Text, Bytes };
  ResourceRequest(Kind kind, std::string path) : m_Kind(kind), m_Path(std::move(path)) {}

  Kind GetKind() const { return m_Kind; }
  const std::string& Path() const { return m_Path; }
  // Set once done, by kind; empty when it failed.
  GameObject* Template() const;
  const std::string& Text() const { return m_Text; }
  const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

 private:
  friend class ResourceStore;
  Kind m_Kind;
  std::string m_Path;
  Ref<GameObject> m_Template;
  std::string m_Text;
  std::vector<std::uint8_t> m_Bytes;
};

class ResourceStore {
 public:
  static constexpr const char* kAssetExtensions[] = {".txt", ".json", ".bytes", ".xml", ".csv"};

  explicit ResourceStore(std::filesystem::path contentRoot);
  ~ResourceStore();
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;

  const std::filesystem::path& ContentRoot() const { return m_ContentRoot; }
  void SetContentRoot(std::filesystem::path root) { m_ContentRoot = std::move(root); }

  // Replaces an earlier builder of the same path (and drops its built template).
  bool RegisterTemplate(std::string_view path, TemplateBuilder builder);
  bool HasTemplate(std::string_view path) const;
  // The template, built on first use and kept until Unload; nullptr (logged) when unknown.
  GameObject* LoadTemplate(std::string_view path);
  std::optional<std::string> LoadText(std::string_view path) const;
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;
  // The file a path names, or nothing.
  std::optional<std::filesystem::path> FindAsset(std::string_view path) const;
  // Frees a built template (its copies are independent and stay).
  void Unload(std::string_view path);
  void UnloadAll();

  // The request is filled at the start of the next frame.
  std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, ResourceRequest::Kind kind);
  // Fills the requests made before this call; the engine calls it at the start of a frame.
  void CompletePending();

 private:
  void Complete(ResourceRequest& request);

  std::filesystem::path m_ContentRoot;
  std::map<std::string, TemplateBuilder, std::less<>> m_Builders;
  std::map<std::string, std::unique_ptr<GameObject>, std::less<>> m_Templates;
  std::vector<std::shared_ptr<ResourceRequest>> m_Pending;
};

// The current engine's resources.
class Resources {
 public:
  static bool RegisterTemplate(std::string_view path, TemplateBuilder builder);
  static GameObject* Load(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
  static std::shared_ptr<ResourceRequest> LoadTextAsync(std::string_view path);
  static std::shared_ptr<ResourceRequest> LoadBytesAsync(std::string_view path);
  static void Unload(std::string_view path);
};

}  // namespace engine
