#pragma once
// The table tool: builds the binary table set from its text form, writes the text form back
// from a binary set, and checks that a set loads. A set is named by its root file: "….txt" is
// the text form, anything else the binary form. Works over whatever record classes are
// registered with the type resolver.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "game/data/tag_root.h"

class BFTableTool {
 public:
  static constexpr int ExitOk = 0;
  static constexpr int ExitDataError = 1;
  static constexpr int ExitUsageError = 2;

  // The arguments after the program name: compile TEXT_ROOT OUT_DIR | dump BIN_ROOT OUT_DIR |
  // check ROOT.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static std::string Usage();

  static int Compile(const std::string& textRoot, const std::string& outDir, std::ostream& out, std::ostream& err);
  static int Dump(const std::string& binaryRoot, const std::string& outDir, std::ostream& out, std::ostream& err);
  static int Check(const std::string& root, std::ostream& out, std::ostream& err);

  // Loads a whole set with every language of its string file. Throws BFTagReadError (with the
  // file and the position) for anything that does not load cleanly: a file that cannot be read
  // or parsed, a listed category that cannot be read, a name listed twice, a member the class
  // does not know.
  static std::unique_ptr<BFTagRoot> LoadTextSet(const std::string& path);
  static std::unique_ptr<BFTagRoot> LoadBinarySet(const std::string& path);
  static std::unique_ptr<BFTagRoot> LoadSet(const std::string& path);
  static bool IsTextRoot(const std::string& path);

  // Records held directly by the category's lists and maps.
  static size_t CountRecords(const BFTagCategory& category);
};
