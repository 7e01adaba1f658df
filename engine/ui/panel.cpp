/*
 * Implements the panel's clip geometry, its place among other panels and the visibility test used
 * for touches. The clip is kept as a centre, size and offset in local space, and FinalClipRect
 * turns these into the one rectangle that the corner and visibility code share. IsVisible climbs
 * from panel to panel through ParentPanel, so nested clips add up.
 */
#include "engine/ui/panel.h"

#include <atomic>

namespace engine {
namespace {
// Atomic, so panels constructed on different threads still get distinct numbers.
std::atomic<std::uint64_t> g_NextPanelOrder{1};
}

Panel::Panel() : m_CreationOrder(g_NextPanelOrder++) {}
// A copy takes the settings and shares the mask texture, but draws a fresh creation number;
// copying the number would leave the two tied in LayerRank when their depths match.
Panel::Panel(const Panel& other)
    : Cloneable<Panel>(other),
      m_Depth(other.m_Depth),
      m_SortingOrder(other.m_SortingOrder),
      m_UseSortingOrder(other.m_UseSortingOrder),
      m_Static(other.m_Static),
      m_Alpha(other.m_Alpha),
      m_Clipping(other.m_Clipping),
      m_ClipRegion(other.m_ClipRegion),
      m_ClipOffset(other.m_ClipOffset),
      m_ClipSoftness(other.m_ClipSoftness),
      m_ClipTexture(other.m_ClipTexture),
      m_CreationOrder(g_NextPanelOrder++) {}

// A region centred on 0, 0 and sized 300 x 200 with offset 10, 0 gives left -140 and bottom -100.
Rect Panel::FinalClipRect() const {
  return {m_ClipRegion.x + m_ClipOffset.x - m_ClipRegion.z * 0.5f,
          m_ClipRegion.y + m_ClipOffset.y - m_ClipRegion.w * 0.5f, m_ClipRegion.z, m_ClipRegion.w};
}

std::array<Vector3, 4> Panel::WorldCorners() const {
  const Transform* t = GetTransform();
  if (!HasClipping()) {
    Vector3 p = t ? t->Position() : Vector3{};
    return {p, p, p, p};
  }
  Rect r = FinalClipRect();
  std::array<Vector3, 4> c{Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
                           Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
  if (t)
    for (auto& p : c) p = t->TransformPoint(p);
  return c;
}

bool Panel::IsVisible(Vector3 world) const {
  for (const Panel* p = this; p; p = p->ParentPanel()) {
    if (!p->HasClipping()) continue;
    // Each clip is tested in its own panel's space, so panels may be moved or scaled
    // independently. Points on the border count as inside.
    Vector3 local = p->GetTransform()->InverseTransformPoint(world);
    Rect r = p->FinalClipRect();
    if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
  }
  return true;
}

Panel* Panel::ParentPanel() const {
  GameObject* o = GetGameObject();
  // Starting at the parent object keeps a panel from finding itself, which would make IsVisible
  // loop for ever.
  GameObject* parent = o ? o->Parent() : nullptr;
  return parent ? parent->GetComponentInParent<Panel>(true) : nullptr;
}

}  // namespace engine
