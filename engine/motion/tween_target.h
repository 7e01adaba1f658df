#pragma once
// What a tween of a non-transform property drives. A widget (or any component) implements this
// for the properties it has; the tween finds the first component on its own object that
// supports its property, or is given one with SetTarget.
#include "engine/core/math.h"

namespace engine {

enum class TweenProperty { Alpha, Color, Width, Height, Fill };

class TweenTarget {
 public:
  virtual ~TweenTarget() = default;
  virtual bool HasTweenProperty(TweenProperty property) const = 0;
  // Alpha, Width, Height and Fill. Width and height come rounded to whole pixels.
  virtual float GetTweenFloat(TweenProperty /*property*/) const { return 0.0f; }
  virtual void SetTweenFloat(TweenProperty /*property*/, float /*value*/) {}
  virtual Color GetTweenColor() const { return Color::White(); }
  virtual void SetTweenColor(Color /*color*/) {}
};

}  // namespace engine
