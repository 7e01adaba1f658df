#pragma once
// Lets alpha, colour, width, height and fill tweens drive the widget on the same object: put it
// beside the widget and the tween finds it.
#include "engine/core/game_object.h"
#include "engine/motion/tween_target.h"

namespace engine {

class Widget;

class WidgetTweenTarget final : public Cloneable<WidgetTweenTarget>, public TweenTarget {
 public:
  bool HasTweenProperty(TweenProperty property) const override;
  float GetTweenFloat(TweenProperty property) const override;
  void SetTweenFloat(TweenProperty property, float value) override;
  Color GetTweenColor() const override;
  void SetTweenColor(Color color) override;

 private:
  Widget* Target() const;
};

}  // namespace engine
