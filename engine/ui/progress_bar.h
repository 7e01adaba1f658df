#pragma once
// Progress bars show a value in 0..1 on a foreground widget: a filled sprite's fill amount, or
// else the widget's width (or height) as a share of its full size. A slider is a progress bar
// that touches set.
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"

namespace engine {

class Widget;

enum class ProgressFill { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class ProgressBar : public Cloneable<ProgressBar, TouchHandler> {
 public:
  float Value() const { return m_Value; }
  // Clamped to 0..1, snapped to the steps when there are any; listeners hear a change.
  void SetValue(float v);
  // 0 or 1: continuous; n > 1: n evenly spaced values.
  int NumberOfSteps() const { return m_Steps; }
  void SetNumberOfSteps(int n) { m_Steps = std::max(0, n); }
  ProgressFill FillDirection() const { return m_Fill; }
  void SetFillDirection(ProgressFill f) { m_Fill = f; }
  // The foreground's size at value 1 is the size it has when set here.
  void SetForeground(Widget* w);
  Widget* Foreground() const { return m_Foreground.Get(); }
  void SetBackground(Widget* w) { m_Background = w; }
  Widget* Background() const { return m_Background.Get(); }
  // Placed at the value's end of the foreground.
  void SetThumb(Transform* thumb) { m_Thumb = thumb ? thumb->GetGameObject() : nullptr; }

  // Shows the value on the foreground and the thumb.
  virtual void ForceUpdate();

  InputEvent<float> onChange;

 protected:
  void Start() override { ForceUpdate(); }
  // A copy drives its own parts, not the original's.
  VELMIRA_REFS(m_Foreground, m_Background, m_Thumb);

 private:
  Ref<Widget> m_Foreground;
  Ref<Widget> m_Background;
  Ref<GameObject> m_Thumb;
  int m_FullWidth = 0;
  int m_FullHeight = 0;
  float m_Value = 1.0f;
  int m_Steps = 0;
  ProgressFill m_Fill = ProgressFill::LeftToRight;
};

class Slider : public Cloneable<Slider, ProgressBar> {
 public:
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;

 private:
  void SetFromTouch();
};

}  // namespace engine
