// Whole games of the computer player on content stages: the stage is built from its seed and
// every move is chosen by the swap evaluator and played swap to quiet board until the stage is
// cleared (and its finish time played) or its moves run out. Items are games; a new seed each game.
#include "bench/allocation_counter.h"
#include "bench/bench_content.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/devtools/headless_stage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_WholeGame(benchmark::State& state) {
  const bench_content::CompiledContent& content = bench_content::Content();
  if (!content.root) {
    state.SkipWithError("the content does not compile");
    return;
  }
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(content.root->GetCategory("StageCategory"));
  auto common = std::dynamic_pointer_cast<BFIngameCommonCategory>(content.root->GetCategory("IngameCommonCategory"));
  auto ai = std::dynamic_pointer_cast<BFAICategory>(content.root->GetCategory("AICategory"));
  auto contents =
      std::dynamic_pointer_cast<BFContentsCommonCategory>(content.root->GetCategory("ContentsCommonCategory"));
  const std::shared_ptr<BFStageData>* stage =
      stages ? stages->Datas.Find(static_cast<uint32_t>(state.range(0))) : nullptr;
  std::shared_ptr<BFAIData> profile = ai ? ai->GetDataByUID(GameConstants::DefaultAIUID) : nullptr;
  if (stage == nullptr || !profile) {
    state.SkipWithError("the stage or the computer player profile is not in the content");
    return;
  }
  // The stage builds its computer player from the program's table.
  BFSingleton<BFAICategory>::SetInstance(ai);
  int32_t seed = 1;
  int64_t moves = 0, cleared = 0;
  // Everything a game allocates, from building its driver to tearing it down.
  const int64_t allocationsBefore = bench_alloc::Count();
  for (auto _ : state) {
    BFHeadlessStage driver(nullptr, common.get());
    driver.SetContentsTable(contents.get());
    if (!driver.SetupStage(**stage, seed++)) {
      state.SkipWithError("the stage does not build");
      return;
    }
    const BFHeadlessStage::GameResult game = driver.PlayComputerGame();
    if (game.End == BFHeadlessStage::GameEnd::Fault) {
      state.SkipWithError(game.FaultText.c_str());
      return;
    }
    moves += game.MovesUsed;
    cleared += game.Cleared() ? 1 : 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["moves/game"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
  state.counters["cleared"] = static_cast<double>(cleared) / static_cast<double>(state.iterations());
  state.counters["allocs/game"] =
      !bench_alloc::Counting()
          ? -1.0
          : static_cast<double>(bench_alloc::Count() - allocationsBefore) / static_cast<double>(state.iterations());
}

// 1004: 9 x 9 with walls and covered blocks; 1010: the tall stage; 1017: gimmick bombs; 1021: ducks;
// 1036: a moving walk; 1039: spreading chocolate; 1041: two rounds.
BENCHMARK(BM_WholeGame)->Arg(1004)->Arg(1010)->Arg(1017)->Arg(1021)->Arg(1036)->Arg(1039)->Arg(1041);

// Exactly sixteen games (seeds 1 to 16) of each stage: the same games in every build, so
// instruction counts under callgrind compare between builds even when the machine's load makes
// times swing.
BENCHMARK(BM_WholeGame)->Arg(1004)->Arg(1010)->Arg(1017)->Arg(1021)->Arg(1036)->Arg(1039)->Arg(1041)->Iterations(16);

}  // namespace
