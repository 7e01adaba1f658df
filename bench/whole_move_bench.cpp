// Whole moves, swap to quiet board, through the headless turn driver on content stages: the
// 9 x 9 board with walls and covered blocks, and a board of gimmick bombs. Items are moves.
#include "bench/bench_content.h"
#include "game/data/record_reflection.h"
#include "game/data/stage_records.h"
#include "game/data/table_tool.h"
#include "game/data/tag_categories.h"
#include "game/devtools/headless_stage.h"
#include "game/rules/model/board_model.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

using bench_content::CompiledContent;
using bench_content::Content;

// The first swap the input phase would accept, scanning rows top down; false when none.
bool FindSwap(BFHeadlessStage& driver, BoardCoord& a, BoardCoord& b) {
  BFBoardModel& board = driver.Board();
  BFMatchScanner& scanner = driver.Builder.Scanner;
  for (int32_t y = board.MinY(); y < board.PlayableMaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
      for (BoardCoord other : {BoardCoord{x + 1, y}, BoardCoord{x, y + 1}}) {
        const BoardCoord here{x, y};
        if (!board.IsPlayableCell(other.X, other.Y) || board.HasWallBetween(here, other)) continue;
        if (scanner.AnyPatternAllowsSwap(here, other) || scanner.IsValidSwap(here, other)) {
          a = here;
          b = other;
          return true;
        }
      }
  return false;
}

void BM_WholeMove(benchmark::State& state) {
  const CompiledContent& content = Content();
  if (!content.root) {
    state.SkipWithError("the content does not compile");
    return;
  }
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(content.root->GetCategory("StageCategory"));
  auto common = std::dynamic_pointer_cast<BFIngameCommonCategory>(content.root->GetCategory("IngameCommonCategory"));
  const std::shared_ptr<BFStageData>* stage =
      stages ? stages->Datas.Find(static_cast<uint32_t>(state.range(0))) : nullptr;
  if (stage == nullptr) {
    state.SkipWithError("the stage is not in the content");
    return;
  }
  auto driver = std::make_unique<BFHeadlessStage>(nullptr, common.get());
  int32_t seed = 1;
  int32_t movesOnBoard = 0;
  int64_t moves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BoardCoord a, b;
    // A fresh board now and then, so the board stays like one in play.
    if (movesOnBoard >= 20 || !FindSwap(*driver, a, b)) {
      driver = std::make_unique<BFHeadlessStage>(nullptr, common.get());
      if (!driver->SetupStage(**stage, seed++) || !FindSwap(*driver, a, b)) {
        state.SkipWithError("the stage offers no move");
        return;
      }
      movesOnBoard = 0;
    }
    state.ResumeTiming();
    const auto result = driver->PlayMove(a, b);
    benchmark::DoNotOptimize(result);
    ++movesOnBoard;
    ++moves;
  }
  state.SetItemsProcessed(moves);
}

// 1004: 9 x 9 with walls and covered blocks; 1017: gimmick bombs; 1024: 9 x 9 with lights.
BENCHMARK(BM_WholeMove)->Arg(1004)->Arg(1017)->Arg(1024);

}  // namespace
