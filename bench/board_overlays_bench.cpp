// The director's view creation and corner-overlay redraw on a 9 x 9 board of jelly, bricks,
// chocolate and cement: all views made and every overlay family drawn once (what the stage
// pays at its start, spread over 23 frames), and the 7 x 7 window a handler redraws after a
// hit. The overlay grid only counts what it is told.
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"
#include "game/pipeline/board_layout.h"
#include "game/data/property/game_property_data.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class CountingOverlays final : public IBFCellOverlayGrid {
 public:
  int32_t OverlayWidth() const override { return 10; }
  int32_t OverlayHeight() const override { return 10; }
  bool HasOverlay(int32_t x, int32_t y) const override { return 0 <= x && x < 10 && 0 <= y && y < 10; }
  void ShowOverlay(int32_t, int32_t, BFOverlayFamily, CornerMask mask) override { Sum += static_cast<int32_t>(mask); }
  void HideOverlay(int32_t, int32_t, BFOverlayFamily) override { ++Sum; }
  bool IsOverlayShown(int32_t, int32_t, BFOverlayFamily) const override { return false; }
  void SetOverlayGray(int32_t, int32_t, BFOverlayFamily, bool) override {}
  int64_t Sum = 0;
};

std::string BoardText() {
  static const char* const kCodes[] = {"R+j", "$Brick", "G", "$Chocolate", "B+m", "Y", "P+j", "$LinkBrick"};
  std::string text;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (x > 0) text += ' ';
      text += kCodes[(x * 3 + y * 5) % 8];
    }
    text += '\n';
  }
  return text;
}

struct OverlayStage {
  OverlayStage() {
    BFBoardText::Parse(BoardText(), board);
    layout.SetGrid(9, 9, 78, 78);
    registry.Setup(&layout, 1000.0f);
    director.Setup(&board, &properties, nullptr, &registry);
    director.SetOverlayGrid(&overlays);
  }
  BFBoardModel board;
  BFGamePropertyData properties;
  BFBoardLayout layout;
  BFBlockViewRegistry registry;
  BFBoardDirector director;
  CountingOverlays overlays;
};

void BM_CreateViewsAndDrawOverlays(benchmark::State& state) {
  OverlayStage stage;
  for (auto _ : state) {
    stage.registry.ReleaseAllViews();
    stage.director.CreateViewsForBoard();
  }
  benchmark::DoNotOptimize(stage.overlays.Sum);
}
BENCHMARK(BM_CreateViewsAndDrawOverlays);

void BM_RedrawOverlayWindow(benchmark::State& state) {
  OverlayStage stage;
  stage.director.CreateViewsForBoard();
  for (auto _ : state) {
    stage.director.RefreshJellyOverlays(1, 8, 1, 8);
    stage.director.RefreshBrickOverlays(1, 8, 1, 8);
    stage.director.RefreshCementOverlays(1, 8, 1, 8);
  }
  benchmark::DoNotOptimize(stage.overlays.Sum);
}
BENCHMARK(BM_RedrawOverlayWindow);

}  // namespace
