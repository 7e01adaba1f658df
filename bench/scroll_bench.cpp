// A scroll frame of a long list: 1,000 entries in a recycling grid inside a clipped scroll view
// on a 720 x 1280 screen, the content moving every frame so cells wrap and show new entries
// (a sliced back, an icon and two labels each). One frame is the whole tick: the grid's
// refresh, the labels that change and the offscreen draw.
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/render/atlas.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/toolkit/ui_reuse_grid.h"

#include "bench/allocation_counter.h"
#include "bench/offscreen_screen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace engine;

// Scrolls a grid of 1,000 entries and times the move together with the tick that follows it.
// ListScreen owns the entries and hands the grid their addresses; an entry carries just its index,
// and ListCell turns that index into the two label texts. The screen is built and ticked a few
// times before counting starts, so set-up work stays out of the figures.
struct Entry : UIReuseCellData {
  int32_t index = -1;
  int32_t GetIndex() const override { return index; }
  void SetIndex(int32_t i) override { index = i; }
};

class ListCell : public Cloneable<ListCell, UIReuseScrollViewCell> {
 public:
  void UpdateData(UIReuseCellData* data) override {
    // Without data the index is -1, and the labels read "Entry -1" and "x-1". Index 100 gives
    // "Entry 100" and "x3".
    int i = data ? data->GetIndex() : -1;
    if (title) title->SetText("Entry " + std::to_string(i));
    if (count) count->SetText("x" + std::to_string(i % 97));
  }
  Label* title = nullptr;
  Label* count = nullptr;
};

struct ListScreen {
  std::unique_ptr<Engine> engine;
  SdlRenderer* renderer = nullptr;
  ScrollView* view = nullptr;
  UIReuseGrid* grid = nullptr;
  // Sized once and not resized afterwards: Build gives the grid pointers to these elements, and a
  // reallocation would leave them dangling.
  std::vector<Entry> entries = std::vector<Entry>(1000);

  ListScreen() {
    engine = bench_screen::OffscreenEngine("list", &renderer);
    Build();
    bench_screen::ToUiLayer(*engine);
  }

  void Build() {
    GameObject* root = CreateUiRoot();
    auto ui = Atlases::Load("Atlas/UI/Common");
    GameObject* back = root->CreateChild("background");
    back->AddComponent<Panel>();
    auto* b = back->AddComponent<Sprite>();
    b->SetAtlas(ui);
    b->SetSpriteName("white");
    b->SetDimensions(720, 1280);
    b->SetGradient(true, Color(0.3f, 0.4f, 0.7f, 1), Color(0.1f, 0.1f, 0.3f, 1));
    GameObject* viewObject = root->CreateChild("view");
    auto* panel = viewObject->AddComponent<Panel>();
    panel->SetDepth(1);
    panel->SetClipping(Clipping::SoftClip);
    panel->SetClipRegion({0, 0, 640, 1000});
    view = viewObject->AddComponent<ScrollView>();
    GameObject* gridObject = viewObject->CreateChild("grid");
    // Half the clip height less half a cell, 500 - 60 = 440, puts the first row's top edge level
    // with the top of the clip region.
    gridObject->GetTransform()->SetLocalPosition({0, 440, 0});
    grid = gridObject->AddComponent<UIReuseGrid>();
    grid->m_cellWidth = 620;
    grid->m_cellHeight = 120;
    // Captures the atlas by value, so the factory doesn't depend on Build's locals if the grid
    // calls it after Build has returned. The helper lambdas inside capture by reference, which is
    // enough because they run within the same call.
    grid->InitData([ui] {
      GameObject* o = GameObject::Create("cell");
      // The name serves twice, as the child object's name and as the sprite looked up in the
      // atlas.
      auto add = [&](const char* name, Vector3 at, int w, int h, int depth, SpriteType type) {
        GameObject* c = o->CreateChild(name);
        c->GetTransform()->SetLocalPosition(at);
        auto* s = c->AddComponent<Sprite>();
        s->SetAtlas(ui);
        s->SetSpriteName(name);
        s->SetType(type);
        s->SetDimensions(w, h);
        s->SetDepth(depth);
      };
      // Depths put the back at 0, the icon at 1 and both labels at 2.
      add("button_grey", {0, 0, 0}, 600, 110, 0, SpriteType::Sliced);
      add("icon_gold", {-240, 0, 0}, 80, 80, 1, SpriteType::Simple);
      auto label = [&](const char* name, Vector3 at, int size) {
        GameObject* c = o->CreateChild(name);
        c->GetTransform()->SetLocalPosition(at);
        auto* l = c->AddComponent<Label>();
        l->SetFontSize(size);
        l->SetOverflow(LabelOverflow::ResizeFreely);
        l->SetEffectStyle(TextEffect::Shadow);
        l->SetDepth(2);
        return l;
      };
      auto* cell = o->AddComponent<ListCell>();
      cell->title = label("title", {-20, 15, 0}, 30);
      cell->count = label("count", {220, -20, 0}, 24);
      return o;
    });
    // Iterates by reference because the grid is given the element's address; a copy would be gone
    // after each pass. The cells are refreshed once, after all the entries are in.
    for (auto& e : entries) grid->AddItem(&e, false);
    grid->UpdateAllCellData();
  }
};

void BM_ScrollReuseList(benchmark::State& state) {
  Device::ResetForTests();
  ListScreen screen;
  for (int i = 0; i < 5; ++i) screen.engine->Tick();  // warm: atlases, uploads
  if (const char* shot = std::getenv("VELMIRA_BENCH_SCREENSHOT")) screen.renderer->SaveFrame(shot, nullptr);
  std::int64_t before = bench_alloc::Count();
  std::int64_t frames = 0;
  float step = 9.5f;  // px a frame: a cell wraps every 12 or 13 frames
  for (auto _ : state) {
    // Down the list and back, never past its ends.
    float y = screen.view->GetTransform()->LocalPosition().y;
    // Tests the next position before moving, so the step turns round ahead of the bound. From 0,
    // 12,421 steps reach 117,999.5; one more would make 118,009, so the direction flips. The 1,000
    // rows of 120 span 120,000, which leaves more than a full clip height of 1,000 beyond the
    // turning point.
    if (y + step > 118000 || y + step < 0) step = -step;
    // Moves before the tick, so the refresh and draw inside that tick work on the new position.
    screen.view->MoveRelative({0, step, 0});
    screen.engine->Tick();
    ++frames;
  }
  // Taken ahead of the counters below, whose map insertions would add allocations of their own.
  std::int64_t allocations = bench_alloc::Count() - before;
  int live = 0;
  // Adds up the active flags, so cells the grid holds but has switched off are left out of the
  // figure.
  for (int i = 0; i < screen.grid->GetCellCount(); ++i) live += screen.grid->GetCell(i)->ActiveSelf();
  state.counters["cells"] = live;
  state.counters["quads"] = static_cast<double>(screen.renderer->LastDrawList().Quads().size());
  state.counters["allocs_per_frame"] = !bench_alloc::Counting() ? -1.0
                                       : frames                 ? static_cast<double>(allocations) / frames
                                                                : 0;
}
BENCHMARK(BM_ScrollReuseList)->Unit(benchmark::kMillisecond);

}  // namespace
