/*
 * Passes tween reads and writes on to the widget on the same object. The widget is looked up on
 * each call, so it can be added or replaced at run time. Without one, reads give 0 or white and
 * writes do nothing.
 */
#include "engine/ui/widget_tween_target.h"

#include <cmath>

#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

namespace engine {

Widget* WidgetTweenTarget::Target() const {
  return GetGameObject() ? GetGameObject()->GetComponent<Widget>() : nullptr;
}

bool WidgetTweenTarget::HasTweenProperty(TweenProperty property) const {
  Widget* w = Target();
  if (!w) return false;
  // Fill exists on sprites alone; for other widgets it reads as 0 and writes are dropped.
  if (property == TweenProperty::Fill) return dynamic_cast<Sprite*>(w) != nullptr;
  return true;
}

float WidgetTweenTarget::GetTweenFloat(TweenProperty property) const {
  Widget* w = Target();
  if (!w) return 0.0f;
  switch (property) {
    case TweenProperty::Alpha:
      return w->Alpha();
    case TweenProperty::Width:
      return static_cast<float>(w->Width());
    case TweenProperty::Height:
      return static_cast<float>(w->Height());
    case TweenProperty::Fill:
      if (auto* s = dynamic_cast<Sprite*>(w)) return s->FillAmount();
      return 0.0f;
    case TweenProperty::Color:
      break;
  }
  return 0.0f;
}

void WidgetTweenTarget::SetTweenFloat(TweenProperty property, float value) {
  Widget* w = Target();
  if (!w) return;
  switch (property) {
    case TweenProperty::Alpha:
      w->SetAlpha(value);
      break;
    case TweenProperty::Width:
      // Rounds where a plain cast would cut off: 99.6 becomes 100, not 99. SetWidth raises
      // negative results to 0.
      w->SetWidth(static_cast<int>(std::lround(value)));
      break;
    case TweenProperty::Height:
      w->SetHeight(static_cast<int>(std::lround(value)));
      break;
    case TweenProperty::Fill:
      if (auto* s = dynamic_cast<Sprite*>(w)) s->SetFillAmount(value);
      break;
    // A colour does not fit in one float; it goes through SetTweenColor.
    case TweenProperty::Color:
      break;
  }
}

Color WidgetTweenTarget::GetTweenColor() const {
  Widget* w = Target();
  return w ? w->GetColor() : Color::White();
}

void WidgetTweenTarget::SetTweenColor(Color color) {
  if (Widget* w = Target()) w->SetColor(color);
}

}  // namespace engine
