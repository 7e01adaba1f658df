/*
 * Works out, cell by cell, which of a mushroom's four neighbours belong to its group, and passes
 * the result to the mushroom's widget as a bit mask. The views are only read; the widget alone is
 * told.
 */
#include "game/board/handlers/mushroom_joins.h"

#include "game/board/present/block_view.h"
#include "game/board/present/block_view_registry.h"
#include "game/board/present/gimmick_widget.h"

namespace {

// A destroyed mushroom stays at its cell, hidden, until its view is given back.
const BFBlockView* MushroomAt(const BFMushroomJoins::ViewAt& viewAt, int32_t x, int32_t y) {
  const BFBlockView* view = viewAt(x, y);
  return view != nullptr && view->IsVisible() && view->Kind == BlockKind::G_Mushroom ? view : nullptr;
}

}  // namespace

int32_t BFMushroomJoins::SidesAt(const ViewAt& viewAt, int32_t x, int32_t y) {
  const BFBlockView* self = MushroomAt(viewAt, x, y);
  if (self == nullptr) return 0;
  auto joins = [&](int32_t nx, int32_t ny) {
    const BFBlockView* other = MushroomAt(viewAt, nx, ny);
    return other != nullptr && other->Value01Init == self->Value01Init;
  };
  // The bits add up: partners to the left and below give 1 | 8 = 9. A lone mushroom gives 0, the
  // same as a cell without one.
  return (joins(x - 1, y) ? 1 : 0) | (joins(x + 1, y) ? 2 : 0) | (joins(x, y - 1) ? 4 : 0) | (joins(x, y + 1) ? 8 : 0);
}

// Neighbours just outside the rectangle are read but not updated, so after a change at one cell
// the range must also include the cells around it.
void BFMushroomJoins::Refresh(const BFBlockViewRegistry& views, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  const ViewAt viewAt = [&views](int32_t x, int32_t y) -> const BFBlockView* { return views.GetViewAtCell(x, y); };
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) {
      const BFBlockView* view = MushroomAt(viewAt, x, y);
      if (view == nullptr) continue;
      if (IBFGimmickWidget* widget = BFGimmickWidgetOf(view)) widget->SetMushroomJoins(SidesAt(viewAt, x, y));
    }
}
