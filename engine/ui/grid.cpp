/*
 * Lays the object's children out in cells, by rows or by columns. The children are collected and
 * sorted first, then the block's size in cells gives the offset that puts the pivot on the origin,
 * and the listeners are called once everything is placed.
 */
#include "engine/ui/grid.h"

#include <algorithm>

namespace engine {

void Grid::Reposition() {
  m_RepositionNow = false;
  GameObject* self = GetGameObject();
  if (!self) return;
  std::vector<GameObject*> items;
  for (std::size_t i = 0; i < self->ChildCount(); ++i) {
    GameObject* c = self->ChildAt(i);
    if (!c || c->IsDestroyed() || (m_HideInactive && !c->ActiveSelf())) continue;
    items.push_back(c);
  }
  if (m_Sorting == GridSorting::Alphabetic)
    std::stable_sort(items.begin(), items.end(),
                     [](const GameObject* a, const GameObject* b) { return a->Name() < b->Name(); });
  else if (m_Sorting == GridSorting::Custom && m_Less)
    std::stable_sort(items.begin(), items.end(), m_Less);
  int n = static_cast<int>(items.size());
  // Without a limit everything goes on one line; the minimum of 1 avoids dividing by zero when
  // there are no items.
  int per = m_MaxPerLine > 0 ? m_MaxPerLine : std::max(1, n);
  // Rounds the number of lines up: 7 items at 3 per line make 3 lines.
  int cols = m_Arrangement == GridArrangement::Horizontal ? std::min(per, std::max(1, n)) : (n + per - 1) / per;
  int rows = m_Arrangement == GridArrangement::Horizontal ? (n + per - 1) / per : std::min(per, std::max(1, n));
  // The pivot picks the point of the whole block that sits on the grid's origin.
  Vector2 po = PivotOffset(m_Pivot);
  // Spans run between cell centres, hence the minus one: 3 columns of width 100 with a pivot
  // offset of 0.5 start at -100 and end at 100.
  float offX = -po.x * (cols - 1) * m_CellWidth, offY = (1.0f - po.y) * (rows - 1) * m_CellHeight;
  for (int i = 0; i < n; ++i) {
    int x = m_Arrangement == GridArrangement::Horizontal ? i % per : i / per;
    int y = m_Arrangement == GridArrangement::Horizontal ? i / per : i % per;
    Transform* t = items[static_cast<std::size_t>(i)]->GetTransform();
    // Depth is kept; only x and y belong to the grid.
    float z = t->LocalPosition().z;
    t->SetLocalPosition({offX + x * m_CellWidth, offY - y * m_CellHeight, z});
  }
  onReposition();
}

}  // namespace engine
