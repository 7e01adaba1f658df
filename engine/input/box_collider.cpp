/*
 * Fits the box to its target's rectangle: left 10 and width 40 give centre x 30.
 */
#include "engine/input/box_collider.h"

#include "engine/input/hit_target.h"

namespace engine {

void BoxCollider::FitToWidget() {
  const HitTarget* target = GetComponent<HitTarget>();
  if (!target) return;
  Rect r = target->TargetRect();
  m_Center = {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0};
  m_Size = {r.width, r.height, 0};
}

}  // namespace engine
