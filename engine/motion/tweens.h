#pragma once
// The concrete tweens: transform position (local or world), scale and rotation; free float and
// 3-vector values read through Value() or a callback; and alpha, colour, width, height and fill
// of a TweenTarget.
#include "engine/core/ref.h"
#include "engine/motion/tween_target.h"
#include "engine/motion/tweener.h"

#include <functional>

namespace engine {

// A tween between two values of type V; Derived reads and writes the driven value.
template <typename V, typename Derived>
class ValueTween : public Cloneable<Derived, Tweener> {
 public:
  V From() const { return m_From; }
  void SetFrom(V v) { m_From = v; }
  V To() const { return m_To; }
  void SetTo(V v) { m_To = v; }
  // The value last applied.
  V Value() const { return m_Value; }
  void SetFromCurrent() override { m_From = static_cast<Derived*>(this)->Read(); }
  void SetToCurrent() override { m_To = static_cast<Derived*>(this)->Read(); }

 protected:
  void Apply(float t, bool /*finished*/) override {
    m_Value = Derived::Mix(m_From, m_To, t);
    static_cast<Derived*>(this)->Write(m_Value);
  }
  static V Mix(V a, V b, float t) { return a + (b - a) * t; }

  V m_From{};
  V m_To{};
  V m_Value{};
};

class TweenPosition final : public ValueTween<Vector3, TweenPosition> {
 public:
  bool WorldSpace() const { return m_WorldSpace; }
  void SetWorldSpace(bool world) { m_WorldSpace = world; }
  Vector3 Read() const;
  void Write(Vector3 v);

 private:
  bool m_WorldSpace = false;
};

class TweenScale final : public ValueTween<Vector3, TweenScale> {
 public:
  TweenScale() { m_From = m_To = m_Value = Vector3::One(); }
  Vector3 Read() const;
  void Write(Vector3 v);
};

// Euler angles in degrees, interpolated per axis, so 0 -> 360 turns once around.
class TweenRotation final : public ValueTween<Vector3, TweenRotation> {
 public:
  Vector3 Read() const;
  void Write(Vector3 v);
};

// Free values: nothing is driven but the callback, called with each applied value.
class TweenFloat final : public ValueTween<float, TweenFloat> {
 public:
  void SetOnValue(std::function<void(float)> f) { m_OnValue = std::move(f); }
  float Read() const { return m_Value; }
  void Write(float v) {
    if (m_OnValue) m_OnValue(v);
  }

 private:
  std::function<void(float)> m_OnValue;
};

class TweenVector3 final : public ValueTween<Vector3, TweenVector3> {
 public:
  void SetOnValue(std::function<void(Vector3)> f) { m_OnValue = std::move(f); }
  Vector3 Read() const { return m_Value; }
  void Write(Vector3 v) {
    if (m_OnValue) m_OnValue(v);
  }

 private:
  std::function<void(Vector3)> m_OnValue;
};

namespace detail {
// Finds and remembers the TweenTarget a property tween drives.
class TweenTargetSlot {
 public:
  TweenTarget* Resolve(const Component& tween, TweenProperty property);
  void Set(Component* component, TweenProperty property);
  VELMIRA_STRUCT_REFS(m_Component);

 private:
  Ref<Component> m_Component;
  bool m_Explicit = false;
  bool m_Warned = false;
};
}  // namespace detail

template <typename V, typename Derived, TweenProperty P>
class TargetTween : public ValueTween<V, Derived> {
 public:
  // A component on any object that implements TweenTarget with this property; nullptr goes
  // back to finding one on the tween's own object.
  void SetTarget(Component* component) { m_Slot.Set(component, P); }
  TweenTarget* Target() { return m_Slot.Resolve(*this, P); }

 protected:
  VELMIRA_REFS_AFTER(Tweener, m_Slot);
  detail::TweenTargetSlot m_Slot;
};

class TweenAlpha final : public TargetTween<float, TweenAlpha, TweenProperty::Alpha> {
 public:
  TweenAlpha() { m_From = m_To = m_Value = 1.0f; }
  float Read();
  void Write(float v);
};

class TweenColor final : public TargetTween<Color, TweenColor, TweenProperty::Color> {
 public:
  TweenColor() { m_From = m_To = m_Value = Color::White(); }
  Color Read();
  void Write(Color v);
  static Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

// Whole pixels: the applied value is rounded.
class TweenWidth final : public TargetTween<float, TweenWidth, TweenProperty::Width> {
 public:
  float Read();
  void Write(float v);
  static float Mix(float a, float b, float t) { return static_cast<float>(Mathf::RoundToInt(a + (b - a) * t)); }
};

class TweenHeight final : public TargetTween<float, TweenHeight, TweenProperty::Height> {
 public:
  float Read();
  void Write(float v);
  static float Mix(float a, float b, float t) { return static_cast<float>(Mathf::RoundToInt(a + (b - a) * t)); }
};

// Fill amount in [0, 1].
class TweenFill final : public TargetTween<float, TweenFill, TweenProperty::Fill> {
 public:
  TweenFill() { m_From = m_To = m_Value = 1.0f; }
  float Read();
  void Write(float v);
  static float Mix(float a, float b, float t) { return Mathf::Clamp01(a + (b - a) * t); }
};

}  // namespace engine
