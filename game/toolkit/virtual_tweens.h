#pragma once
// Tweens of values they only store: other code reads them (the block views add several virtual
// position and scale tweens into one movement). A finished tween keeps reading as its end value
// until it is reused.
#include "engine/motion/tweens.h"

// The colour is clamped to the two ends even when the curve overshoots.
class TweenVirtualColor final : public engine::ValueTween<engine::Color, TweenVirtualColor> {
 public:
  TweenVirtualColor() {
    m_From = engine::Color::White();
    m_To = engine::Color::White();
    m_Value = engine::Color::White();
  }
  engine::Color Read() const { return m_Value; }
  void Write(engine::Color) {}
  void SetValue(engine::Color value) { m_Value = value; }
  void SetStartToCurrentValue() { m_From = m_Value; }
  void SetEndToCurrentValue() { m_To = m_Value; }
  static engine::Color Mix(engine::Color a, engine::Color b, float t) { return engine::Color::Lerp(a, b, t); }
};

// Position and scale follow an overshooting curve past their ends.
class TweenVirtualPosition final : public engine::ValueTween<engine::Vector3, TweenVirtualPosition> {
 public:
  engine::Vector3 Read() const { return m_Value; }
  void Write(engine::Vector3) {}
  void SetValue(engine::Vector3 value) { m_Value = value; }
  void SetStartToCurrentValue() { m_From = m_Value; }
  void SetEndToCurrentValue() { m_To = m_Value; }
  static engine::Vector3 Mix(engine::Vector3 a, engine::Vector3 b, float t) { return a * (1.0f - t) + b * t; }
};

class TweenVirtualScale final : public engine::ValueTween<engine::Vector3, TweenVirtualScale> {
 public:
  engine::Vector3 Read() const { return m_Value; }
  void Write(engine::Vector3) {}
  void SetValue(engine::Vector3 value) { m_Value = value; }
  void SetStartToCurrentValue() { m_From = m_Value; }
  void SetEndToCurrentValue() { m_To = m_Value; }
  static engine::Vector3 Mix(engine::Vector3 a, engine::Vector3 b, float t) { return a * (1.0f - t) + b * t; }
};
