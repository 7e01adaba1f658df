/*
 * Applies a clip to live objects, with values and events handled apart. Bind resolves each curve
 * to an object and, for widget properties, a component; Sample pairs those results with the curves
 * by index, so it must be given the clip that was bound. WrapClipTime yields the clip time Sample
 * expects, while FireClipEvents works on unwrapped play time and passes due events through
 * Dispatch to the object's receivers. Warnings share one set of keys, so a problem met every frame
 * is logged once.
 */
#include "engine/motion/clip_binding.h"

#include "engine/core/log.h"
#include "engine/core/singleton_registry.h"
#include "engine/motion/tween_target.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

void AnimationEventHandlers::SetHandler(std::string_view functionName, Handler handler) {
  auto it = std::find_if(m_Handlers.begin(), m_Handlers.end(), [&](const auto& h) { return h.first == functionName; });
  if (!handler) {
    if (it != m_Handlers.end()) m_Handlers.erase(it);
    return;
  }
  if (it != m_Handlers.end())
    it->second = std::move(handler);
  else
    m_Handlers.emplace_back(std::string(functionName), std::move(handler));
}

bool AnimationEventHandlers::OnAnimationEvent(const AnimationEvent& event) {
  for (std::size_t i = 0; i < m_Handlers.size(); ++i) {
    if (m_Handlers[i].first != event.functionName) continue;
    Handler h = m_Handlers[i].second;  // the handler may replace itself
    h(event);
    // Names are unique, so the search ends here; going on would walk a list the handler may have
    // just changed.
    return true;
  }
  return false;
}

namespace detail {

namespace {

// An empty result marks a curve that needs no widget. The colour channels share one property
// because the target takes a whole Color.
std::optional<TweenProperty> TargetPropertyOf(ClipProperty p) {
  switch (p) {
    case ClipProperty::Alpha:
      return TweenProperty::Alpha;
    case ClipProperty::ColorR:
    case ClipProperty::ColorG:
    case ClipProperty::ColorB:
    case ClipProperty::ColorA:
      return TweenProperty::Color;
    case ClipProperty::Width:
      return TweenProperty::Width;
    case ClipProperty::Height:
      return TweenProperty::Height;
    case ClipProperty::Fill:
      return TweenProperty::Fill;
    default:
      return std::nullopt;
  }
}

// Going from 2 towards 10 at weight 0.25 gives 4. Full weight returns value itself, so a
// non-finite current value cannot spread.
float Blend(float current, float value, float weight) {
  return weight >= 1.0f ? value : current + (value - current) * weight;
}

void SetAxis(Vector3& v, int axis, float value, float weight) {
  float& c = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
  c = Blend(c, value, weight);
}

// Names already warned about (a clip's missing path or a handler nobody takes), per engine.
struct ClipWarnings {
  std::set<std::string> seen;
};
// True for a new key alone. The key leaves out the root's name, so the same clip failing on a
// second object stays silent.
bool FirstWarning(const std::string& key) {
  return SingletonRegistry::Get().Slot<ClipWarnings>().seen.insert(key).second;
}

}  // namespace

void ClipBinding::Bind(GameObject& root, const AnimationClip& clip) {
  m_Bound.resize(clip.Curves().size());
  for (std::size_t i = 0; i < clip.Curves().size(); ++i) {
    const ClipCurve& c = clip.Curves()[i];
    Bound& b = m_Bound[i];
    // A rebind keeps old entries through resize; without this reset, a curve that no longer
    // resolves would go on driving its old object.
    b = Bound{};
    GameObject* object = &root;
    if (!c.path.empty()) {
      Transform* t = root.GetTransform()->Find(c.path);
      object = t ? t->GetGameObject() : nullptr;
    }
    if (!object) {
      if (FirstWarning("path " + clip.Name() + "/" + c.path))
        LogWarning("clip '{}' animates '{}', which '{}' does not have", clip.Name(), c.path, root.Name());
      // The empty entry keeps its slot, so later curves keep their index; Sample skips it.
      continue;
    }
    b.object = Ref<GameObject>(object);
    if (auto property = TargetPropertyOf(c.property)) {
      for (std::size_t k = 0; k < object->ComponentCount(); ++k) {
        Component* comp = object->ComponentAt(k);
        auto* target = dynamic_cast<TweenTarget*>(comp);
        if (!comp->IsDestroyed() && target && target->HasTweenProperty(*property)) {
          b.target = target;
          // target is a raw pointer, so Sample tests this reference to its owner before using it.
          b.targetOwner = Ref<Component>(comp);
          break;
        }
      }
      if (!b.target && FirstWarning("target " + clip.Name() + "/" + c.path))
        LogWarning("clip '{}' animates a widget property of '{}', which has no widget", clip.Name(), object->Name());
    }
  }
}

// Each curve reads the property, changes one part and writes it back, so X and Y curves on one
// object combine. Repeated calls accumulate: at weight 0.5, a property at 0 with a curve value of
// 10 goes to 5, then 7.5.
void ClipBinding::Sample(const AnimationClip& clip, float time, float weight) const {
  const auto& curves = clip.Curves();
  std::size_t n = std::min(curves.size(), m_Bound.size());
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* object = m_Bound[i].object.Get();
    if (!object) continue;
    float v = curves[i].curve.Evaluate(time);
    Transform* t = object->GetTransform();
    switch (ClipProperty p = curves[i].property) {
      case ClipProperty::PositionX:
      case ClipProperty::PositionY:
      case ClipProperty::PositionZ: {
        Vector3 pos = t->LocalPosition();
        // The difference is the axis number, 1 for PositionY, so X, Y and Z must stay consecutive
        // in the enum. Scale and Euler curves need the same.
        SetAxis(pos, static_cast<int>(p) - static_cast<int>(ClipProperty::PositionX), v, weight);
        t->SetLocalPosition(pos);
        break;
      }
      case ClipProperty::ScaleX:
      case ClipProperty::ScaleY:
      case ClipProperty::ScaleZ: {
        Vector3 s = t->LocalScale();
        SetAxis(s, static_cast<int>(p) - static_cast<int>(ClipProperty::ScaleX), v, weight);
        t->SetLocalScale(s);
        break;
      }
      case ClipProperty::EulerX:
      case ClipProperty::EulerY:
      case ClipProperty::EulerZ: {
        Vector3 e = t->LocalEulerAngles();
        SetAxis(e, static_cast<int>(p) - static_cast<int>(ClipProperty::EulerX), v, weight);
        t->SetLocalEulerAngles(e);
        break;
      }
      case ClipProperty::Active: {
        bool on = v > 0.5f;
        // On and off cannot be mixed, so the clip has its say from half weight up.
        if (weight >= 0.5f && object->ActiveSelf() != on) object->SetActive(on);
        break;
      }
      default: {
        if (!m_Bound[i].targetOwner) break;
        TweenTarget* target = m_Bound[i].target;
        if (p == ClipProperty::Alpha || p == ClipProperty::Width || p == ClipProperty::Height ||
            p == ClipProperty::Fill) {
          TweenProperty tp = *TargetPropertyOf(p);
          target->SetTweenFloat(tp, Blend(target->GetTweenFloat(tp), v, weight));
        } else {
          Color c = target->GetTweenColor();
          float& ch = p == ClipProperty::ColorR   ? c.r
                      : p == ClipProperty::ColorG ? c.g
                      : p == ClipProperty::ColorB ? c.b
                                                  : c.a;
          ch = Blend(ch, v, weight);
          target->SetTweenColor(c);
        }
        break;
      }
    }
  }
}

float WrapClipTime(float time, float length, WrapMode wrap) {
  if (!(length > 0.0f)) return 0.0f;
  switch (wrap) {
    case WrapMode::Once:
    case WrapMode::ClampForever:
      return Mathf::Clamp(time, 0.0f, length);
    case WrapMode::Loop:
      return Mathf::Repeat(time, length);
    case WrapMode::PingPong:
      return Mathf::PingPong(time, length);
  }
  return 0.0f;
}

namespace {
constexpr int kMaxLoopsPerStep = 4;

bool Dispatch(GameObject& object, const AnimationClip& clip, const AnimationEvent& event) {
  bool handled = false;
  for (std::size_t i = 0; i < object.ComponentCount() && !object.IsDestroyed(); ++i) {
    Component* c = object.ComponentAt(i);
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) {
      try {
        // The call stands left of || so that an earlier taker does not short-circuit it.
        handled = r->OnAnimationEvent(event) || handled;
      } catch (const std::exception& e) {
        LogError("animation event '{}' of clip '{}' on '{}' threw: {}", event.functionName, clip.Name(), object.Name(),
                 e.what());
        // Counting a throw as handled avoids a second, misleading warning that nobody takes the
        // event.
        handled = true;
      }
    }
  }
  if (!handled && !object.IsDestroyed() && FirstWarning("event " + clip.Name() + "/" + event.functionName))
    LogWarning("clip '{}' on '{}': no handler takes the event '{}'", clip.Name(), object.Name(), event.functionName);
  return !object.IsDestroyed();
}
}  // namespace

bool FireClipEvents(GameObject& object, const AnimationClip& clip, WrapMode wrap, double from, double to,
                    bool includeFrom) {
  const auto& events = clip.Events();
  if (events.empty() || to < from) return true;
  // Leaving out the start lets successive steps share an end: with (1, 2] then (2, 3], an event at
  // 2 fires once. includeFrom lets a first step catch an event at its very start.
  auto inRange = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
  double length = clip.Length();
  bool repeats = (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && length > 0.0;
  if (!repeats) {
    for (const auto& e : events)
      if (inRange(e.time) && (length <= 0.0 || e.time <= length))
        if (!Dispatch(object, clip, e)) return false;
    return true;
  }
  // A ping-pong round goes forth and back: with length 2 the period is 4, and an event at 0.5 is
  // due at 0.5 and 3.5.
  double period = wrap == WrapMode::Loop ? length : 2.0 * length;
  double first = std::max(0.0, std::floor(from / period));
  // The cap drops the later rounds: with period 1, a step from 0 to 100 covers k = 0 to 3 and no
  // more.
  double last = std::min(std::floor(to / period), first + kMaxLoopsPerStep - 1);
  for (double k = first; k <= last; k += 1.0) {
    double base = k * period;
    for (const auto& e : events)
      if (e.time <= length && inRange(base + e.time))
        if (!Dispatch(object, clip, e)) return false;
    // The way back leaves out times 0 and length: they are the turning points, which forward
    // passes already cover, and would fire twice.
    if (wrap != WrapMode::PingPong) continue;
    // The way back passes the events in reverse order.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->time > 0.0f && it->time < length && inRange(base + 2.0 * length - it->time))
        if (!Dispatch(object, clip, *it)) return false;
  }
  return true;
}

}  // namespace detail
}  // namespace engine
