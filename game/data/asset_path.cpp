/*
 * Turns asset paths into the extension-less, slash-separated paths that resources are looked up
 * by, works out the application's folders from the running engine, and wraps a few file
 * operations. The folder functions build on each other: the engine's content root gives the data
 * folder, whose parent is the project folder that ToResourcePath needs for its project rules. With
 * no engine running these folders come back empty, and path conversion falls back to looking at
 * folder names alone. The file operations report failure through their return value, using the
 * error_code forms of std::filesystem.
 */
#include "game/data/asset_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"

namespace {

// Builds the result in a second string and searches only the input after the last hit, so a
// replacement that itself contains `from` is not replaced again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` would be found at every position without moving `at` forward, and the loop
  // would not end.
  if (from.empty()) return text;
  std::string out;
  size_t at = 0;
  for (size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, at)) {
    out.append(text, at, hit - at);
    out.append(to);
    at = hit + from.size();
  }
  out.append(text, at, std::string::npos);
  return out;
}

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Position of the extension's dot in the last segment, or npos; a trailing dot is no extension.
size_t ExtensionDot(const std::string& path) {
  // Only "/" counts as a separator here, so callers turn "\" into "/" first. In "v1.2/icon" the
  // last dot lies before the last slash and belongs to the folder, so there is no extension.
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  if (dot + 1 == path.size()) return std::string::npos;
  return dot;
}

std::string WithoutExtension(const std::string& path) {
  size_t dot = ExtensionDot(path);
  return dot == std::string::npos ? path : path.substr(0, dot);
}

// The whole name must match, and letter case counts. With name "aab" and pattern "*ab" the star
// first takes nothing, "a" matches, "b" fails against the second "a", then the star takes one
// character and "ab" matches the rest.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with one backtrack point.
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remembers where the star stands and which name position it was reached at; the star starts
      // out matching nothing.
      star = p++, mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and the pattern resumes just after
      // it. Earlier stars need no retry.
      p = star + 1, n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left over at the end match the empty rest; any other leftover pattern character means
  // the name was too short.
  return p == pattern.size();
}

}  // namespace

std::string BFAssetPath::ToResourcePath(std::string_view path) {
  return ToResourcePath(path, BFAppPath::ProjectPath());
}

// With project "/app/", "/app/Assets/Resources/ui/a.png" gives "ui/a", while
// "/app/Assets/maps/a.png" gives "Assets/maps/a.png" with its extension kept. The project folder
// must be passed with "/" separators and a closing "/", since the folder names are appended to it
// directly.
std::string BFAssetPath::ToResourcePath(std::string_view path, std::string_view projectPath) {
  if (path.empty()) return {};
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  std::vector<std::string_view> segments;
  // Running up to and including p.size() also yields the empty segment after a trailing slash.
  for (size_t start = 0; start <= p.size();) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    segments.push_back(std::string_view(p).substr(start, end - start));
    start = end + 1;
  }
  // Compares whole segments, so a folder such as "MyResources" does not count as "Resources".
  auto hasSegment = [&](std::string_view s) {
    return std::find(segments.begin(), segments.end(), s) != segments.end();
  };
  // Both flags are taken before p changes, because the segments are views into p and must not be
  // read after it is reassigned.
  const bool assets = hasSegment("Assets");
  const bool resources = hasSegment("Resources");
  const std::string project(projectPath);
  const bool known = !project.empty();
  const std::string projectResources = project + "Assets/Resources";
  const std::string projectAssets = project + "Assets";

  if (ExtensionDot(p) != std::string::npos) {
    // The longer prefix is tested first: a path holding the project's Assets/Resources also holds
    // its Assets folder and would otherwise take the next branch.
    if (known && Has(p, projectResources)) {
      p = WithoutExtension(ReplaceAll(p, projectResources, ""));
    } else if (known && Has(p, projectAssets)) {
      // The project folder becomes "/" and the extension stays, as the file lies outside
      // Resources.
      p = ReplaceAll(p, project, "/");
    } else if (known && Has(p, project)) {
    } else if (assets && resources) {
      p = WithoutExtension(ReplaceAll(p, "Assets/Resources", ""));
    } else if (resources) {
      p = WithoutExtension(ReplaceAll(p, "Resources", ""));
    } else if (!assets) {
      // A file path naming neither folder is taken as relative to Assets: "ui/a.png" becomes
      // "Assets/ui/a.png" once the leading slash is trimmed.
      p = "/Assets/" + p;
    }
  } else {
    // Paths without an extension follow the same order of cases, but one that names neither folder
    // is left as it is instead of being put under Assets.
    if (known && Has(p, projectResources)) {
      p = ReplaceAll(p, projectResources, "");
    } else if (known && Has(p, projectAssets)) {
      p = ReplaceAll(p, project, "");
    } else if (known && Has(p, project)) {
    } else if (assets && resources) {
      p = ReplaceAll(p, "Assets/Resources", "");
    } else if (resources && !assets) {
      p = ReplaceAll(p, "Resources", "");
    }
  }
  // Joins and removals above can leave two slashes in a row or one in front; both are tidied here,
  // for untouched paths too.
  p = ReplaceAll(p, "//", "/");
  return TrimLeadingSlash(p);
}

std::string BFAssetPath::TrimLeadingSlash(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return std::string(path);
}

bool BFAssetPath::Contains(const std::vector<std::string>& values, std::string_view text) {
  return std::find(values.begin(), values.end(), text) != values.end();
}

// ---------------------------------------------------------------------------------------------

std::string BFAppPath::DataFolder() {
  engine::Engine* current = engine::Engine::TryCurrent();
  if (current == nullptr) return {};
  // Trailing slashes are cut so that "/Resources/" can be appended and the last segment found; a
  // root of just "/" is kept.
  std::string root = current->GetResources().ContentRoot().generic_string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// "/app/Assets" gives "/app/". A data folder without any slash gives an empty result, which
// switches off the project rules of ToResourcePath.
std::string BFAppPath::ProjectPath() {
  std::string data = DataFolder();
  if (data.empty()) return {};
  size_t slash = data.rfind('/');
  return slash == std::string::npos ? std::string() : data.substr(0, slash + 1);
}

std::string BFAppPath::ResourcesRoot() { return DataFolder() + std::string(ResourcesFolder); }

// The root ends in "/", so what remains has no leading slash: with data folder "/app/Assets",
// "/app/Assets/Resources/ui/a" becomes "ui/a".
std::optional<std::string> BFAppPath::StripResourcesRoot(std::string_view path) {
  std::string root = ResourcesRoot();
  if (!Has(path, root)) return std::nullopt;
  return ReplaceAll(std::string(path), root, "");
}

std::string BFAppPath::ResourcePathOf(std::string_view path, bool inAssets) {
  std::string out = inAssets ? std::string(AssetsFolder) : std::string();
  out += ResourcesFolder;
  out += path;
  return out;
}

// Folders and paths that cannot be queried count as not existing. Without an engine the data
// folder is empty, and a relative path is then resolved against the process's working directory.
bool BFAppPath::FileExists(std::string_view path) {
  std::filesystem::path p{std::string(path)};
  if (p.is_relative()) p = std::filesystem::path(DataFolder()) / p;
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// ---------------------------------------------------------------------------------------------

std::vector<std::string> BFFileUtil::GetFiles(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that cannot be opened gives an end iterator, so the result is an empty list.
  // Subfolders are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec)) out.push_back(entry.path().generic_string());
  }
  // Directory order is unspecified, so sorting gives callers the same order on every run.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> BFFileUtil::FindFiles(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    // The pattern is held against the file name alone, not against the folders leading to it.
    if (entry.is_regular_file(ec) && MatchesPattern(entry.path().filename().string(), pattern)) {
      out.push_back(entry.path().generic_string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// False covers a missing file, a folder and a failed removal alike.
bool BFFileUtil::DeleteIfExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && std::filesystem::remove(path, ec);
}

// An existing file at the target is replaced, as rename does. A move between file systems fails
// and returns false.
bool BFFileUtil::MoveIfExists(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return false;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

bool BFFileUtil::CopyIfExists(const std::string& from, const std::string& to, bool overwrite) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return false;
  // With `none`, an existing target is an error, so the call returns false and leaves that file
  // untouched.
  auto options = overwrite ? std::filesystem::copy_options::overwrite_existing : std::filesystem::copy_options::none;
  return std::filesystem::copy_file(from, to, options, ec) && !ec;
}

// Returns 0 for a missing file, a folder or a failed query as well as for an empty file, so
// callers cannot tell these apart.
uint64_t BFFileUtil::FileSize(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<uint64_t>(size);
}

// "a\b\old.bytes" with the name "new" gives "a/b/new.bytes". The old extension is always appended,
// so a name that brings its own ends up with both.
std::string BFFileUtil::ReplaceFileName(std::string_view path, std::string_view name) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  size_t slash = p.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
  size_t dot = ExtensionDot(p);
  std::string extension = dot == std::string::npos ? std::string() : p.substr(dot);
  return folder + std::string(name) + extension;
}
