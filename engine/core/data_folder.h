#pragma once
// The folder where the game keeps what must survive a restart (preferences, the account).
#include <filesystem>
#include <string>

namespace engine {

struct DataFolderResult {
  std::filesystem::path path;  // absolute; empty when error is set
  std::string error;           // why no folder could be had; empty on success
  bool Ok() const { return error.empty(); }
};

// Precedence: the explicit setting (the app's --data-dir), then $VELMIRA_DATA_DIR, then
// $XDG_DATA_HOME/velmira (only an absolute XDG_DATA_HOME counts), then ~/.local/share/velmira.
// Empty environment values count as unset.
class DataFolder {
 public:
  // A relative path is taken from the current working folder at the time of the call.
  // An empty path clears the setting.
  static void SetSetting(const std::filesystem::path& path);
  // Forgets the setting; for tests and for a restart of the app in one process.
  static void Reset();

  // Where the folder is, without touching the disk.
  static DataFolderResult Resolve();
  // Where the folder is, creating it with its parents when missing.
  static DataFolderResult Ensure();
};

}  // namespace engine
