#pragma once
// Tweens of a target's colour: along a colour gradient, or of its alpha alone ("intensity", what
// a pressed button glows with). The target is found once, at the first read or write; without
// one the value reads black or 0 and writes are ignored.
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/motion/tweener.h"
#include "engine/ui/widget.h"

namespace engine {
class Material;
}

// Colour keys over 0..1; a position between two keys mixes them, outside the keys clamps.
class BFColorGradient {
 public:
  BFColorGradient() : m_Keys{{0.0f, engine::Color::White()}, {1.0f, engine::Color::White()}} {}
  // Keys in any order; an empty list reads white.
  void SetKeys(std::vector<std::pair<float, engine::Color>> keys);
  engine::Color Evaluate(float position) const;

 private:
  std::vector<std::pair<float, engine::Color>> m_Keys;
};

class TweenColorGradient final : public engine::Cloneable<TweenColorGradient, engine::Tweener> {
 public:
  BFColorGradient gradient;

  engine::Color Value();
  void SetValue(engine::Color colour);
  void SetFromCurrent() override {}
  void SetToCurrent() override {}

 protected:
  void Apply(float t, bool finished) override;
  VELMIRA_REFS(m_Widget);

 private:
  void LookUp();

  bool m_LookedUp = false;
  engine::Ref<engine::Widget> m_Widget;
};

class TweenIntensity final : public engine::Cloneable<TweenIntensity, engine::Tweener> {
 public:
  float from = 0.0f;
  float to = 0.0f;

  float Value();
  void SetValue(float value);
  void SetStartToCurrentValue() { from = Value(); }
  void SetEndToCurrentValue() { to = Value(); }
  void SetFromCurrent() override { SetStartToCurrentValue(); }
  void SetToCurrent() override { SetEndToCurrentValue(); }

  // Starts an intensity tween on the object towards max(intensity, 0) from the value now; a
  // duration of 0 or less lands on the end at once and leaves the tween disabled.
  static TweenIntensity* Begin(engine::GameObject& object, float duration, float intensity);

 protected:
  void Apply(float t, bool finished) override;
  VELMIRA_REFS(m_MaterialOwner);

 private:
  void LookUp();
  engine::Material* TargetMaterial();

  bool m_LookedUp = false;
  // A sprite widget as the target holds the value still: its colour is the widget's own.
  bool m_HasSprite = false;
  engine::Ref<engine::Widget> m_MaterialOwner;
};
