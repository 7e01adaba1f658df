// Whole games of the computer player as the stage tool plays them: the player brings the
// default weapon and every boost where the stage allows skills, so the boosts go off at the
// start and the charged weapon blasts during play. Items are games; a new seed each game.
#include "bench/bench_content.h"
#include "game/core/game_constants.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/devtools/headless_stage.h"
#include "game/devtools/stage_tool.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_WholeGameWithSkills(benchmark::State& state) {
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
  auto items = std::dynamic_pointer_cast<BFItemCategory>(content.root->GetCategory("ItemCategory"));
  auto skills = std::dynamic_pointer_cast<BFSkillCategory>(content.root->GetCategory("SkillCategory"));
  const std::shared_ptr<BFStageData>* stage =
      stages ? stages->Datas.Find(static_cast<uint32_t>(state.range(0))) : nullptr;
  std::shared_ptr<BFAIData> profile = ai ? ai->GetDataByUID(GameConstants::DefaultAIUID) : nullptr;
  if (stage == nullptr || !profile || !items || !skills) {
    state.SkipWithError("the stage, the item and skill tables or the computer player profile is not in the content");
    return;
  }
  const BFStageTool::PublishedTables published(items, skills, ai);
  const StagePlayerSetup loadout = BFStageTool::SkillLoadout(**stage, items.get());
  int32_t seed = 1;
  int64_t moves = 0, cleared = 0, used = 0;
  for (auto _ : state) {
    BFHeadlessStage driver(nullptr, common.get());
    driver.SetContentsTable(contents.get());
    driver.SetPlayerSetup(loadout);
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
    used += game.SkillsUsed;
  }
  const auto games = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["moves/game"] = static_cast<double>(moves) / games;
  state.counters["cleared"] = static_cast<double>(cleared) / games;
  state.counters["skills/game"] = static_cast<double>(used) / games;
}

// The same stages as the games without skills, for comparison.
BENCHMARK(BM_WholeGameWithSkills)->Arg(1004)->Arg(1017)->Arg(1041);

}  // namespace
