/*
 * Checks a grid that shows long lists through a small set of cells, moving and refilling them as
 * the scroll view moves. The fixture builds a clipped view with a grid under it, gives the grid a
 * cell factory and fills it with entries that know their index. Counters for cells made and cells
 * refilled, together with a comparison of each cell's position and content, show that scrolling
 * reuses cells and keeps them right. Lists, multi-column grids, empty input and the bounds given
 * to the scroll view are covered too.
 */
#include "game/toolkit/ui_reuse_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Entry : UIReuseCellData {
  int32_t index = -1;
  int32_t GetIndex() const override { return index; }
  void SetIndex(int32_t i) override { index = i; }
};

class NotingCell : public engine::Cloneable<NotingCell, UIReuseScrollViewCell> {
 public:
  void UpdateData(UIReuseCellData* data) override {
    // -1 stands for a cell given no data, which cannot be mistaken for a real index.
    shown = data ? data->GetIndex() : -1;
    if (updates) ++*updates;
  }
  int shown = -1;
  int* updates = nullptr;
};

class ReuseGridTest : public engine::testing::EngineTest {
 protected:
  // A scroll view whose clip is `w` by `h`, with a grid under it.
  UIReuseGrid* MakeGrid(engine::ScrollMovement movement, int cellW, int cellH, int columns = 1, float w = 300,
                        float h = 500) {
    engine::GameObject* view = engine::GameObject::Create("view");
    auto* panel = view->AddComponent<engine::Panel>();
    panel->SetClipRegion({0, 0, w, h});
    // Each call replaces m_View, so ScrollTo moves the view of the grid made last.
    m_View = view->AddComponent<UIReuseScrollView>();
    m_View->SetMovement(movement);
    engine::GameObject* gridObject = engine::GameObject::Create("grid", view->GetTransform());
    auto* grid = gridObject->AddComponent<UIReuseGrid>();
    // Sizes and columns are in place before InitData, since the number of cells follows from them
    // and the clip.
    grid->m_cellWidth = cellW;
    grid->m_cellHeight = cellH;
    grid->m_Column = columns;
    // Each cell made here reports its refills to the fixture's shared counter.
    grid->InitData([this] {
      engine::GameObject* o = engine::GameObject::Create("cell");
      o->AddComponent<NotingCell>()->updates = &m_Updates;
      ++m_Made;
      return o;
    });
    return grid;
  }
  void Fill(UIReuseGrid* grid, int n) {
    // Each grid its own entries: the grids keep pointers to them.
    auto& entries = *m_Entries.emplace_back(std::make_unique<std::vector<Entry>>(static_cast<std::size_t>(n)));
    // The vector has its full size before the first address is taken, so the pointers held by the
    // grid stay valid.
    for (auto& e : entries) grid->AddItem(&e, false);
    grid->UpdateAllCellData();
  }
  void ScrollTo(float x, float y) {
    // Moving the view up (positive y) brings later lines into the clip; a horizontal list moves by
    // negative x. The Tick lets the grid follow.
    m_View->GetTransform()->SetLocalPosition({x, y, 0});
    engine().Tick();
  }
  // Active cells and whether each shows the entry its position stands for.
  int LiveCells(UIReuseGrid* grid, bool vertical, int cellSize, bool* consistent) {
    int live = 0;
    *consistent = true;
    for (int i = 0; i < grid->GetCellCount(); ++i) {
      engine::GameObject* o = grid->GetCell(i);
      if (!o->ActiveSelf()) continue;
      ++live;
      const engine::Vector3 p = o->GetTransform()->LocalPosition();
      // With cells of 100, a cell at y = -300 stands for entry 3. Rounding absorbs float error.
      // This holds for a single line of cells only, not for several columns.
      const int at = static_cast<int>(std::lround(vertical ? -p.y / cellSize : p.x / cellSize));
      if (o->GetComponent<NotingCell>()->shown != at) *consistent = false;
    }
    return live;
  }

  UIReuseScrollView* m_View = nullptr;
  std::vector<std::unique_ptr<std::vector<Entry>>> m_Entries;
  int m_Made = 0;
  int m_Updates = 0;
};

}  // namespace

TEST_F(ReuseGridTest, AThousandItemsScrollWithAConstantSetOfCells) {
  UIReuseGrid* grid = MakeGrid(engine::ScrollMovement::Vertical, 300, 100);
  Fill(grid, 1000);
  EXPECT_EQ(grid->GetCellCount(), 6) << "500 / 100 + 1 lines";
  const int made = m_Made;
  bool consistent = false;
  // Steps of 37.5 stay below one cell of 100, so at most one line wraps per step. The walk goes
  // beyond y = 99500, where the last entry reaches the clip's bottom.
  for (float y = 0; y <= 100000; y += 37.5f) {
    m_Updates = 0;
    ScrollTo(0, y);
    ASSERT_EQ(LiveCells(grid, true, 100, &consistent), 6) << "at " << y;
    ASSERT_TRUE(consistent) << "at " << y;
    ASSERT_LE(m_Updates, 1) << "a step under one cell refills at most the cell that wrapped, at " << y;
  }
  EXPECT_EQ(m_Made, made) << "no cell is made while scrolling";
  // A jump of many cells refreshes every cell at once.
  m_Updates = 0;
  // The old and new windows share no entry, so all six cells must be refilled.
  ScrollTo(0, 5000);
  EXPECT_EQ(m_Updates, 6);
  EXPECT_EQ(LiveCells(grid, true, 100, &consistent), 6);
  EXPECT_TRUE(consistent);
}

TEST_F(ReuseGridTest, NearTheEndTheWindowMovesBackToEndWithTheLastEntry) {
  UIReuseGrid* grid = MakeGrid(engine::ScrollMovement::Vertical, 300, 100);
  Fill(grid, 20);
  ScrollTo(0, 1700);
  std::vector<int> shown;
  for (int i = 0; i < grid->GetCellCount(); ++i)
    if (grid->GetCell(i)->ActiveSelf()) shown.push_back(grid->GetCell(i)->GetComponent<NotingCell>()->shown);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{14, 15, 16, 17, 18, 19}));
}

TEST_F(ReuseGridTest, ShortListsGridsAndHorizontalLists) {
  bool consistent = false;
  UIReuseGrid* list = MakeGrid(engine::ScrollMovement::Vertical, 300, 100);
  Fill(list, 3);
  EXPECT_EQ(LiveCells(list, true, 100, &consistent), 3) << "the other cells stay hidden";
  EXPECT_TRUE(consistent);

  UIReuseGrid* grid = MakeGrid(engine::ScrollMovement::Vertical, 100, 100, 3);
  Fill(grid, 7);
  int live = 0;
  // Counted by hand because LiveCells works out the index for one column. Six lines of three give
  // 18 cells, of which seven have an entry.
  for (int i = 0; i < grid->GetCellCount(); ++i) live += grid->GetCell(i)->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(grid->GetCellCount(), 18);
  EXPECT_EQ(live, 7) << "the last row shows one entry";

  UIReuseGrid* row = MakeGrid(engine::ScrollMovement::Horizontal, 100, 100, 1, 300, 100);
  Fill(row, 50);
  for (float x = 0; x >= -4000; x -= 60) {
    ScrollTo(x, 0);
    // 300 / 100 + 1 cells across.
    ASSERT_EQ(LiveCells(row, false, 100, &consistent), 4) << "at " << x;
    ASSERT_TRUE(consistent) << "at " << x;
  }
}

TEST_F(ReuseGridTest, NoItemsOrAZeroCellSizeShowNothing) {
  bool consistent = false;
  UIReuseGrid* empty = MakeGrid(engine::ScrollMovement::Vertical, 300, 100);
  Fill(empty, 0);
  ScrollTo(0, 250);
  EXPECT_EQ(LiveCells(empty, true, 100, &consistent), 0);
  EXPECT_EQ(empty->GetCellData(0), nullptr);
  EXPECT_EQ(empty->GetCell(6), nullptr);

  // A height of 0 cannot be divided into the clip, so no cells are expected even with ten items.
  UIReuseGrid* flat = MakeGrid(engine::ScrollMovement::Vertical, 300, 0);
  Fill(flat, 10);
  ScrollTo(0, 250);
  EXPECT_EQ(flat->GetCellCount(), 0);
  flat->ClearItem(true, true);
  EXPECT_EQ(flat->MaxCellData(), 0);
}

TEST_F(ReuseGridTest, TheScrollViewIsToldTheBoundsOfEveryLineAndKeptInsideThem) {
  UIReuseGrid* grid = MakeGrid(engine::ScrollMovement::Vertical, 300, 100);
  Fill(grid, 20);
  // Twenty lines below the grid's origin, placed by the clip's half size less its softness (4).
  engine::Bounds b = m_View->ContentBounds();
  // Twenty lines of 100 give 2000, with half a unit of margin. The shift is 500 / 2 - 4 = 246 in y
  // and 300 / 2 - 4 = 146 in x.
  EXPECT_FLOAT_EQ(b.min.y, -2000.5f + 246);
  EXPECT_FLOAT_EQ(b.max.y, 0.0f + 246) << "grown to hold the grid's origin";
  EXPECT_FLOAT_EQ(b.min.x, -0.5f - 146);
  EXPECT_FLOAT_EQ(b.max.x, 0.5f - 146);
  // A clipping view scrolled far past the end is brought back inside the bounds at once.
  m_View->GetPanel()->SetClipping(engine::Clipping::SoftClip);
  m_View->MoveRelative({0, 9000, 0});
  // The refresh also applies the bounds, which pulls the view back from 9000.
  grid->UpdateAllCellData();
  EXPECT_NEAR(m_View->GetPanel()->FinalClipRect().yMin(), b.min.y, 1e-2f) << "the last line at the clip's bottom";
  // The clip's bottom lies 250 below its centre and must meet -1754.5, so the view stops at 1754.5
  // - 250 = 1504.5.
  EXPECT_NEAR(m_View->GetTransform()->LocalPosition().y, 1504.5f, 1e-2f);
}
