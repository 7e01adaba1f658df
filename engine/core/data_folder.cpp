/*
 * Picks the folder for the game's saved data and creates it on request. Resolve goes through its
 * sources afresh on each call, so a changed setting or environment shows at the next one; Ensure
 * builds on it and does the disk work. The setting is one process-wide path without a lock, so it
 * should be set before other threads ask.
 */
#include "engine/core/data_folder.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path& Setting() {
  static fs::path setting;
  return setting;
}

const char* NonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

std::string HomeFolder() {
  if (const char* home = NonEmptyEnv("HOME")) return home;
  // Services started without a login environment still have a passwd entry.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when the system names no size, hence the fallback.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with found left null, so both are checked. pw_dir points into
  // buffer; returning it as a std::string copies it before the buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

fs::path MakeAbsolute(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  // Folds "." and ".." by text alone: "/a/./b/../c" becomes "/a/c", without a look at symbolic
  // links.
  return ec ? p : abs.lexically_normal();
}

}  // namespace

void DataFolder::SetSetting(const fs::path& path) { Setting() = path.empty() ? fs::path{} : MakeAbsolute(path); }

void DataFolder::Reset() { Setting().clear(); }

DataFolderResult DataFolder::Resolve() {
  if (!Setting().empty()) return {Setting(), {}};
  if (const char* dir = NonEmptyEnv("VELMIRA_DATA_DIR")) return {MakeAbsolute(dir), {}};
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return {(fs::path(xdg) / "velmira").lexically_normal(), {}};
  }
  std::string home = HomeFolder();
  if (home.empty()) {
    return {{}, "no data folder: neither --data-dir, VELMIRA_DATA_DIR, XDG_DATA_HOME nor a home folder is known"};
  }
  return {(fs::path(home) / ".local" / "share" / "velmira").lexically_normal(), {}};
}

DataFolderResult DataFolder::Ensure() {
  DataFolderResult result = Resolve();
  if (!result.Ok()) return result;
  std::error_code ec;
  fs::create_directories(result.path, ec);
  if (ec) {
    return {{}, fmt::format("cannot create the data folder \"{}\": {}", result.path.string(), ec.message())};
  }
  if (!fs::is_directory(result.path, ec)) {
    return {{}, fmt::format("the data folder \"{}\" exists but is not a folder", result.path.string())};
  }
  return result;
}

}  // namespace engine
