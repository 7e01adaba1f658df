// Making block views fresh, past the pools: a board's worth of block widgets, and visuals of
// a kind (a block made or changed into a kind it has not shown yet makes its visual).
#include "engine/core/engine.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/data/board_types.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_block_object.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kViews = 81;

// An engine with an offscreen renderer and an empty scene, plus a 720 x 1280 UI root to hang the
// views from. The manual clock moves 1/60 s per frame, so frames do not depend on real time.
struct ViewScreen {
  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* root = nullptr;
  ViewScreen() {
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    std::string message;
    auto renderer = engine::SdlRenderer::Create({engine::SdlTarget::Offscreen}, &message);
    renderer->SetFrameSource(engine::CollectUiDrawList);
    settings.renderer = std::move(renderer);
    engine = std::make_unique<engine::Engine>(std::move(settings));
    engine->RegisterScene("views", [](engine::Scene&) {});
    engine->LoadScene("views", engine::LoadSceneMode::Single);
    root = engine::CreateUiRoot();
    root->GetComponent<engine::UIRoot>()->SetManualSize(720, 1280);
  }
  // This body runs before the members are destroyed, so the block pool is emptied while the engine
  // still exists.
  ~ViewScreen() { BFUIBlockPool::Clear(); }
};

void BM_BlockWidgetMake(benchmark::State& state) {
  ViewScreen screen;
  screen.engine->RunFrames(1);
  std::vector<BFUIBlock*> made;
  // Reserved before the loop so that push_back does not reallocate in the timed part; clear()
  // keeps the capacity.
  made.reserve(kViews);
  for (auto _ : state) {
    for (int i = 0; i < kViews; ++i) made.push_back(BFUIBlock::CreateInstance(screen.root->GetTransform()));
    // Clearing up is not timed. The widgets are destroyed instead of being returned to a pool, and
    // the extra frame lets the engine free them before the next round.
    state.PauseTiming();
    for (BFUIBlock* b : made)
      if (b != nullptr) engine::Object::Destroy(b->GetGameObject());
    made.clear();
    screen.engine->RunFrames(1);
    state.ResumeTiming();
  }
  // kIsRate divides the views by the measured time and kInvert turns that round into seconds per
  // view: 10 iterations make 810 views, and if they take 0.81 s the counter shows 0.001.
  state.counters["views"] = benchmark::Counter(static_cast<double>(state.iterations()) * kViews,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BlockWidgetMake)->Unit(benchmark::kMillisecond);

// Arg: the visual's code.
void BM_BlockVisualMake(benchmark::State& state) {
  ViewScreen screen;
  screen.engine->RunFrames(1);
  const auto type = static_cast<int32_t>(state.range(0));
  std::vector<BFUIBlockObject*> made;
  made.reserve(kViews);
  for (auto _ : state) {
    for (int i = 0; i < kViews; ++i) {
      BFUIBlockObject* v = BFUIBlockObject::Create(type, screen.root->GetTransform());
      // Initialising belongs to the cost of a new visual, so it is timed too. A null is still
      // stored, and the destroy loop skips it.
      if (v != nullptr) v->Initialzie();
      made.push_back(v);
    }
    state.PauseTiming();
    for (BFUIBlockObject* v : made)
      if (v != nullptr) engine::Object::Destroy(v->GetGameObject());
    made.clear();
    screen.engine->RunFrames(1);
    state.ResumeTiming();
  }
  state.counters["views"] = benchmark::Counter(static_cast<double>(state.iterations()) * kViews,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Each kind is run and reported separately, with its enum value passed as the argument.
BENCHMARK(BM_BlockVisualMake)
    ->Arg(static_cast<int>(BlockType::Normal))
    ->Arg(static_cast<int>(BlockType::Fish))
    ->Arg(static_cast<int>(BlockType::Brick))
    ->Arg(static_cast<int>(BlockType::Light3x3))
    ->Unit(benchmark::kMillisecond);

}  // namespace
