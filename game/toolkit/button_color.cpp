/*
 * Ties the tween target's intensity to the button's state. Each event goes to the base button
 * first and then to one shared routine, which reads the resulting state and starts the tween.
 */
#include "game/toolkit/button_color.h"

#include "engine/ui/widget.h"
#include "game/toolkit/colour_tweens.h"

void BFUIButtonColor::OnPress(bool pressed) {
  Button::OnPress(pressed);
  FollowState();
}

void BFUIButtonColor::OnHover(bool over) {
  Button::OnHover(over);
  FollowState();
}

void BFUIButtonColor::OnDragOut(engine::GameObject* dragged) {
  Button::OnDragOut(dragged);
  FollowState();
}

void BFUIButtonColor::FollowState() {
  if (m_PressedIntensity == 0.0f || !IsEnabled()) return;
  engine::Widget* target = TweenTarget();
  if (!target) return;
  // Any state but Pressed, hover included, heads back to 0.
  const bool pressed = State() == engine::ButtonState::Pressed;
  TweenIntensity* tween =
      TweenIntensity::Begin(*target->GetGameObject(), Duration(), pressed ? m_PressedIntensity : 0.0f);
  if (Duration() <= 0.0f) {
    tween->SetValue(tween->to);
    tween->SetEnabled(false);
  }
}
