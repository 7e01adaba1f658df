// The board view of a 9 x 9 stage board: a rebuild for the next stage (cells, overlays,
// decorations and 81 block widgets, all from the pools) and one frame of it drawn offscreen.
#include "engine/core/engine.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/pipeline/board_layout.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_board_blocks.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kBoard =
    "R@i  G    P    Y    B    R    G    P    Y\n"
    "G    P@i  Y    B    R    G    P    Y    R\n"
    "P    Y    $Brick:2 B+j  R    G    P    Y    G\n"
    "Y    B    R    G@j  P    Y    R    G    P\n"
    "B    R    G    P    $Light3x3 &   &    Y    B\n"
    "R    G    P    Y    &    &    &    B    R\n"
    "G    P    Y    B    &    &    &    R    G\n"
    "P    Y    B    R    G    P@o  Y    B    P\n"
    "Y    B    R    G    P    Y    B    R+m  Y\n";

struct BoardViewScreen {
  std::unique_ptr<engine::Engine> engine;
  BFBoardModel model;
  BFBoardLayout layout;
  BFUIBoard* board = nullptr;
  BFUIBoardBlocks blocks;

  BoardViewScreen() {
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    std::string message;
    auto r = engine::SdlRenderer::Create({engine::SdlTarget::Offscreen}, &message);
    r->SetFrameSource(engine::CollectUiDrawList);
    settings.renderer = std::move(r);
    engine = std::make_unique<engine::Engine>(std::move(settings));
    engine->RegisterScene("board", [](engine::Scene&) {});
    engine->LoadScene("board", engine::LoadSceneMode::Single);
    engine::GameObject* root = engine::CreateUiRoot();
    root->GetComponent<engine::UIRoot>()->SetManualSize(720, 1280);
    BFBoardText::Parse(kBoard, model);
    board = BFUIBoard::Create(root->GetTransform());
    layout.Initialize(board->BoardNode());
    layout.SetGrid(model.Width(), model.Height(), 78, 78);
    Rebuild();
    engine::SetLayerRecursive(root, engine::kUiLayer);
  }
  ~BoardViewScreen() { BFUIBlockPool::Clear(); }
  void Rebuild() {
    board->Clear();
    board->Initialize(&layout, &model);
    board->SetBlockPenelDepth(10);
    board->SetBoardInfo(nullptr, model);
    blocks.Show(*board, layout, model, nullptr);
  }
};

void BM_BoardViewRebuild(benchmark::State& state) {
  BoardViewScreen screen;
  screen.engine->RunFrames(1);
  for (auto _ : state) {
    screen.Rebuild();
    screen.engine->RunFrames(1);  // the end of the frame frees what the rebuild dropped
  }
  state.counters["cells"] = static_cast<double>(screen.board->CellViewCount());
  state.counters["blocks"] = static_cast<double>(screen.blocks.Count());
}
BENCHMARK(BM_BoardViewRebuild)->Unit(benchmark::kMillisecond);

void BM_BoardViewFrame(benchmark::State& state) {
  BoardViewScreen screen;
  screen.engine->RunFrames(2);
  for (auto _ : state) screen.engine->RunFrames(1);
}
BENCHMARK(BM_BoardViewFrame)->Unit(benchmark::kMillisecond);

}  // namespace
