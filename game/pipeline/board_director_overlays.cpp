// The corner tiles of the cell overlays, read from the block views around each overlay vertex.
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_model.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"

// Turns the block views into the shapes of the cell overlays and mushroom backgrounds. An overlay
// tile sits on a vertex shared by four cells, and its mask has a bit for each of those cells that
// lacks the feature; a mushroom's mask belongs to its own cell and has a bit for each side that
// joins. The refreshes walk half-open ranges and paint one family each, and the two full refreshes
// chain them. The features are read from the views, not from the block model, so views must be
// bound to their cells before a refresh.
template <class Lacks>
CornerMask BFBoardDirector::CornerMaskOf(int32_t x, int32_t y, bool windowCheck, Lacks&& lacks) const {
  auto carries = [&](int32_t cx, int32_t cy) {
    // With windowCheck and no board every cell counts as lacking the feature, which gives the full
    // mask. The refreshes below all pass false, so cells outside the window still shape their
    // overlays.
    if (windowCheck && (m_Board == nullptr || !m_Board->IsInWindow(cx, cy))) return false;
    const BFBlockView* view = m_Registry != nullptr ? m_Registry->GetViewAtCell(cx, cy) : nullptr;
    return view != nullptr && !lacks(*view);
  };
  // Vertex (x, y) is the top left corner of cell (x, y). If only cell (3, 2) carries the feature,
  // vertex (3, 2) gets LT, RT and LB, and vertex (4, 3) gets RT, LB and RB. A change of one cell
  // therefore touches the vertices x .. x + 1 and y .. y + 1.
  int32_t mask = 0;
  if (!carries(x - 1, y - 1)) mask |= static_cast<int32_t>(CornerMask::LT);
  if (!carries(x, y - 1)) mask |= static_cast<int32_t>(CornerMask::RT);
  if (!carries(x - 1, y)) mask |= static_cast<int32_t>(CornerMask::LB);
  if (!carries(x, y)) mask |= static_cast<int32_t>(CornerMask::RB);
  return static_cast<CornerMask>(mask);
}

CornerMask BFBoardDirector::PropCornerMask(int32_t x, int32_t y, bool windowCheck, BlockPropKind prop) const {
  return CornerMaskOf(x, y, windowCheck, [prop](const BFBlockView& v) { return v.Prop != prop; });
}

CornerMask BFBoardDirector::PropExtCornerMask(int32_t x, int32_t y, bool windowCheck, BlockPropExtKind propExt) const {
  return CornerMaskOf(x, y, windowCheck, [propExt](const BFBlockView& v) { return v.PropExt != propExt; });
}

CornerMask BFBoardDirector::KindCornerMask(int32_t x, int32_t y, bool windowCheck, BlockKind kind) const {
  return CornerMaskOf(x, y, windowCheck, [kind](const BFBlockView& v) { return v.Kind != kind; });
}

// The bits mean the opposite of a corner mask: a set bit is a side where the neighbour joins. Only
// the four direct neighbours count, and the kind of the given view itself is not tested, so the
// caller picks a view of that kind.
SideMask BFBoardDirector::MushroomSideMask(int32_t x, int32_t y, const BFBlockView* view, BlockKind kind) const {
  if (view == nullptr || m_Registry == nullptr) return SideMask::None;
  auto joins = [&](int32_t cx, int32_t cy) {
    const BFBlockView* other = m_Registry->GetViewAtCell(cx, cy);
    // A destroyed mushroom keeps its view, hidden, until the view is given back.
    return other != nullptr && other->IsVisible() && other->Kind == kind && other->Value01Init == view->Value01Init;
  };
  int32_t mask = 0;
  if (joins(x, y - 1)) mask |= static_cast<int32_t>(SideMask::T);
  if (joins(x, y + 1)) mask |= static_cast<int32_t>(SideMask::B);
  if (joins(x + 1, y)) mask |= static_cast<int32_t>(SideMask::R);
  if (joins(x - 1, y)) mask |= static_cast<int32_t>(SideMask::L);
  return static_cast<SideMask>(mask);
}

template <class Mask>
void BFBoardDirector::RefreshOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1, BFOverlayFamily family,
                                      Mask&& mask) {
  if (m_Overlays == nullptr) return;
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      if (!m_Overlays->HasOverlay(x, y)) continue;
      const CornerMask m = mask(x, y);
      // No cell around the vertex carries the feature, so nothing is left to draw. Hiding here is
      // also what removes a tile once its last cell has lost the feature.
      if (m == CornerMask::LTRTLBRB)
        m_Overlays->HideOverlay(x, y, family);
      else
        m_Overlays->ShowOverlay(x, y, family, m);
    }
  }
}

void BFBoardDirector::RefreshJellyOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  RefreshOverlays(x0, x1, y0, y1, BFOverlayFamily::Jelly,
                  [this](int32_t x, int32_t y) { return PropCornerMask(x, y, false, BlockPropKind::Jelly); });
}

void BFBoardDirector::RefreshBrickOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  RefreshOverlays(x0, x1, y0, y1, BFOverlayFamily::Brick,
                  [this](int32_t x, int32_t y) { return KindCornerMask(x, y, false, BlockKind::G_Brick); });
}

void BFBoardDirector::RefreshLinkBrickOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  RefreshOverlays(x0, x1, y0, y1, BFOverlayFamily::LinkBrick,
                  [this](int32_t x, int32_t y) { return KindCornerMask(x, y, false, BlockKind::G_LinkBrick); });
}

void BFBoardDirector::RefreshChocolateOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  RefreshOverlays(x0, x1, y0, y1, BFOverlayFamily::Chocolate,
                  [this](int32_t x, int32_t y) { return KindCornerMask(x, y, false, BlockKind::G_Chocolate); });
}

void BFBoardDirector::RefreshCementOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  RefreshOverlays(x0, x1, y0, y1, BFOverlayFamily::Cement,
                  [this](int32_t x, int32_t y) { return PropExtCornerMask(x, y, false, BlockPropExtKind::Cement); });
}

// The range counts cells, not vertices. A mushroom that appears or goes also changes the sides of
// its four neighbours, so the range has to reach one cell further each way: for cell (4, 4) that
// is 3 to 6, end excluded.
void BFBoardDirector::RefreshMushroomSprites(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  if (m_Registry == nullptr) return;
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      BFBlockView* view = m_Registry->GetViewAtCell(x, y);
      if (view == nullptr || view->Kind != BlockKind::G_Mushroom) continue;
      view->SetBackgroundSides(static_cast<int32_t>(MushroomSideMask(x, y, view, BlockKind::G_Mushroom)));
    }
  }
}

void BFBoardDirector::RefreshAllCellOverlays() {
  // Without an overlay grid both sizes are 0, so the mushroom pass visits no cell either, although
  // it paints views and not overlays.
  const int32_t w = m_Overlays != nullptr ? m_Overlays->OverlayWidth() : 0;
  const int32_t h = m_Overlays != nullptr ? m_Overlays->OverlayHeight() : 0;
  RefreshJellyOverlays(0, w, 0, h);
  RefreshBrickOverlays(0, w, 0, h);
  RefreshLinkBrickOverlays(0, w, 0, h);
  RefreshChocolateOverlays(0, w, 0, h);
  RefreshMushroomSprites(0, w, 0, h);
  RefreshCementOverlays(0, w, 0, h);
}

// The size is read once, before the first wait, while each family's masks are computed in its own
// frame from the views as they are then. The wait after the last family makes an awaiting routine
// go on only after that frame.
engine::Routine BFBoardDirector::RefreshAllCellOverlaysSpread() {
  const int32_t w = m_Overlays != nullptr ? m_Overlays->OverlayWidth() : 0;
  const int32_t h = m_Overlays != nullptr ? m_Overlays->OverlayHeight() : 0;
  RefreshJellyOverlays(0, w, 0, h);
  co_await engine::EndOfFrame{};
  RefreshBrickOverlays(0, w, 0, h);
  co_await engine::EndOfFrame{};
  RefreshLinkBrickOverlays(0, w, 0, h);
  co_await engine::EndOfFrame{};
  RefreshChocolateOverlays(0, w, 0, h);
  co_await engine::EndOfFrame{};
  RefreshMushroomSprites(0, w, 0, h);
  co_await engine::EndOfFrame{};
  RefreshCementOverlays(0, w, 0, h);
  co_await engine::EndOfFrame{};
}

// The snapshot is only read and not given back to its pool here. A uid without a view is ignored.
void BFBoardDirector::ApplyBlockEvent(const BFBlockEvent* snapshot) {
  if (snapshot == nullptr || m_Registry == nullptr) return;
  if (BFBlockView* view = m_Registry->FindByUid(snapshot->Uid)) view->ApplyBlockEvent(*snapshot);
}
