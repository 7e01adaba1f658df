/*
 * Compiles the content tables into a temporary folder on first use and shares the loaded result
 * for the rest of the process.
 */
#pragma once
// The game's own tables, compiled once per benchmark run into a folder of this process.
#include "game/data/record_reflection.h"
#include "game/data/table_tool.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace bench_content {

struct CompiledContent {
  std::filesystem::path folder;
  std::shared_ptr<BFTagRoot> root;
  CompiledContent() {
    BFTagTypeRegistry::Init();
    // The process id keeps two runs at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / fmt::format("velmira_bench_{}", ::getpid());
    std::ostringstream out, err;
    const std::string source = std::string(VELMIRA_DEFAULT_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot.txt";
    // Zero means the compile succeeded. Otherwise root stays null, so callers must check it.
    if (BFTableTool::Compile(source, folder.string(), out, err) == 0)
      root = BFTableTool::LoadBinarySet((folder / "TagRoot").string());
  }
  ~CompiledContent() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which matters inside a destructor.
    std::filesystem::remove_all(folder, ec);
  }
};

inline const CompiledContent& Content() {
  static const CompiledContent content;
  return content;
}

}  // namespace bench_content
