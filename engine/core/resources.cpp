/*
 * Turns resource paths into object templates, text or bytes, either at once or at the next
 * CompletePending. The store's lookups go through NormalizeResourcePath, so its maps are keyed by
 * the cleaned path and files are searched under the content root. Templates come from registered
 * builders, are built on first load and stay owned by the store; assets are located by FindAsset,
 * read by ReadRegularFile and not cached. Asynchronous requests wait in m_Pending and then run
 * through the same synchronous loaders. The static Resources functions forward to the store of the
 * current engine.
 */
#include "engine/core/resources.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

// A path without a slash is its own last part; "Prefab/UI/Popup" gives "Popup", and a path ending
// in a slash gives an empty name.
std::string LastPart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string TooLargeText(std::uint64_t size) {
  return fmt::format("holds {} bytes, more than any file the game reads ({} at most)", size, kMaxReadFileBytes);
}

// Closes the descriptor on every way out of ReadRegularFile, early refusals included. A failed
// open leaves -1 here, which is not closed; copying is deleted because two owners would close the
// same number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_Fd(fd) {}
  ~FileDescriptor() {
    if (m_Fd >= 0) ::close(m_Fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return m_Fd; }

 private:
  int m_Fd;
};

}  // namespace

// Type and size are taken from the opened descriptor, not from the path, so the file that was
// measured is the one that is read even if the path is replaced meanwhile. An empty file is a
// success with empty bytes.
FileRead ReadRegularFile(const std::filesystem::path& file) {
  FileRead read;
  // Drops bytes already read, so a refused result carries no partial content. It moves the result
  // out, so the caller must return at once.
  auto refuse = [&](FileRead::Fault fault, std::string why) {
    read.fault = fault;
    read.error = std::move(why);
    read.bytes.clear();
    return std::move(read);
  };
  constexpr const char* kNotAFile = "is not a regular file (a pipe, a device or a socket)";
  // Non-blocking: opening a FIFO would wait for a writer. Regular files ignore the flag.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.Get() < 0) {
    const int error = errno;
    // ENOTDIR means that a parent in the path is not a folder, so nothing can exist below it; that
    // counts as missing too.
    if (error == ENOENT || error == ENOTDIR) return refuse(FileRead::Fault::Missing, "does not exist");
    // On Linux, opening a socket by its path fails with ENXIO, so it is caught here and never
    // reaches the mode check below.
    if (error == ENXIO) return refuse(FileRead::Fault::NotAFile, kNotAFile);
    return refuse(FileRead::Fault::Unreadable, fmt::format("cannot be opened: {}", ErrnoText(error)));
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0)
    return refuse(FileRead::Fault::Unreadable, fmt::format("cannot be read: {}", ErrnoText(errno)));
  if (S_ISDIR(info.st_mode)) return refuse(FileRead::Fault::NotAFile, "is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return refuse(FileRead::Fault::NotAFile, kNotAFile);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > kMaxReadFileBytes) return refuse(FileRead::Fault::TooLarge, TooLargeText(size));
  // The measured size only sets the first buffer. For a 100-byte file the first read can fill all
  // 100 bytes; the buffer then grows to 65636 and the next read returns 0, which ends the loop.
  read.bytes.resize(static_cast<std::size_t>(size));
  std::size_t have = 0;
  for (;;) {
    if (have == read.bytes.size()) {
      // The file may have grown since it was measured: read on to its end, one byte past the cap.
      if (have > kMaxReadFileBytes) return refuse(FileRead::Fault::TooLarge, TooLargeText(have));
      // The extra byte tells a file of exactly 67108864 bytes, which is accepted, from a longer
      // one: once byte 67108865 has arrived, the check above refuses it.
      read.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kMaxReadFileBytes + 1, have + 65536)));
    }
    const ssize_t n = ::read(fd.Get(), read.bytes.data() + have, read.bytes.size() - have);
    if (n < 0) {
      // A signal came before any data was read, so trying again loses nothing.
      if (errno == EINTR) continue;
      return refuse(FileRead::Fault::Unreadable, fmt::format("cannot be read: {}", ErrnoText(errno)));
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > kMaxReadFileBytes) return refuse(FileRead::Fault::TooLarge, TooLargeText(have));
  read.bytes.resize(have);
  return read;
}

std::optional<std::string> NormalizeResourcePath(std::string_view path) {
  auto refuse = [&](std::string_view why) -> std::optional<std::string> {
    LogError("resource path refused ({}): '{}'", why, path);
    return std::nullopt;
  };
  if (path.empty()) return refuse("empty");
  if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL");
  std::string p(path);
  // Must come before the checks, so that backslash forms of an absolute path or a ".." segment are
  // refused as well.
  for (char& ch : p)
    if (ch == '\\') ch = '/';
  if (p.front() == '/') return refuse("absolute");
  if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') return refuse("drive letter");
  // Compares whole segments: "a/../b" yields "a", then ".." and is refused, while "a..b" passes.
  // The last segment ends at the text's size, and start then steps past it to end the loop. Empty
  // and "." segments are kept, so "a//b" and "a/b" are different template keys.
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    if (std::string_view(p).substr(start, end - start) == "..") return refuse("leaves the content root");
    start = end + 1;
  }
  return p;
}

// Reads through a Ref, so it gives null before completion, after a failed load and once the
// template is marked destroyed.
GameObject* ResourceRequest::Template() const { return m_Template.Get(); }

ResourceStore::ResourceStore(std::filesystem::path contentRoot) : m_ContentRoot(std::move(contentRoot)) {}

ResourceStore::~ResourceStore() = default;

bool ResourceStore::RegisterTemplate(std::string_view path, TemplateBuilder builder) {
  auto p = NormalizeResourcePath(path);
  if (!p || !builder) return false;
  // Without this, LoadTemplate would keep returning the tree of the old builder. Pointers it gave
  // out earlier for this path are invalid from here on.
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
  // Held locally until the builder has returned: if it throws, the half-built tree is freed and
  // nothing is cached, so the next load runs the builder again.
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
  // The pointer stays valid while the map owns the object: until Unload, UnloadAll, a new
  // registration of the path or the end of the store.
  GameObject* raw = root.get();
  m_Templates[*p] = std::move(root);
  return raw;
}

std::optional<std::filesystem::path> ResourceStore::FindAsset(std::string_view path) const {
  auto p = NormalizeResourcePath(path);
  if (!p) return std::nullopt;
  // With an error code, a path that cannot be examined counts as no match instead of throwing.
  std::error_code ec;
  std::filesystem::path base = m_ContentRoot / *p;
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (const char* ext : kAssetExtensions) {
    // The extension is added, not replaced: "Table/Item" tries "Table/Item.txt", then
    // "Table/Item.json", and "a.txt" would go on to "a.txt.txt".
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
  // The file can still vanish or change after FindAsset saw it, so the read has its own failure
  // path.
  FileRead read = ReadRegularFile(*file);
  if (!read) {
    LogError("text asset '{}' {}", file->string(), read.error);
    return std::nullopt;
  }
  return std::move(read.bytes);
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(std::string_view path) const {
  // A refused path has been logged as refused; it is not also "not found".
  if (!NormalizeResourcePath(path)) return std::nullopt;
  auto file = FindAsset(path);
  if (!file) {
    LogWarning("bytes asset not found: '{}'", path);
    return std::nullopt;
  }
  FileRead read = ReadRegularFile(*file);
  if (!read) {
    LogError("bytes asset '{}' {}", file->string(), read.error);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

void ResourceStore::Unload(std::string_view path) {
  auto p = NormalizeResourcePath(path);
  if (!p) return;
  // The builder stays registered, so a later LoadTemplate builds a fresh tree. A path with no
  // built template is left alone.
  if (auto it = m_Templates.find(*p); it != m_Templates.end()) m_Templates.erase(it);
}

void ResourceStore::UnloadAll() {
  m_Pending.clear();
  m_Templates.clear();
}

// Nothing is checked or opened here; a bad path is logged when the request is completed. The queue
// and the caller share the request, so it is still processed if the caller lets go of it.
std::shared_ptr<ResourceRequest> ResourceStore::LoadAsync(std::string_view path, ResourceRequest::Kind kind) {
  auto request = std::make_shared<ResourceRequest>(kind, std::string(path));
  m_Pending.push_back(request);
  return request;
}

void ResourceStore::CompletePending() {
  std::vector<std::shared_ptr<ResourceRequest>> pending;
  // Taking the list first lets a builder call LoadAsync during the loop: its request lands in the
  // emptied m_Pending and waits for the next call, and the vector being walked does not change.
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
        // The data is stored before the request is marked done. Success depends on the optional,
        // not on its content, so an empty file still succeeds.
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
