/*
 * Sizes and places a thumb along a background from two numbers, the bar size and the inherited
 * value. ForceUpdate maps value to position and SetFromTouch does the inverse, so the two must
 * change together. A touch sets the value first and then tells the scroll view, which moves its
 * content to match.
 */
#include "engine/ui/scroll_bar.h"

#include "engine/render/camera.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {
bool IsHorizontal(ProgressFill f) { return f == ProgressFill::LeftToRight || f == ProgressFill::RightToLeft; }
// Bottom to top is the inverted one here because a vertical bar has value 0 at the top.
bool IsInverted(ProgressFill f) { return f == ProgressFill::RightToLeft || f == ProgressFill::BottomToTop; }
}  // namespace

// The value may stay the same while the size changes, so this redraws by itself.
void ScrollBar::SetBarSize(float size) {
  size = Mathf::Clamp01(size);
  if (size == m_BarSize) return;
  m_BarSize = size;
  ForceUpdate();
}

void ScrollBar::ForceUpdate() {
  Widget* bg = Background();
  Widget* fg = Foreground();
  // The thumb is measured against the background; were they one widget, each update would shrink
  // it further.
  if (!bg || !fg || bg == fg) return;
  Rect r = bg->LocalRect();
  bool horizontal = IsHorizontal(FillDirection());
  float t = IsInverted(FillDirection()) ? 1 - Value() : Value();
  Rect thumb = r;
  // The thumb travels only the room it leaves free: on a 200 wide background with bar size 0.25 it
  // is 50 wide, and t = 0.5 puts its left edge at 150 * 0.5 = 75.
  if (horizontal) {
    thumb.width = r.width * m_BarSize;
    thumb.x = r.xMin() + t * (r.width - thumb.width);
  } else {
    // Value 0 is the top end for a bar running top to bottom.
    thumb.height = r.height * m_BarSize;
    thumb.y = r.yMax() - thumb.height - t * (r.height - thumb.height);
  }
  fg->SetDimensions(Mathf::RoundToInt(thumb.width), Mathf::RoundToInt(thumb.height));
  // A widget's position is that of its pivot, so the pivot's point within the thumb rectangle is
  // what gets placed.
  Vector2 po = fg->PivotOffsetValue();
  Vector3 local{thumb.xMin() + po.x * thumb.width, thumb.yMin() + po.y * thumb.height, 0};
  fg->GetTransform()->SetPosition(bg->GetTransform()->TransformPoint(local));
}

void ScrollBar::OnPress(bool pressed) {
  if (pressed) SetFromTouch();
}

void ScrollBar::OnDrag(Vector2) { SetFromTouch(); }

void ScrollBar::SetFromTouch() {
  Widget* bg = Background();
  const Camera* cam = FindEventCamera(GetGameObject());
  if (!bg || !cam) return;
  Vector2 p = InputSystem::Get().CurrentPosition();
  Vector3 local = bg->GetTransform()->InverseTransformPoint(cam->ScreenToWorldPoint({p.x, p.y, 0}));
  Rect r = bg->LocalRect();
  // The thumb's centre goes under the finger.
  float v = 0;
  if (IsHorizontal(FillDirection())) {
    float room = r.width * (1 - m_BarSize);
    // On a 200 wide bar with size 0.25, a touch at 100 gives (100 - 25) / 150 = 0.5. A thumb
    // filling the bar has no room to move, and the guard avoids dividing by zero.
    v = room > 0 ? (local.x - r.xMin() - r.width * m_BarSize * 0.5f) / room : 0;
  } else {
    float room = r.height * (1 - m_BarSize);
    v = room > 0 ? (r.yMax() - r.height * m_BarSize * 0.5f - local.y) / room : 0;
  }
  if (IsInverted(FillDirection())) v = 1 - v;
  SetValue(v);
  // Told after SetValue, since the view reads the value back from the bar.
  if (ScrollView* view = m_View.Get()) view->OnScrollBarMoved(this);
}

}  // namespace engine
