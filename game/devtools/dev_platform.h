#pragma once
// Platform helpers of the developer layer: the system clipboard, and two that have no meaning
// on this platform (the Android API level and an editor's version-control launcher).
#include <string>
#include <string_view>

class BFClipboard {
 public:
  // The device clipboard's text (engine::Clipboard); "" when it holds none.
  static std::string Paste();
  // False when the text could not be put on the clipboard.
  static bool Copy(const std::string& text);
};

class BFAndroidVersion {
 public:
  // The Android API level; 0 here, as for a failed query.
  static int SdkLevel() { return 0; }
};

class BFCommitTool {
 public:
  // Launches no program: there is no desktop version-control tool to hand a path to, and a
  // path must never reach a command line. Logs and answers false.
  static bool Commit(std::string_view path);
};
