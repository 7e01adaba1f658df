/*
 * Connects the concrete tweens to what they drive. ValueTween calls Read to capture a start or end
 * value and Write with each mixed value; here these go to the transform or to a TweenTarget. The
 * property tweens look their target up through TweenTargetSlot on every read and write, so a
 * target that goes away is noticed. Without a target, a write does nothing and a read falls back
 * to the last applied value.
 */
#include "engine/motion/tweens.h"

#include "engine/core/log.h"

namespace engine {

// From and To are plain vectors with no record of their space, so choose the space before
// capturing them; switching later reinterprets the stored numbers.
Vector3 TweenPosition::Read() const {
  const Transform* t = GetTransform();
  return m_WorldSpace ? t->Position() : t->LocalPosition();
}
void TweenPosition::Write(Vector3 v) {
  Transform* t = GetTransform();
  if (m_WorldSpace)
    t->SetPosition(v);
  else
    t->SetLocalPosition(v);
}

Vector3 TweenScale::Read() const { return GetTransform()->LocalScale(); }
void TweenScale::Write(Vector3 v) { GetTransform()->SetLocalScale(v); }

Vector3 TweenRotation::Read() const { return GetTransform()->LocalEulerAngles(); }
void TweenRotation::Write(Vector3 v) { GetTransform()->SetLocalEulerAngles(v); }

namespace detail {

namespace {
const char* PropertyName(TweenProperty p) {
  switch (p) {
    case TweenProperty::Alpha:
      return "alpha";
    case TweenProperty::Color:
      return "colour";
    case TweenProperty::Width:
      return "width";
    case TweenProperty::Height:
      return "height";
    case TweenProperty::Fill:
      return "fill";
  }
  return "?";
}
}  // namespace

TweenTarget* TweenTargetSlot::Resolve(const Component& tween, TweenProperty property) {
  // The remembered component is asked again each time, since it may be gone or may no longer have
  // the property.
  if (Component* c = m_Component.Get()) {
    auto* target = dynamic_cast<TweenTarget*>(c);
    if (target && target->HasTweenProperty(property)) return target;
  }
  // A target chosen with Set is never replaced by a search, even when it cannot be used.
  if (m_Explicit) return nullptr;
  m_Component.Reset();
  GameObject* object = tween.GetGameObject();
  if (object) {
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
      Component* c = object->ComponentAt(i);
      if (c->IsDestroyed()) continue;
      auto* target = dynamic_cast<TweenTarget*>(c);
      if (target && target->HasTweenProperty(property)) {
        m_Component = Ref<Component>(c);
        return target;
      }
    }
  }
  // Resolve can run every frame, so the warning is given once, until Set arms it again.
  if (!m_Warned) {
    m_Warned = true;
    LogWarning("{} tween on '{}' has nothing to drive", PropertyName(property), tween.GetName());
  }
  return nullptr;
}

void TweenTargetSlot::Set(Component* component, TweenProperty property) {
  m_Component = Ref<Component>(component);
  // Passing null clears the explicit choice, and the next Resolve searches the tween's own object.
  m_Explicit = component != nullptr;
  m_Warned = false;
  auto* target = dynamic_cast<TweenTarget*>(component);
  // The component is kept despite the warning; Resolve returns null for it unless it comes to
  // support the property.
  if (component && !(target && target->HasTweenProperty(property)))
    LogWarning("'{}' cannot take a {} tween", component->GetName(), PropertyName(property));
}

}  // namespace detail

namespace {
float ReadFloat(TweenTarget* t, TweenProperty p, float fallback) { return t ? t->GetTweenFloat(p) : fallback; }
}  // namespace

float TweenAlpha::Read() { return ReadFloat(Target(), TweenProperty::Alpha, m_Value); }
void TweenAlpha::Write(float v) {
  if (TweenTarget* t = Target()) t->SetTweenFloat(TweenProperty::Alpha, v);
}

Color TweenColor::Read() {
  TweenTarget* t = Target();
  return t ? t->GetTweenColor() : m_Value;
}
void TweenColor::Write(Color v) {
  if (TweenTarget* t = Target()) t->SetTweenColor(v);
}

float TweenWidth::Read() { return ReadFloat(Target(), TweenProperty::Width, m_Value); }
// The value was already rounded by Mix: from 100 to 103 at 0.5 gives 101.5, which arrives here as
// a whole number.
void TweenWidth::Write(float v) {
  if (TweenTarget* t = Target()) t->SetTweenFloat(TweenProperty::Width, v);
}

float TweenHeight::Read() { return ReadFloat(Target(), TweenProperty::Height, m_Value); }
void TweenHeight::Write(float v) {
  if (TweenTarget* t = Target()) t->SetTweenFloat(TweenProperty::Height, v);
}

float TweenFill::Read() { return ReadFloat(Target(), TweenProperty::Fill, m_Value); }
// Mix has clamped the value to [0, 1], so a curve that overshoots cannot overfill the target.
void TweenFill::Write(float v) {
  if (TweenTarget* t = Target()) t->SetTweenFloat(TweenProperty::Fill, v);
}

}  // namespace engine
