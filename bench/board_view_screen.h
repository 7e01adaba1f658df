/*
 * Holds one board scene ready to tick or render, built wholly in the constructor. Text is parsed
 * into the model, the model's size sets the layout's grid, and Rebuild feeds both to the board
 * view and its blocks; calling Rebuild again repeats that last stage on the same model. The
 * renderer passes into the engine with the settings, so the raw pointer kept here is valid while
 * the engine lives.
 */
#pragma once
// The board view of a 9 x 9 stage board (cells, overlays, decorations and 81 block widgets from
// the pools) under a 720 x 1280 UI root, drawn by the renderer it is given: what the stage
// frame benchmarks draw.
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

#include <memory>
#include <string>

namespace bench_screen {

// Nine rows of nine tokens. The eight `&` tokens fill the rest of the 3 x 3 area that starts at
// column 4, row 4, so the columns after it still line up.
inline constexpr const char* kStageBoard =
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
  engine::SdlRenderer* renderer = nullptr;
  BFBoardModel model;
  BFBoardLayout layout;
  BFUIBoard* board = nullptr;
  BFUIBoardBlocks blocks;

  // An offscreen frame when `drawTo` is null.
  explicit BoardViewScreen(std::unique_ptr<engine::SdlRenderer> drawTo = nullptr) {
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    if (!drawTo) {
      std::string message;
      drawTo = engine::SdlRenderer::Create({engine::SdlTarget::Offscreen}, &message);
    }
    drawTo->SetFrameSource(engine::CollectUiDrawList);
    // Taken before the move below, which leaves drawTo null.
    renderer = drawTo.get();
    settings.renderer = std::move(drawTo);
    engine = std::make_unique<engine::Engine>(std::move(settings));
    engine->RegisterScene("board", [](engine::Scene&) {});
    engine->LoadScene("board", engine::LoadSceneMode::Single);
    engine::GameObject* root = engine::CreateUiRoot();
    root->GetComponent<engine::UIRoot>()->SetManualSize(720, 1280);
    BFBoardText::Parse(kStageBoard, model);
    board = BFUIBoard::Create(root->GetTransform());
    layout.Initialize(board->BoardNode());
    layout.SetGrid(model.Width(), model.Height(), 78, 78);
    Rebuild();
    // Comes after Rebuild, since a recursive walk reaches just the objects that exist by then.
    engine::SetLayerRecursive(root, engine::kUiLayer);
  }
  // A destructor's body runs before its members are destroyed, so the pool is emptied while the
  // engine is still there.
  ~BoardViewScreen() { BFUIBlockPool::Clear(); }
  void Rebuild() {
    board->Clear();
    board->Initialize(&layout, &model);
    board->SetBlockPenelDepth(10);
    board->SetBoardInfo(nullptr, model);
    blocks.Show(*board, layout, model, nullptr);
  }
};

}  // namespace bench_screen
