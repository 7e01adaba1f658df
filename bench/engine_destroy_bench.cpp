// Destroying a parent with many children, each with a component, while routines run on other
// hosts: the end of frame that frees them. Items are the children freed; the time per item
// should not grow with the number of children or of running routines.
#include "engine/core/engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

class Holder : public engine::Cloneable<Holder> {};

engine::Routine WaitForever() {
  for (;;) co_await engine::NextFrame{};
}

void BM_DestroyChildrenWhileRoutinesRun(benchmark::State& state) {
  const auto children = static_cast<int>(state.range(0));
  const auto routines = static_cast<int>(state.range(1));
  engine::SetLogLevel(engine::LogLevel::Warning);
  engine::EngineSettings settings;
  settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
  engine::Engine engine(std::move(settings));
  engine::GameObject* runners = engine::GameObject::Create("runners");
  for (int i = 0; i < routines; ++i)
    if (!runners->CreateChild("runner")->AddComponent<Holder>()->StartRoutine(WaitForever()))
      state.SkipWithError("a routine did not start");
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* parent = engine::GameObject::Create("parent");
    for (int i = 0; i < children; ++i) parent->CreateChild("child")->AddComponent<Holder>();
    state.ResumeTiming();
    engine::Object::Destroy(parent);
    engine.Tick();
  }
  if (engine.GetRoutines().RunningCount() != static_cast<std::size_t>(routines))
    state.SkipWithError("the routines of other hosts were ended");
  state.SetItemsProcessed(state.iterations() * children);
}

BENCHMARK(BM_DestroyChildrenWhileRoutinesRun)
    ->Args({1000, 500})
    ->Args({4000, 500})
    ->Args({1000, 2000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
