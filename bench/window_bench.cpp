// A stage frame (the 9 x 9 board view at 720 x 1280) drawn in a window and shown, each way a
// window can draw: SDL's renderer and the engine's rasterizer into the window's surface. Needs
// a display (run under xvfb-run on a machine without a GPU, where SDL's renderer is llvmpipe).
// The time is real time per frame; "CPU" is the whole process's, the GL driver's threads
// included; "fps" is frames shown a second with nothing else to do.
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/render/sdl_renderer.h"

#include "bench/allocation_counter.h"
#include "bench/board_view_screen.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void BM_StageFrameInWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  engine::Device::ResetForTests();
  engine::Device::SetResolution(720, 1280, false);
  engine::SdlRendererOptions options;
  options.target = engine::SdlTarget::Window;
  options.drawing = state.range(0) ? engine::WindowDrawing::Rasterizer : engine::WindowDrawing::SdlRenderer;
  std::string message;
  auto renderer = engine::SdlRenderer::Create(options, &message);
  if (!renderer || renderer->IsOffscreen()) {
    state.SkipWithError(("no window: " + message).c_str());
    return;
  }
  bench_screen::BoardViewScreen screen(std::move(renderer));
  screen.engine->RunFrames(3);  // warm: atlases, text and uploads
  for (auto _ : state) screen.engine->RunFrames(1);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rasterizer"] = screen.renderer->DrawsWindowWithRasterizer() ? 1 : 0;
  state.SetLabel(state.range(0) ? "rasterizer into the window surface" : "SDL's renderer");
}
BENCHMARK(BM_StageFrameInWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

namespace {

// The same frame offscreen, with the rasterizer skipping covered pixels (1) and drawing every
// pixel of every quad (0): the second is the plain reference the first is a ratio against.
void BM_StageFrameOffscreen(benchmark::State& state) {
  engine::Device::ResetForTests();
  bench_screen::BoardViewScreen screen;
  screen.renderer->Raster().SetSkipCovered(state.range(0) != 0);
  screen.engine->RunFrames(3);
  // To look at what is measured.
  if (const char* shot = std::getenv("VELMIRA_BENCH_SCREENSHOT")) screen.renderer->SaveFrame(shot, nullptr);
  for (auto _ : state) screen.engine->RunFrames(1);
  // The draw alone (the walk of the UI, the list, the rasterizer), warm: it should make none.
  std::int64_t before = bench_alloc::Count();
  constexpr int kDraws = 20;
  for (int i = 0; i < kDraws; ++i) screen.renderer->Render(*screen.engine);
  state.counters["draw_allocs_per_frame"] =
      bench_alloc::Counting() ? static_cast<double>(bench_alloc::Count() - before) / kDraws : -1.0;
  state.SetLabel(state.range(0) ? "covered pixels skipped" : "every pixel drawn");
}
BENCHMARK(BM_StageFrameOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
