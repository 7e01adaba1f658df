/*
 * Computes colours from tween progress and writes them to a target found on first use. The
 * gradient tween evaluates its sorted keys and sets a widget's whole colour, while the intensity
 * tween blends two numbers and replaces only a material's alpha. Reads and writes both run the
 * lookup first, so neither needs a setup call.
 */
#include "game/toolkit/colour_tweens.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/renderers/material_renderer.h"
#include "engine/ui/sprite.h"

void BFColorGradient::SetKeys(std::vector<std::pair<float, engine::Color>> keys) {
  // Evaluate relies on ascending positions. Stability keeps keys at the same position in the order
  // given, which makes a hard step: with A then B at 0.5 between outer keys, 0.5 itself reads A
  // and anything just above blends from B.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  m_Keys = std::move(keys);
}

engine::Color BFColorGradient::Evaluate(float position) const {
  if (m_Keys.empty()) return engine::Color::White();
  if (position <= m_Keys.front().first) return m_Keys.front().second;
  if (position >= m_Keys.back().first) return m_Keys.back().second;
  for (size_t i = 1; i < m_Keys.size(); ++i) {
    const auto& [t1, c1] = m_Keys[i];
    if (position > t1) continue;
    const auto& [t0, c0] = m_Keys[i - 1];
    const float span = t1 - t0;
    // With keys at 0.2 and 0.6, position 0.3 gives 0.1 / 0.4, a quarter of the way to the second
    // colour.
    return span <= 0.0f ? c1 : engine::Color::Lerp(c0, c1, (position - t0) / span);
  }
  return m_Keys.back().second;
}

// ---- gradient --------------------------------------------------------------------------------

void TweenColorGradient::LookUp() {
  if (m_LookedUp) return;
  m_LookedUp = true;
  engine::GameObject* object = GetGameObject();
  if (object == nullptr) return;
  // A renderer is a widget too; its colour carries the tint, as a widget's does.
  if (auto* widget = object->GetComponent<engine::Widget>()) {
    m_Widget = widget;
    return;
  }
  if (auto* widget = object->GetComponentInChildren<engine::Widget>(true)) m_Widget = widget;
}

engine::Color TweenColorGradient::Value() {
  LookUp();
  if (engine::Widget* widget = m_Widget.Get()) return widget->GetColor();
  return engine::Color(0, 0, 0, 1);
}

void TweenColorGradient::SetValue(engine::Color colour) {
  LookUp();
  if (engine::Widget* widget = m_Widget.Get()) widget->SetColor(colour);
}

void TweenColorGradient::Apply(float t, bool /*finished*/) { SetValue(gradient.Evaluate(t)); }

// ---- intensity -------------------------------------------------------------------------------

void TweenIntensity::LookUp() {
  if (m_LookedUp) return;
  m_LookedUp = true;
  engine::GameObject* object = GetGameObject();
  if (object == nullptr) return;
  // The order decides the target: a sprite here wins over a material renderer here, and children
  // are searched only for a sprite, which blocks writes.
  if (object->GetComponent<engine::Sprite>() != nullptr) {
    m_HasSprite = true;
    return;
  }
  if (auto* renderer = object->GetComponent<engine::MaterialRenderer>()) {
    m_MaterialOwner = renderer;
    return;
  }
  m_HasSprite = object->GetComponentInChildren<engine::Sprite>(true) != nullptr;
}

engine::Material* TweenIntensity::TargetMaterial() {
  auto* renderer = dynamic_cast<engine::MaterialRenderer*>(m_MaterialOwner.Get());
  return renderer != nullptr ? &renderer->Materials().Instance() : nullptr;
}

float TweenIntensity::Value() {
  LookUp();
  if (engine::Material* material = TargetMaterial()) return material->GetColor().a;
  return 0.0f;
}

void TweenIntensity::SetValue(float value) {
  LookUp();
  if (m_HasSprite) return;
  if (engine::Material* material = TargetMaterial()) {
    engine::Color c = material->GetColor();
    c.a = value;
    material->SetColor(c);
  }
}

void TweenIntensity::Apply(float t, bool /*finished*/) {
  // Progress outside 0..1 cannot push the alpha past either end: from 0.2 to 0.8, a t of 1.2 still
  // gives 0.8.
  const float f = std::clamp(t, 0.0f, 1.0f);
  SetValue(from + (to - from) * f);
}

TweenIntensity* TweenIntensity::Begin(engine::GameObject& object, float duration, float intensity) {
  TweenIntensity* tween = engine::Tweener::Begin<TweenIntensity>(object, duration, 0.0f);
  tween->to = std::max(intensity, 0.0f);
  // Starting from the current alpha avoids a jump when a tween is interrupted: released at 0.5 on
  // the way to 0.8, it runs from 0.5 down to 0.
  tween->from = tween->Value();
  if (duration <= 0.0f) {
    tween->Sample(1.0f, true);
    tween->SetEnabled(false);
  }
  return tween;
}
