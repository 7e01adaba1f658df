/*
 * Keeps a value in 0..1 and shows it by filling or resizing a foreground widget and moving a
 * thumb. SetValue is the way in for code and touches alike: it clamps, snaps, redraws through the
 * virtual ForceUpdate and then raises onChange. The slider adds the reverse path, from a touch
 * position to a value.
 */
#include "engine/ui/progress_bar.h"

#include "engine/render/camera.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"

#include <cmath>

namespace engine {

void ProgressBar::SetForeground(Widget* w) {
  m_Foreground = w;
  if (w) {
    // The size has to be read before ForceUpdate, which may cut the widget down to the current
    // value.
    m_FullWidth = w->Width();
    m_FullHeight = w->Height();
  }
  ForceUpdate();
}

void ProgressBar::SetValue(float v) {
  v = Mathf::Clamp01(v);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. A single step would divide by zero, so it
  // counts as continuous.
  if (m_Steps > 1) v = std::round(v * (m_Steps - 1)) / (m_Steps - 1);
  // An unchanged value raises no event, which also ends the loop when a listener sets the same
  // value back.
  if (v == m_Value) return;
  m_Value = v;
  // Redrawn before the event, so listeners see the foreground already at the new value.
  ForceUpdate();
  onChange(m_Value);
}

void ProgressBar::ForceUpdate() {
  Widget* fg = m_Foreground.Get();
  if (!fg) return;
  bool horizontal = m_Fill == ProgressFill::LeftToRight || m_Fill == ProgressFill::RightToLeft;
  bool inverted = m_Fill == ProgressFill::RightToLeft || m_Fill == ProgressFill::TopToBottom;
  if (auto* s = dynamic_cast<Sprite*>(fg); s && s->Type() == SpriteType::Filled) {
    // A radial fill keeps its own sweep; a straight one follows the bar.
    if (!Sprite::IsRadial(s->GetFillDirection())) {
      s->SetFillDirection(horizontal ? FillDirection::Horizontal : FillDirection::Vertical);
      s->SetInvertFill(inverted);
    }
    s->SetFillAmount(m_Value);
  } else if (horizontal) {
    fg->SetWidth(Mathf::RoundToInt(m_FullWidth * m_Value));
  } else {
    fg->SetHeight(Mathf::RoundToInt(m_FullHeight * m_Value));
  }
  if (GameObject* thumb = m_Thumb.Get()) {
    Rect r = fg->LocalRect();
    // Along the bar the full size is used, because the foreground itself may just have been
    // narrowed. Running left to right at full width 200, value 0.25 puts the thumb 50 from the
    // left edge.
    float fw = static_cast<float>(horizontal ? m_FullWidth : fg->Width());
    float fh = static_cast<float>(horizontal ? fg->Height() : m_FullHeight);
    Vector3 local = horizontal
                        ? Vector3{r.xMin() + (inverted ? fw * (1 - m_Value) : fw * m_Value), r.yMin() + fh * 0.5f, 0}
                        : Vector3{r.xMin() + fw * 0.5f, r.yMin() + (inverted ? fh * (1 - m_Value) : fh * m_Value), 0};
    // Goes through world space because the thumb need not share the foreground's parent.
    Vector3 world = fg->GetTransform()->TransformPoint(local);
    Transform* tt = thumb->GetTransform();
    tt->SetPosition(world);
  }
}

void Slider::OnPress(bool pressed) {
  if (pressed) SetFromTouch();
}

void Slider::OnDrag(Vector2) { SetFromTouch(); }

void Slider::SetFromTouch() {
  // The background is preferred because its size does not change with the value.
  Widget* area = Background() ? Background() : Foreground();
  const Camera* cam = FindEventCamera(GetGameObject());
  if (!area || !cam) return;
  Vector2 p = InputSystem::Get().CurrentPosition();
  Vector3 local = area->GetTransform()->InverseTransformPoint(cam->ScreenToWorldPoint({p.x, p.y, 0}));
  Rect r = area->LocalRect();
  float v = 0;
  // A touch 50 from the left of a 200 wide area gives 0.25 left to right and 0.75 right to left.
  // Touches beyond the ends give values outside 0..1, which SetValue clamps; an area without
  // extent gives 0.
  switch (FillDirection()) {
    case ProgressFill::LeftToRight:
      v = r.width > 0 ? (local.x - r.xMin()) / r.width : 0;
      break;
    case ProgressFill::RightToLeft:
      v = r.width > 0 ? (r.xMax() - local.x) / r.width : 0;
      break;
    case ProgressFill::BottomToTop:
      v = r.height > 0 ? (local.y - r.yMin()) / r.height : 0;
      break;
    case ProgressFill::TopToBottom:
      v = r.height > 0 ? (r.yMax() - local.y) / r.height : 0;
      break;
  }
  SetValue(v);
}

}  // namespace engine
