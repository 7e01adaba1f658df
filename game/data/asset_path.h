#pragma once
// Path helpers of the resource manager: asset paths to resource paths, application folders,
// and the file operations of the table tools.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BFAssetPath {
 public:
  // The resource path of an asset path ("\" reads as "/"; "" for an empty path). Project-folder
  // rules apply only when the project folder is known (BFAppPath::ProjectPath not empty).
  static std::string ToResourcePath(std::string_view path);
  static std::string ToResourcePath(std::string_view path, std::string_view projectPath);
  static std::string TrimLeadingSlash(std::string_view path);
  static bool Contains(const std::vector<std::string>& values, std::string_view text);
};

class BFAppPath {
 public:
  static constexpr std::string_view ResourcesFolder = "/Resources/";
  static constexpr std::string_view AssetsFolder = "/Assets/";

  // The running engine's content root, "/" separated; "" without an engine.
  static std::string DataFolder();
  // DataFolder without its last segment, ending in "/"; "" without an engine.
  static std::string ProjectPath();
  static std::string ResourcesRoot();
  // The path with every occurrence of ResourcesRoot removed; none when it holds none.
  static std::optional<std::string> StripResourcesRoot(std::string_view path);
  static std::string ResourcePathOf(std::string_view path, bool inAssets);
  // Relative paths are taken from DataFolder.
  static bool FileExists(std::string_view path);
};

class BFFileUtil {
 public:
  static std::vector<std::string> GetFiles(const std::string& folder);
  // Every file under the folder (recursively) whose name matches the pattern ("*" and "?").
  static std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern);
  static bool DeleteIfExists(const std::string& path);
  static bool MoveIfExists(const std::string& from, const std::string& to);
  static bool CopyIfExists(const std::string& from, const std::string& to, bool overwrite);
  static uint64_t FileSize(const std::string& path);
  // "\" becomes "/"; the folder part joined with the new name and the old extension.
  static std::string ReplaceFileName(std::string_view path, std::string_view name);
};
