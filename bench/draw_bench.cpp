// Frame time of a busy 9 x 9 board screen drawn offscreen: about 400 sprites, 40 labels and 6
// panels at 720 x 1280, and the allocations one warm frame's draw makes (it should make none).
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/render/atlas.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"

#include "bench/allocation_counter.h"
#include "bench/offscreen_screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {
using namespace engine;

// The three counts are raised by the Add helpers as Build runs and are later reported as the
// benchmark's counters, so anything added around the helpers has to be counted by hand. The
// renderer pointer is filled in by OffscreenEngine.
struct BoardScreen {
  std::unique_ptr<Engine> engine;
  SdlRenderer* renderer = nullptr;
  int sprites = 0, labels = 0, panels = 0;

  BoardScreen() {
    engine = bench_screen::OffscreenEngine("board", &renderer);
    Build();
    // Done once the tree is complete, so that the objects made by Build are there to be moved to
    // the layer.
    bench_screen::ToUiLayer(*engine);
  }

  // The name serves both as the object's name and as the sprite looked up in the atlas. The sprite
  // is returned so that a caller can add what the parameters don't cover, such as a gradient or a
  // fill amount.
  Sprite* AddSprite(GameObject* parent, const std::shared_ptr<Atlas>& atlas, const std::string& name, Vector3 at, int w,
                    int h, int depth, SpriteType type = SpriteType::Simple) {
    GameObject* o = parent->CreateChild(name);
    o->GetTransform()->SetLocalPosition(at);
    auto* s = o->AddComponent<Sprite>();
    s->SetAtlas(atlas);
    s->SetSpriteName(name);
    s->SetType(type);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    ++sprites;
    return s;
  }
  Label* AddLabel(GameObject* parent, const std::string& text, Vector3 at, int size, int depth) {
    GameObject* o = parent->CreateChild("label");
    o->GetTransform()->SetLocalPosition(at);
    auto* l = o->AddComponent<Label>();
    l->SetText(text);
    l->SetFontSize(size);
    // No dimensions are passed in for a label: its size follows from the text and the font size.
    l->SetOverflow(LabelOverflow::ResizeFreely);
    l->SetEffectStyle(TextEffect::Shadow);
    l->SetDepth(depth);
    ++labels;
    return l;
  }
  GameObject* AddPanel(GameObject* parent, const char* name, int depth) {
    GameObject* o = parent->CreateChild(name);
    o->AddComponent<Panel>()->SetDepth(depth);
    ++panels;
    return o;
  }

  void Build() {
    GameObject* root = CreateUiRoot();
    // The root is counted as a panel too, which with the six AddPanel calls below makes 7.
    ++panels;
    auto board = Atlases::Load("Atlas/Ingame/Board");
    auto ui = Atlases::Load("Atlas/UI/Common");
    const char* colours[] = {"red", "yellow", "green", "blue", "purple", "orange"};
    const char* kinds[] = {"normal", "normal", "normal", "line", "bomb"};
    const char* overlays[] = {"ice", "chain", "jelly"};
    GameObject* back = AddPanel(root, "background", 0);
    AddSprite(back, ui, "white", {0, 0, 0}, 720, 1280, 0)
        ->SetGradient(true, Color(0.3f, 0.4f, 0.7f, 1), Color(0.1f, 0.1f, 0.3f, 1));
    AddSprite(back, board, "board_frame", {0, -60, 0}, 680, 680, 1, SpriteType::Sliced);
    GameObject* cells = AddPanel(root, "cells", 1);
    GameObject* blocks = AddPanel(root, "blocks", 2);
    GameObject* over = AddPanel(root, "overlays", 3);
    GameObject* hud = AddPanel(root, "hud", 4);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        // Cell (4, 4) lands on (0, -60), the centre of the frame. Centres run from -288 to 288
        // across and from -348 to 228 upwards; nine cells of 72 span 648, which leaves 16 of the
        // 680 frame on each side.
        Vector3 at{(x - 4) * 72.0f, (y - 4) * 72.0f - 60, 0};
        AddSprite(cells, board, (x + y) % 2 ? "cell_dark" : "cell_light", at, 72, 72, 0);
        // Five depths are set aside for a row, with the shadow just below its block: row 0 uses 0
        // and 1, row 1 uses 5 and 6. A later row is therefore drawn over the one before it,
        // shadows included.
        AddSprite(blocks, board, "block_shadow", at + Vector3{3, -4, 0}, 64, 64, y * 5);
        // Fixed arithmetic instead of random numbers, so each run draws the same picture. Cell (2,
        // 1) gives 17 % 6 = 5 and 4 % 5 = 4, hence "block_orange_bomb". The repeated "normal"
        // entries make three of five kinds plain.
        std::string block = std::string("block_") + colours[(x * 7 + y * 3) % 6] + "_" + kinds[(x + y * 2) % 5];
        AddSprite(blocks, board, block, at, 64, 64, y * 5 + 1);
        // The fourth sprite of the cell; 81 cells give 324 of the screen's 402 sprites.
        AddSprite(over, board, std::string("overlay_") + overlays[(x + y) % 3], at, 72, 72, 0);
      }
    // The head-up display: bars, icons and the numbers on them.
    AddSprite(hud, board, "hud_bar", {0, 560, 0}, 700, 140, 0, SpriteType::Sliced);
    AddSprite(hud, board, "hud_bar", {0, -520, 0}, 700, 180, 0, SpriteType::Sliced);
    for (int i = 0; i < 12; ++i) {
      Vector3 at{-300.0f + i * 55, 580, 0};
      AddSprite(hud, ui, i % 2 ? "icon_star" : "icon_gold", at, 44, 44, 1);
      AddLabel(hud, std::to_string(i * 7), at + Vector3{0, -34, 0}, 18, 2);
    }
    for (int i = 0; i < 10; ++i) {
      Vector3 at{-300.0f + i * 66, -500, 0};
      AddSprite(hud, ui, "button_green", at, 60, 60, 1, SpriteType::Sliced);
      AddSprite(hud, ui, "icon_heart", at, 40, 40, 2);
      AddLabel(hud, "x" + std::to_string(i + 1), at + Vector3{0, -44, 0}, 18, 3);
    }
    // Mission markers along the board's edges.
    for (int i = 0; i < 40; ++i)
      AddSprite(hud, ui, i % 2 ? "icon_heart" : "icon_star", {-330.0f + (i % 20) * 34.7f, i < 20 ? 290.0f : -400.0f, 0},
                28, 28, 4);
    GameObject* top = AddPanel(root, "popup", 5);
    // Two rows of nine: the integer division i / 9 puts labels 0 to 8 at y = 300 and 9 to 17 at y
    // = -340.
    for (int i = 0; i < 18; ++i)
      AddLabel(top, "Cell " + std::to_string(i), {-320.0f + (i % 9) * 80, 300.0f - (i / 9) * 640, 0}, 16, 1);
    AddLabel(top, "Score 123,450", {0, 470, 0}, 36, 1);
    AddLabel(top, "Moves 23", {-200, 420, 0}, 28, 1);
    AddSprite(top, ui, "bar_back", {0, 420, 0}, 300, 24, 0, SpriteType::Sliced);
    AddSprite(top, ui, "bar_fill", {0, 420, 0}, 296, 20, 1, SpriteType::Filled)->SetFillAmount(0.4f);
  }
};

void BM_DrawBoardScreen(benchmark::State& state) {
  Device::ResetForTests();
  BoardScreen screen;
  for (int i = 0; i < 5; ++i) screen.engine->Tick();  // warm: atlases, text and uploads
  // To look at what is measured.
  if (const char* shot = std::getenv("VELMIRA_BENCH_SCREENSHOT")) screen.renderer->SaveFrame(shot, nullptr);
  // Read after the warm-up and the optional screenshot, so their allocations stay out of the
  // figure.
  std::int64_t before = bench_alloc::Count();
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Render is called without Tick: the scene stands still between frames and its update is not
    // part of the time.
    screen.renderer->Render(*screen.engine);
    ++frames;
  }
  // The difference is taken before the counters are filled in, because adding their names to the
  // map allocates as well.
  std::int64_t allocations = bench_alloc::Count() - before;
  state.counters["sprites"] = screen.sprites;
  state.counters["labels"] = screen.labels;
  state.counters["panels"] = screen.panels;
  state.counters["quads"] = static_cast<double>(screen.renderer->LastDrawList().Quads().size());
  // -1 means that allocations were not being counted, which keeps that case apart from a true 0.
  // Otherwise 30 allocations over 60 frames would read 0.5; the check on frames avoids a division
  // by zero.
  state.counters["allocs_per_frame"] = !bench_alloc::Counting() ? -1.0
                                       : frames                 ? static_cast<double>(allocations) / frames
                                                                : 0;
}
BENCHMARK(BM_DrawBoardScreen)->Unit(benchmark::kMillisecond);

}  // namespace
