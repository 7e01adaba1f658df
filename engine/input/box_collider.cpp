#include "engine/input/box_collider.h"

#include "engine/ui/widget.h"

namespace engine {

void BoxCollider::FitToWidget() {
  const Widget* w = GetComponent<Widget>();
  if (!w) return;
  Rect r = w->LocalRect();
  m_Center = {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0};
  m_Size = {r.width, r.height, 0};
}

}  // namespace engine
