#pragma once
// The game's own table set compiled once per test run into a folder of its own, its stages,
// and the boards the stage builder makes of them.
#include "game/data/record_reflection.h"
#include "game/data/stage_records.h"
#include "game/data/table_tool.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/stage/stage_board_builder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace golden_test {

// A folder of this test process, removed when the run ends; the compiled binary set (holding
// TagRoot) is its "tables" folder.
struct GoldenFolders {
  std::filesystem::path base;
  std::filesystem::path tables;
  GoldenFolders() {
    BFTagTypeRegistry::Init();
    base = std::filesystem::path(::testing::TempDir()) / fmt::format("velmira_golden_{}", ::getpid());
    tables = base / "tables";
    std::filesystem::remove_all(base);
    std::ostringstream out, err;
    const int rc = BFTableTool::Compile(
        std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot.txt", tables.string(), out, err);
    if (rc != 0) ADD_FAILURE() << "the content does not compile: " << err.str();
  }
  ~GoldenFolders() {
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }
};

inline const GoldenFolders& Folders() {
  static const GoldenFolders folders;
  return folders;
}

inline const std::string& CompiledTables() {
  static const std::string path = Folders().tables.string();
  return path;
}

// The compiled set, loaded once.
inline const std::shared_ptr<BFTagRoot>& Tables() {
  static const std::shared_ptr<BFTagRoot> root = BFTableTool::LoadBinarySet(CompiledTables() + "/TagRoot");
  return root;
}

// A stage of the compiled set; null (and a failure) when it is missing.
inline std::shared_ptr<BFStageData> ContentStage(uint32_t uid) {
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(Tables()->GetCategory("StageCategory"));
  const std::shared_ptr<BFStageData>* stage = stages ? stages->Datas.Find(uid) : nullptr;
  if (stage == nullptr) {
    ADD_FAILURE() << "stage " << uid << " is not in the content";
    return nullptr;
  }
  return *stage;
}

// Canonical board text, for comparing with a golden board written with any padding.
inline std::string Canonical(std::string_view text) {
  BFBoardModel board;
  std::string error;
  EXPECT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
  return BFBoardText::Print(board);
}

// A block's fall path, one step per entry: "step:(x,y)>(x,y)" with s for a slide, p through a
// portal and the pipe kind as a digit when set.
inline std::string Path(const BFBoardBlock* block) {
  std::string out;
  for (const BFBlockFallStep& s : block->FallSteps) {
    if (!out.empty()) out += ' ';
    out += fmt::format("{}:({},{})>({},{})", s.Step, s.From.X, s.From.Y, s.To.X, s.To.Y);
    if (s.Slide) out += 's';
    if (s.ThroughPortal) out += 'p';
    if (s.PipeKind != FallStepPipeKind::None) out += std::to_string(static_cast<int32_t>(s.PipeKind));
  }
  return out;
}

// A content stage built with a seed.
struct StageBoard {
  BFStageBoardBuilder builder;

  StageBoard(uint32_t uid, int32_t seed) {
    std::shared_ptr<BFStageData> stage = ContentStage(uid);
    std::string error;
    EXPECT_TRUE(stage && builder.BuildBoardFromStage(*stage, seed, &error)) << error;
  }
  BFBoardModel& Board() { return builder.Board; }
  BFBoardBlock* At(int32_t x, int32_t y) { return builder.Board.GetBlock(x, y); }
  std::string Text() const { return BFBoardText::Print(builder.Board); }
  // Removes the blocks and settles the board.
  bool ClearAndSettle(const std::vector<BoardCoord>& cells) {
    std::string error;
    EXPECT_TRUE(builder.ClearCells(cells, &error)) << error;
    return builder.RunStepDown();
  }
};

}  // namespace golden_test
