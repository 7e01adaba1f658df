// Whole games of every content stage as the stage tool's autoplay plays them: the headless stage
// with the tool's skill loadout and the computer player, seed after seed. The figure to watch is
// the slowest stage's games a second on one core, and the same as a multiple of a plain
// match-three game timed in the same run (slowest_over_plain: content game time over plain game
// time), so a loaded machine moves both alike.
#include "bench/bench_content.h"
#include "bench/plain_board.h"
#include "game/core/game_constants.h"
#include "game/core/random.h"
#include "game/data/item_records.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/devtools/headless_stage.h"
#include "game/devtools/stage_tool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The plain rules, for scale: 9 x 9, six colours, nothing else. Each move is the first swap that
// lines up three; runs of three or more go, the columns fall, the tops are refilled at random,
// until no run is left; twenty moves a game.
class PlainReferenceGame : public PlainBoard {
 public:
  static constexpr int32_t kMoves = 20;

  int64_t Play(int32_t seed) {
    m_Random.SetSeed(seed);
    for (auto& c : m_Colours) c = static_cast<uint8_t>(m_Random.Range(0, 6));
    Settle();
    int64_t cleared = 0;
    for (int32_t move = 0; move < kMoves; ++move) {
      if (!PlayFirstMove()) break;
      cleared += Settle();
    }
    return cleared;
  }

 private:
  bool PlayFirstMove() {
    for (int32_t y = 0; y < kSize; ++y)
      for (int32_t x = 0; x < kSize; ++x) {
        if (x + 1 < kSize && IsMove(x, y, x + 1, y)) {
          Swap(x, y, x + 1, y);
          return true;
        }
        if (y + 1 < kSize && IsMove(x, y, x, y + 1)) {
          Swap(x, y, x, y + 1);
          return true;
        }
      }
    return false;
  }

  // Removes every run, drops and refills, until quiet; the cells cleared.
  int64_t Settle() {
    int64_t cleared = 0;
    for (;;) {
      std::array<bool, kSize * kSize> gone{};
      bool any = false;
      for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = 0; x < kSize; ++x)
          if (LinesUp(x, y)) gone[static_cast<size_t>(x + y * kSize)] = any = true;
      if (!any) return cleared;
      for (int32_t x = 0; x < kSize; ++x) {
        int32_t to = kSize - 1;
        for (int32_t y = kSize - 1; y >= 0; --y)
          if (!gone[static_cast<size_t>(x + y * kSize)]) At(x, to--) = At(x, y);
        cleared += to + 1;
        for (; to >= 0; --to) At(x, to) = static_cast<uint8_t>(m_Random.Range(0, 6));
      }
    }
  }

  BFRandom m_Random;
};

struct AutoplayContent {
  std::shared_ptr<BFStageCategory> Stages;
  std::shared_ptr<BFIngameCommonCategory> Common;
  std::shared_ptr<BFContentsCommonCategory> Contents;
  std::shared_ptr<BFAICategory> AI;
  std::shared_ptr<BFAIData> Profile;
  std::shared_ptr<BFItemCategory> Items;
  std::shared_ptr<BFSkillCategory> Skills;
  bool Ready = false;

  AutoplayContent() {
    const bench_content::CompiledContent& content = bench_content::Content();
    if (!content.root) return;
    Stages = std::dynamic_pointer_cast<BFStageCategory>(content.root->GetCategory("StageCategory"));
    Common = std::dynamic_pointer_cast<BFIngameCommonCategory>(content.root->GetCategory("IngameCommonCategory"));
    Contents = std::dynamic_pointer_cast<BFContentsCommonCategory>(content.root->GetCategory("ContentsCommonCategory"));
    AI = std::dynamic_pointer_cast<BFAICategory>(content.root->GetCategory("AICategory"));
    Items = std::dynamic_pointer_cast<BFItemCategory>(content.root->GetCategory("ItemCategory"));
    Skills = std::dynamic_pointer_cast<BFSkillCategory>(content.root->GetCategory("SkillCategory"));
    Profile = AI ? AI->GetDataByUID(GameConstants::DefaultAIUID) : nullptr;
    Ready = Stages && Profile;
  }
};

// The driver BFStageTool::Autoplay plays a stage's games on, one after the other.
std::unique_ptr<BFHeadlessStage> MakeAutoplayDriver(const AutoplayContent& c, const BFStageData& stage) {
  auto driver = std::make_unique<BFHeadlessStage>(nullptr, c.Common.get());
  driver->SetContentsTable(c.Contents.get());
  driver->SetPlayerSetup(BFStageTool::SkillLoadout(stage, c.Items.get()));
  return driver;
}

// One game as BFStageTool::Autoplay plays it; false when the stage does not build or the game
// faults.
bool PlayAutoplayGame(BFHeadlessStage& driver, const BFStageData& stage, int32_t seed) {
  if (!driver.SetupStage(stage, seed)) return false;
  const BFHeadlessStage::GameResult game = driver.PlayComputerGame();
  benchmark::DoNotOptimize(game.MovesUsed);
  return game.End != BFHeadlessStage::GameEnd::Fault;
}

// Each iteration plays every content stage in turn: a batch of state.range(0) games of the stage
// one after the other (a new seed each game, the same seeds for every stage) and as many plain
// games. A batch of 1 rotates through the stages game by game, so each game starts cold; longer
// batches play a stage's games back to back, as the stage tool's autoplay does.
void BM_AutoplayEveryContentStage(benchmark::State& state) {
  const auto batch = static_cast<int32_t>(state.range(0));
  static const AutoplayContent content;
  if (!content.Ready) {
    state.SkipWithError("the content does not compile or lacks the stages or the computer player profile");
    return;
  }
  const BFStageTool::PublishedTables published(content.Items, content.Skills, content.AI);
  std::vector<const BFStageData*> stages;
  for (const auto& [uid, stage] : content.Stages->Datas)
    if (stage && stage->LayerData) stages.push_back(stage.get());
  // Made once per stage, as the tool makes one for all the games it plays of a stage.
  std::vector<std::unique_ptr<BFHeadlessStage>> drivers;
  for (const BFStageData* stage : stages) drivers.push_back(MakeAutoplayDriver(content, *stage));
  std::vector<Clock::duration> spent(stages.size(), Clock::duration{});
  Clock::duration plainSpent{};
  PlainReferenceGame plain;
  int32_t seed = 1;
  for (auto _ : state) {
    for (size_t i = 0; i < stages.size(); ++i) {
      bool ok = true;
      const Clock::time_point t0 = Clock::now();
      for (int32_t g = 0; g < batch && ok; ++g) ok = PlayAutoplayGame(*drivers[i], *stages[i], seed + g);
      const Clock::time_point t1 = Clock::now();
      for (int32_t g = 0; g < batch; ++g) {
        int64_t n = plain.Play((seed + g) * 1000 + static_cast<int32_t>(i));
        benchmark::DoNotOptimize(n);
      }
      const Clock::time_point t2 = Clock::now();
      if (!ok) {
        state.SkipWithError("a stage does not build or its game faults");
        return;
      }
      spent[i] += t1 - t0;
      plainSpent += t2 - t1;
    }
    seed += batch;
  }
  const double games = static_cast<double>(state.iterations()) * batch;
  auto perSecond = [games](Clock::duration d) {
    const double s = std::chrono::duration<double>(d).count();
    return s > 0 ? games / s : 0.0;
  };
  size_t slowest = 0;
  for (size_t i = 1; i < stages.size(); ++i)
    if (spent[i] > spent[slowest]) slowest = i;
  const double plainRate = perSecond(plainSpent) * static_cast<double>(stages.size());
  const double slowestRate = perSecond(spent[slowest]);
  state.SetItemsProcessed(state.iterations() * batch * static_cast<int64_t>(stages.size()));
  state.counters["stages"] = static_cast<double>(stages.size());
  state.counters["slowest_uid"] = static_cast<double>(stages[slowest]->UID);
  state.counters["slowest_games_s"] = slowestRate;
  state.counters["plain_games_s"] = plainRate;
  state.counters["slowest_over_plain"] = slowestRate > 0 ? plainRate / slowestRate : 0;
  // The table of every stage, for the timed runs (not the one-game probe before them).
  if (std::getenv("VELMIRA_BENCH_STAGE_TABLE") != nullptr && state.iterations() > 1) {
    std::vector<size_t> order(stages.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return spent[a] > spent[b]; });
    for (size_t i : order)
      std::fprintf(stderr, "stage %u: %.0f games/s (%.1fx plain)\n", stages[i]->UID, perSecond(spent[i]),
                   perSecond(spent[i]) > 0 ? plainRate / perSecond(spent[i]) : 0.0);
  }
}
// The goal's figure is the batch's: the tool's autoplay plays a stage's games back to back.
BENCHMARK(BM_AutoplayEveryContentStage)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
// The same games in every build (seeds 1 to 4), for instruction counts under callgrind.
BENCHMARK(BM_AutoplayEveryContentStage)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
