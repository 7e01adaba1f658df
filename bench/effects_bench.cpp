// A board-wide combination: 300 effects started in one frame (destroyed blocks, match flashes,
// stripes, bombs, mission flights and hit sparks), then 120 frames while they play out. The
// effect system's share of a frame is EffectsCombination's time per frame less that of
// EffectsIdle (the same engine and scene without effects); nothing is drawn (null renderer),
// so the figure is the effects' own stepping and their particles. Instances come from the pool
// after the first round; allocs_per_frame counts heap allocations once warm.
#include "engine/core/engine.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/effects/ui_effect.h"

#include "bench/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 120;

struct EffectsScene {
  engine::Engine engine;
  engine::GameObject* root;
  BFIngameEffectSystem effects;

  static engine::EngineSettings Settings() {
    engine::EngineSettings s;
    s.clock = std::make_unique<engine::ManualClock>(kFrame);
    return s;
  }

  EffectsScene() : engine(Settings()) {
    root = engine::GameObject::Create("UI");
    root->GetTransform()->SetLocalScale({2.0f / 1280, 2.0f / 1280, 1});
    engine::GameObject* pool = root->CreateChild("Pool");
    pool->SetActive(false);
    BFEffectPool::InitEffectPool(pool);
    engine::GameObject* parents[4];
    for (auto*& p : parents) p = root->CreateChild("Parent");
    effects.SetupEffectSystem(nullptr, nullptr, nullptr, nullptr, nullptr, parents[0], parents[1], parents[2],
                              parents[3], nullptr);
  }
  ~EffectsScene() {
    BFUIEffect::ReleaseActiveListAll();
    BFEffectPool::ReleaseEffectPool();
  }

  engine::Vector3 Cell(int i) const {
    return root->GetTransform()->TransformPoint({(i % 9 - 4) * 78.0f, (i / 9 % 9 - 4) * 78.0f, 0});
  }

  // 300 effects over a 9 x 9 board.
  void Combination() {
    const BlockColor colours[] = {BlockColor::Red,    BlockColor::Green, BlockColor::Purple,
                                  BlockColor::Yellow, BlockColor::Sky,   BlockColor::Orange};
    engine::Vector3 icon = root->GetTransform()->TransformPoint({200, 560, 0});
    for (int i = 0; i < 81; ++i) {
      BlockColor c = colours[i % 6];
      effects.PlayBlockDestroyed(c, Cell(i), 1.0f);
      effects.PlayBlockMatchEffect(Cell(i));
      effects.PlayGeneralMoveToMission(c, missionSprite, Cell(i), icon, 60, 60);
    }
    for (int i = 0; i < 18; ++i) effects.PlayBlockStripe(colours[i % 6], Cell(i * 4), i % 2 == 0);
    for (int i = 0; i < 12; ++i) effects.PlayBlockBoom(colours[i % 6], Cell(i * 6), false);
    for (int i = 0; i < 27; ++i) effects.PlayGimmickBrickHit(Cell(i * 3));
  }

  // Held like the board's own names: a name made per call would count as the effects' allocation.
  const std::string missionSprite = "block_red_normal";
};

void EffectsCombination(benchmark::State& state) {
  EffectsScene scene;
  // Warm: one whole round makes every instance and template.
  scene.Combination();
  scene.engine.RunFrames(kFrames);
  BFUIEffect::DeactiveActiveListAll();
  std::int64_t before = bench_alloc::Count();
  std::int64_t frames = 0;
  int peak = 0;
  for (auto _ : state) {
    scene.Combination();
    peak = std::max(peak, BFUIEffect::GetActiveListCount());
    scene.engine.RunFrames(kFrames);
    frames += kFrames;
    state.PauseTiming();
    BFUIEffect::DeactiveActiveListAll();
    state.ResumeTiming();
  }
  // Read before the counters below are made: their names and map nodes are the benchmark's own.
  const std::int64_t allocations = bench_alloc::Count() - before;
  state.counters["seconds_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["effects"] = peak;
  state.counters["allocs_per_frame"] =
      bench_alloc::Counting()
          ? static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1))
          : -1.0;
}
BENCHMARK(EffectsCombination)->Unit(benchmark::kMillisecond);

void EffectsIdle(benchmark::State& state) {
  EffectsScene scene;
  std::int64_t frames = 0;
  for (auto _ : state) {
    scene.engine.RunFrames(kFrames);
    frames += kFrames;
  }
  state.counters["seconds_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EffectsIdle)->Unit(benchmark::kMillisecond);

}  // namespace
