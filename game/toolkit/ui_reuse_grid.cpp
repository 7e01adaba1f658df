/*
 * Shows a long list through a small ring of cell views that are moved and refilled as the scroll
 * view moves. InitData fixes the number of lines from the panel's clip and makes the cells.
 * AddItem, RemoveItem and ClearItem change m_Data, and a refresh goes through UpdateAllCellData,
 * which rewrites the content bounds and lays the cells out anew. Update watches the scroll
 * position and calls Refresh, which picks one of three layouts. In all three, a line number modulo
 * m_LineCount gives the place in m_Cells, so these layouts and CreateCells must agree on the order
 * of cells.
 */
#include "game/toolkit/ui_reuse_grid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"

namespace {
// Leaves an object alone that is already in the wanted state, as the column layout asks for this
// on each pass. A null cell is passed over.
void Toggle(engine::Component* c, bool active) {
  if (c && c->GetGameObject()->ActiveSelf() != active) c->GetGameObject()->SetActive(active);
}
int FloorDiv(float value, int32_t size) { return static_cast<int>(std::floor(value / static_cast<float>(size))); }
}  // namespace

// m_ReuseScrollView wins over the view that InitData found; with neither, the grid counts as
// horizontal.
bool UIReuseGrid::Vertical() const {
  const UIReuseScrollView* view = m_ReuseScrollView.Get() ? m_ReuseScrollView.Get() : m_ScrollView.Get();
  return view && view->Movement() == engine::ScrollMovement::Vertical;
}

// Makes the cells early when m_InitCreateData asks for it; otherwise the first call that needs
// them does. m_cellWidth must be non-zero here for vertical lists too.
void UIReuseGrid::Start() {
  engine::ScrollView* view = m_ReuseScrollView.Get();
  if (view && m_cellWidth != 0 && m_InitCreateData &&
      (view->Movement() == engine::ScrollMovement::Vertical || view->Movement() == engine::ScrollMovement::Horizontal))
    InitData();
}

// Works once: later calls return at once and drop the factory they bring. AddItem, RemoveItem and
// ClearItem call it with an empty factory, so a caller with its own factory must come before them,
// or the cells are made from m_ScrollViewPrefabPath.
void UIReuseGrid::InitData(CellFactory factory) {
  if (m_Initialised) return;
  m_Factory = std::move(factory);
  if (!m_ScrollView)
    m_ScrollView = m_ReuseScrollView.Get() ? m_ReuseScrollView.Get() : GetComponentInParent<UIReuseScrollView>(true);
  // The count sizes m_Cells, and m_Initialised is set last because ComputeLineCount can only lower
  // the count once it is set: from 0 it would stay 0 and no cell would be made.
  ComputeLineCount();
  CreateCells();
  m_Initialised = true;
}

void UIReuseGrid::ComputeLineCount() {
  engine::ScrollView* view = m_ScrollView.Get();
  engine::Panel* panel = view ? view->GetPanel() : nullptr;
  const bool vertical = Vertical();
  const int32_t cell = vertical ? m_cellHeight : m_cellWidth;
  // A zero cell size fits no line: no cells rather than a division by zero.
  if (!panel || cell <= 0) {
    if (!m_Initialised) m_LineCount = 0;
    return;
  }
  const float extent = vertical ? panel->ClipRegion().w : panel->ClipRegion().z;
  // One line more than fills the clip, so that a partly scrolled view stays covered: a clip of 450
  // with cells of 100 gives 5 + 1 = 6.
  const int lines = static_cast<int>(std::ceil(extent / static_cast<float>(cell))) + 1;
  // The cells are made once; a panel that grows later keeps the lines that exist.
  m_LineCount = m_Initialised ? std::min(lines, m_LineCount) : std::max(lines, 0);
}

engine::GameObject* UIReuseGrid::CreateCellObject() {
  engine::GameObject* object = nullptr;
  if (m_Factory) {
    object = m_Factory();
  } else if (engine::GameObject* original = engine::Resources::Load(m_ScrollViewPrefabPath)) {
    object = engine::Object::Instantiate(original);
  }
  if (!object) return nullptr;
  object->SetParent(GetGameObject(), false);
  object->GetTransform()->SetLocalScale({m_ItemScale, m_ItemScale, 1});
  object->GetTransform()->SetLocalPosition({0, 0, 0});
  return object;
}

void UIReuseGrid::CreateCells() {
  const int columns = m_Column >= 2 ? m_Column : 1;
  // Filled line by line, so column j of line i sits at i * columns + j, the place the layouts
  // compute. A cell that could not be made leaves an empty Ref, which they skip.
  m_Cells.assign(static_cast<std::size_t>(columns * m_LineCount), {});
  for (int i = 0; i < m_LineCount; ++i)
    for (int j = 0; j < columns; ++j) {
      engine::GameObject* object = CreateCellObject();
      if (!object) continue;
      if (columns >= 2) {
        object->SetName(fmt::format("{0}: {1}x{2}", object->Name(), j, i));
      } else {
        object->SetActive(false);
        object->SetName(fmt::format("{0}: {1}", object->Name(), i));
      }
      m_Cells[static_cast<std::size_t>(i * columns + j)] = object->GetComponent<UIReuseScrollViewCell>();
    }
}

// The grid keeps the bare pointer and does not delete it, so the entry must live until it is taken
// out. Passing refresh as false lets a caller add many entries and lay them out once.
void UIReuseGrid::AddItem(UIReuseCellData* data, bool refresh) {
  InitData();
  m_Data.push_back(data);
  if (refresh) UpdateAllCellData();
}

void UIReuseGrid::RemoveItem(UIReuseCellData* data, bool refresh) {
  InitData();
  if (auto it = std::find(m_Data.begin(), m_Data.end(), data); it != m_Data.end()) m_Data.erase(it);
  if (refresh) UpdateAllCellData();
}

void UIReuseGrid::ClearItem(bool refresh, bool cellsActive) {
  InitData();
  // cellsActive has a lasting effect only without a refresh: a refresh hides all cells, and with
  // no entries left none is shown again.
  for (auto& cell : m_Cells) Toggle(cell.Get(), cellsActive);
  m_Data.clear();
  if (refresh) UpdateAllCellData();
}

void UIReuseGrid::UpdateAllCellData() {
  ComputeLineCount();
  const int n = MaxCellData();
  // Rounded up: 10 entries in 3 columns need (10 + 2) / 3 = 4 lines.
  const int lines = m_Column <= 1 ? n : (n + m_Column - 1) / m_Column;
  SetContentBounds(lines);
  ComputeLineCount();
  Refresh(true);
}

void UIReuseGrid::SetContentBounds(int lines) {
  engine::ScrollView* view = m_ScrollView.Get();
  engine::Panel* panel = view ? view->GetPanel() : nullptr;
  if (!panel) return;
  const engine::Vector3 g = GetTransform()->LocalPosition();
  // The far end of the last line. For a vertical grid at 0 with cells 100 high and 4 lines it is y
  // -400; the box is stretched to hold a unit cube there and the grid's own position.
  const engine::Vector3 centre = Vertical() ? engine::Vector3{-g.x, g.y - static_cast<float>(m_cellHeight) * lines, g.z}
                                            : engine::Vector3{g.x + static_cast<float>(m_cellWidth) * lines, -g.y, g.z};
  engine::Bounds box;
  box.Encapsulate(centre - engine::Vector3{0.5f, 0.5f, 0.5f});
  box.Encapsulate(centre + engine::Vector3{0.5f, 0.5f, 0.5f});
  box.Encapsulate(g);
  const engine::Panel::Region clip = panel->ClipRegion();
  const engine::Vector2 soft = panel->ClipSoftness();
  // Half the clip less its soft edge, corrected by the grid's position. A clip of 300 by 500 with
  // softness 4 and 10 and a grid at 0 gives a = 146 and b = 240, so the box moves by (-146, 240).
  const float a = clip.z / 2 + g.x - soft.x, b = clip.w / 2 - g.y - soft.y;
  const engine::Vector3 shift{-a, b, 0};
  box.min = box.min + shift;
  box.max = box.max + shift;
  view->SetContentBounds(box);
  view->UpdateScrollbars();
  view->RestrictWithinBounds(true, true, true);
}

// `index` is a place in the ring, not an entry number as in GetCellData: with 6 lines of one
// column, entry 7 is shown by cell 1.
engine::GameObject* UIReuseGrid::GetCell(int index) const {
  if (index < 0 || index >= GetCellCount()) return nullptr;
  UIReuseScrollViewCell* cell = m_Cells[static_cast<std::size_t>(index)].Get();
  return cell ? cell->GetGameObject() : nullptr;
}

UIReuseCellData* UIReuseGrid::GetCellData(int index) const {
  if (index < 0 || index >= MaxCellData()) return nullptr;
  return m_Data[static_cast<std::size_t>(index)];
}

void UIReuseGrid::Update() {
  engine::ScrollView* view = m_ScrollView.Get();
  if (!view || !m_Initialised) return;
  const engine::Vector3 s = view->GetTransform()->LocalPosition();
  const bool vertical = Vertical();
  const float position = vertical ? s.y : s.x;
  if (position == m_LastScrollPosition) return;
  const float cell = static_cast<float>(vertical ? m_cellHeight : m_cellWidth);
  // A jump of more than one line can pass over the hand-over of a cell, so it redraws all; a
  // smaller move refills just the cells that changed ends. m_LastScrollPosition starts at -1, so a
  // first position of 0 still causes a pass.
  Refresh(std::fabs(std::fabs(position) - std::fabs(m_LastScrollPosition)) > cell);
  m_LastScrollPosition = position;
}

void UIReuseGrid::Show(UIReuseScrollViewCell* cell, int index) {
  UIReuseCellData* data = m_Data[static_cast<std::size_t>(index)];
  // Written before UpdateData so that the cell can read the entry's place. A null entry is handed
  // on, so cells must accept one.
  if (data) data->SetIndex(index);
  cell->UpdateData(data);
}

void UIReuseGrid::Refresh(bool forced) {
  // Nothing to lay out without cells or a cell size; empty lists only hide.
  if (forced)
    for (auto& cell : m_Cells) Toggle(cell.Get(), false);
  if (m_LineCount <= 0 || m_Data.empty()) return;
  if (!Vertical())
    RefreshHorizontal(forced);
  else if (m_Column < 2)
    RefreshVerticalList(forced);
  else
    RefreshVerticalGrid(forced);
}

void UIReuseGrid::RefreshVerticalList(bool forced) {
  if (m_cellHeight <= 0) return;
  const int v = m_LineCount, n = MaxCellData(), h = m_cellHeight;
  const float sy = m_ScrollView->GetTransform()->LocalPosition().y;
  const int first = FloorDiv(std::max(sy, 0.0f), h);
  const int end = std::min(n, first + v);
  // Near the end the window is pulled back to keep all cells in use: 20 entries, 6 lines and first
  // 17 give start 17 - 3 = 14 and end 20.
  const int start = std::max(0, first - std::max(first + v - n, 0));
  int slot = start % v;
  for (int d = start; d < start + v; ++d) {
    if (d < end) {
      if (UIReuseScrollViewCell* cell = m_Cells[static_cast<std::size_t>(slot)].Get()) {
        engine::Transform* t = cell->GetTransform();
        if (forced) {
          Show(cell, d);
          Toggle(cell, true);
        } else {
          const float y = t->LocalPosition().y;
          if ((d == start && y == static_cast<float>(-(start * h + v * h))) ||
              (d == end - 1 && y == static_cast<float>(-(start * h - h))))
            Show(cell, d);
        }
        t->SetLocalPosition({0, static_cast<float>(-d * h), 0});
      }
    }
    if (++slot == v) slot = 0;
  }
}

void UIReuseGrid::RefreshHorizontal(bool forced) {
  if (m_cellWidth <= 0) return;
  const int v = m_LineCount, n = MaxCellData(), w = m_cellWidth;
  const float sx = m_ScrollView->GetTransform()->LocalPosition().x;
  // The content moves towards negative x as the list advances: -250 with cells 120 wide gives
  // first 2.
  const int first = FloorDiv(std::max(-sx, 0.0f), w);
  const int end = std::min(n, first + v);
  int slot = first % v;
  for (int d = first; d < first + v; ++d) {
    if (d < end) {
      if (UIReuseScrollViewCell* cell = m_Cells[static_cast<std::size_t>(slot)].Get()) {
        engine::Transform* t = cell->GetTransform();
        if (forced) {
          Show(cell, d);
          Toggle(cell, true);
        } else {
          const float x = t->LocalPosition().x;
          if ((d == first && x == static_cast<float>(first * w + v * w)) ||
              (d == end - 1 && x == static_cast<float>(first * w - w)))
            Show(cell, d);
        }
        t->SetLocalPosition({static_cast<float>(d * w), 0, 0});
      }
    }
    if (++slot == v) slot = 0;
  }
}

void UIReuseGrid::RefreshVerticalGrid(bool forced) {
  if (m_cellHeight <= 0) return;
  const int v = m_LineCount, n = MaxCellData(), h = m_cellHeight, w = m_cellWidth, c = m_Column;
  const float sy = m_ScrollView->GetTransform()->LocalPosition().y;
  const int first = FloorDiv(std::max(sy, 0.0f), h);
  const int rows = (n + c - 1) / c;
  const int end = std::min(rows, first + v);
  // Places are counted in cells, so a line begins at c times its place in the ring: 3 columns, 5
  // lines and first 7 give 3 * 2 = 6.
  int slot = c * (first % v);
  for (int i = first; i < first + v; ++i)
    for (int j = 0; j < c; ++j) {
      const int e = i * c + j;
      // Beyond the last entry of a short last line. e only grows from here on, so slot need not
      // advance.
      if (e >= n) continue;
      if (UIReuseScrollViewCell* cell = m_Cells[static_cast<std::size_t>(slot)].Get()) {
        engine::Transform* t = cell->GetTransform();
        UIReuseCellData* data = m_Data[static_cast<std::size_t>(e)];
        if (data) data->SetIndex(e);
        const float y = t->LocalPosition().y;
        if (forced) {
          cell->UpdateData(data);
        } else if ((i == first && y == static_cast<float>(-(first * h + v * h))) ||
                   (i == end - 1 && y == static_cast<float>(-(first * h - h)))) {
          Toggle(cell, true);
          cell->UpdateData(data);
        }
        Toggle(cell, true);
        t->SetLocalPosition({static_cast<float>(j * w), static_cast<float>(-i * h), t->LocalPosition().z});
      }
      if (++slot == c * v) slot = 0;
    }
}
