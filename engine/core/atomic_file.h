#pragma once
// Whole-file writes that a kill, a full disk or a power cut cannot tear: the bytes go to a
// temporary file beside the target, are flushed to the disk, the file is closed (each step
// checked), and only then replace the target by a rename; the folder is flushed too, so the rename
// itself survives. On any failure the temporary file is removed and the target keeps its old
// bytes, so at any moment it holds either the old bytes or the new ones.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
 public:
  struct Result {
    int Error = 0;     // errno of the failed step; 0 on success
    std::string Step;  // the step that failed ("open", "write", "fsync", "close", "rename", ...)
    bool Ok() const { return Error == 0; }
    std::string Message() const;
  };

  static Result Write(const std::filesystem::path& path, std::span<const char> bytes);
  // The whole file; Error is ENOENT when it does not exist.
  static Result Read(const std::filesystem::path& path, std::vector<char>& bytes);

  // Makes the folder and its parents ("make folder" for the fault hook); success when it exists.
  static Result MakeFolder(const std::filesystem::path& folder);
  // Renames `from` to `to`, which must not exist yet ("move aside" for the fault hook).
  static Result MoveAside(const std::filesystem::path& from, const std::filesystem::path& to);

  // The temporary file Write uses for the path.
  static std::filesystem::path TempPath(const std::filesystem::path& path);
  // Deletes temporary files of the path left by a write that never finished.
  static void RemoveStaleTemps(const std::filesystem::path& path);

  // Tests make a step fail: the hook gets each step's name before it runs and answers an errno
  // to fail it with (0 to let it run). Write's steps are "open", "write" (before each chunk),
  // "fsync", "close", "rename" and "sync folder"; the last comes after the new file is in place,
  // so it cannot fail the write and its answer is not used (a test may still stop there). An
  // empty hook removes it.
  using FaultHook = std::function<int(std::string_view step)>;
  static void SetFaultHookForTests(FaultHook hook);
};

}  // namespace engine
