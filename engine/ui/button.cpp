/*
 * Input events choose one of four states, and each state change starts a fade of the target widget
 * from its present colour to that state's colour. Update advances the fade and also times a held
 * press for the long click. A fade is running while the elapsed time is below the duration.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/input/box_collider.h"
#include "engine/ui/widget.h"

namespace engine {

Widget* Button::TweenTarget() const { return m_Target ? m_Target.Get() : GetComponent<Widget>(); }

void Button::SetDefaultColor(Color c) {
  m_Colors[0] = c;
  // The other states leave the widget alone; the new colour shows when the button next returns to
  // normal.
  if (m_State == ButtonState::Normal) SetState(ButtonState::Normal, true);
}

void Button::SetIsEnabled(bool enabled) {
  m_Enabled = enabled;
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(enabled);
  SetState(enabled ? (m_Hovered ? ButtonState::Hover : ButtonState::Normal) : ButtonState::Disabled, false);
}

void Button::SetState(ButtonState state, bool immediate) {
  Widget* w = TweenTarget();
  m_State = state;
  if (!w) return;
  // Starting from the colour on screen lets a fade that is interrupted halfway turn to the new
  // state without a jump.
  m_From = w->GetColor();
  // An elapsed time equal to the duration marks the fade as done, so Update leaves the colour
  // alone.
  m_Elapsed = immediate || m_Duration <= 0 ? m_Duration : 0.0f;
  if (immediate || m_Duration <= 0) w->SetColor(m_Colors[static_cast<int>(state)]);
}

void Button::Start() { SetState(m_Enabled ? ButtonState::Normal : ButtonState::Disabled, true); }

void Button::Update() {
  Engine* e = Engine::TryCurrent();
  float dt = e ? e->UnscaledDeltaTime() : 0.0f;
  if (m_Held >= 0 && !m_LongClicked) {
    m_Held += dt;
    if (m_Enabled && m_Held >= m_LongClickSeconds && !onLongClick.Empty()) {
      m_LongClicked = true;
      onLongClick();
    }
  }
  if (m_Elapsed >= m_Duration) return;
  // Without an engine there is no frame time, so the fade ends in one step.
  m_Elapsed += e ? dt : m_Duration;
  if (Widget* w = TweenTarget())
    w->SetColor(Color::Lerp(m_From, m_Colors[static_cast<int>(m_State)], m_Duration > 0 ? m_Elapsed / m_Duration : 1));
}

void Button::OnPress(bool pressed) {
  if (pressed) {
    m_Held = 0;
    m_LongClicked = false;
  } else {
    // Only the timer is reset here: m_LongClicked must outlast the release so that OnClick can
    // swallow the click that follows.
    m_Held = -1;
  }
  if (!m_Enabled) return;
  SetState(pressed ? ButtonState::Pressed : (m_Hovered ? ButtonState::Hover : ButtonState::Normal), false);
}

void Button::OnHover(bool over) {
  m_Hovered = over;
  // While pressed only m_Hovered changes; the release reads it to choose between hover and normal.
  if (m_Enabled && m_State != ButtonState::Pressed) SetState(over ? ButtonState::Hover : ButtonState::Normal, false);
}

void Button::OnDragOut(GameObject*) {
  if (m_Enabled) SetState(ButtonState::Normal, false);
}

void Button::OnClick() {
  if (m_LongClicked) {
    m_LongClicked = false;
    return;
  }
  if (m_Enabled) onClick();
}

}  // namespace engine
