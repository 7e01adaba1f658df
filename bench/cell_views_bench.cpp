// Making the views of a fresh 9 x 9 board, none from a pool: 81 cell views, 100 overlay views
// and 100 decorations, every cell view showing one cell-type visual and every overlay view one
// overlay (the kinds taken in turn). Freeing them is not timed.
#include "engine/core/engine.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/presentation/view/ui_cell_object.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_BoardCellViewsCreate(benchmark::State& state) {
  engine::EngineSettings settings;
  settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
  engine::Engine engine(std::move(settings));
  engine.RegisterScene("cells", [](engine::Scene&) {});
  engine.LoadScene("cells", engine::LoadSceneMode::Single);
  engine::GameObject* root = engine::CreateUiRoot();
  root->GetComponent<engine::UIRoot>()->SetManualSize(720, 1280);
  engine.RunFrames(1);
  constexpr int kCells = 81, kCorners = 100, kKinds = 11;
  for (auto _ : state) {
    engine::GameObject* grid = root->CreateChild("Grid");
    grid->SetLayer(engine::kUiLayer);
    engine::Transform* parent = grid->GetTransform();
    for (int i = 0; i < kCells; ++i) {
      BFUICellObject* cell = BFUICellObject::Create(parent);
      cell->Initialize(kBoardCellAtlas, "DefaultCell01");
      cell->ShowCellTypeObjectType(static_cast<CellTypeObjectType>(1 + i % kKinds));
    }
    for (int i = 0; i < kCorners; ++i) {
      BFUICellObjectEx* overlay = BFUICellObjectEx::Create(parent);
      overlay->Initialize();
      overlay->ShowCellTypeObjectType(static_cast<CellTypeObjectExType>(1 + i % kKinds));
      BFUICellDecorateObject::Create(parent)->Initialize(kBoardCellAtlas, "DefaultCell01");
    }
    benchmark::DoNotOptimize(grid->ChildCount());
    state.PauseTiming();
    engine::Object::Destroy(grid);
    engine.RunFrames(1);
    state.ResumeTiming();
  }
  state.counters["views"] = kCells + 2 * kCorners;
}
BENCHMARK(BM_BoardCellViewsCreate)->Unit(benchmark::kMillisecond);

}  // namespace
