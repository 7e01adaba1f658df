#pragma once
// Buttons: a touch handler that tints a widget by state (normal, hover, pressed, disabled) and
// calls its click listeners. A disabled button turns its collider off.
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"

#include <algorithm>

namespace engine {

class Widget;

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class Button : public Cloneable<Button, TouchHandler> {
 public:
  // The widget tinted; by default the one on the same object.
  void SetTweenTarget(Widget* target) { m_Target = target; }
  Widget* TweenTarget() const;

  Color DefaultColor() const { return m_Colors[0]; }
  void SetDefaultColor(Color c);
  Color HoverColor() const { return m_Colors[1]; }
  void SetHoverColor(Color c) { m_Colors[1] = c; }
  Color PressedColor() const { return m_Colors[2]; }
  void SetPressedColor(Color c) { m_Colors[2] = c; }
  Color DisabledColor() const { return m_Colors[3]; }
  void SetDisabledColor(Color c) { m_Colors[3] = c; }
  // Seconds a colour change takes (0: at once).
  float Duration() const { return m_Duration; }
  void SetDuration(float seconds) { m_Duration = seconds; }

  bool IsEnabled() const { return m_Enabled; }
  void SetIsEnabled(bool enabled);
  ButtonState State() const { return m_State; }
  void SetState(ButtonState state, bool immediate);

  // Seconds a press is held before it is a long click.
  float LongClickSeconds() const { return m_LongClickSeconds; }
  void SetLongClickSeconds(float seconds) { m_LongClickSeconds = std::max(0.0f, seconds); }

  // Called on a click while enabled.
  InputEvent<> onClick;
  // Called once while a press is held past LongClickSeconds; the release that ends that press
  // is then no click. Without listeners a held press stays a plain click.
  InputEvent<> onLongClick;

  void OnPress(bool pressed) override;
  void OnHover(bool over) override;
  void OnClick() override;
  void OnDragOut(GameObject* dragged) override;

 protected:
  void Start() override;
  VELMIRA_REFS(m_Target);
  void Update() override;

 private:
  Ref<Widget> m_Target;
  Color m_Colors[4] = {Color::White(), Color(0.88f, 0.88f, 0.88f, 1), Color(0.72f, 0.72f, 0.72f, 1),
                       Color(0.5f, 0.5f, 0.5f, 1)};
  float m_Duration = 0.2f;
  bool m_Enabled = true;
  bool m_Hovered = false;
  ButtonState m_State = ButtonState::Normal;
  Color m_From = Color::White();
  float m_Elapsed = 0;
  float m_LongClickSeconds = 0.5f;
  float m_Held = -1;  // seconds the current press has lasted; -1: not pressed
  bool m_LongClicked = false;
};

}  // namespace engine
