/*
 * Keeps one AnimationState per clip name and drives them from Step: fades move first, then play
 * times with their events, then the pose is sampled, and clips that ended are stopped last. Play,
 * CrossFade and the stop calls only change state fields; the pose follows at the next Step or
 * Sample. Event handlers may call back in the middle of a step, so m_Generation tells Step that a
 * state was changed under it, and m_Stepping blocks removal.
 */
#include "engine/motion/animation.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void AnimationState::SetTime(float seconds) {
  m_Time = std::isfinite(seconds) ? seconds : 0.0;
  ++m_Generation;
}

// Not wrapped: a looping 2 s clip at 5 s gives 2.5. An empty clip gives 0 instead of dividing by
// zero.
float AnimationState::NormalizedTime() const {
  float length = Length();
  return length > 0.0f ? static_cast<float>(m_Time / length) : 0.0f;
}

// States are copied field by field because the binding belongs to the source's objects; m_Ended
// stays empty, as its pointers lead into the source's states. A field added to AnimationState has
// to be added here too.
Animation::Animation(const Animation& other)
    : Cloneable<Animation>(other),
      m_DefaultClip(other.m_DefaultClip),
      m_PlayAutomatically(other.m_PlayAutomatically),
      m_IgnoreTimeScale(other.m_IgnoreTimeScale) {
  for (const auto& s : other.m_States) {
    auto copy = std::make_unique<AnimationState>();
    copy->m_Name = s->m_Name;
    copy->m_Clip = s->m_Clip;
    copy->m_Time = s->m_Time;
    copy->m_Speed = s->m_Speed;
    copy->m_Wrap = s->m_Wrap;
    copy->m_Weight = s->m_Weight;
    copy->m_Enabled = s->m_Enabled;
    copy->m_FireFromStart = s->m_FireFromStart;
    copy->m_FadeTarget = s->m_FadeTarget;
    copy->m_FadeSpeed = s->m_FadeSpeed;
    m_States.push_back(std::move(copy));  // bound again to the copy's own objects on use
  }
}

AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& s : m_States)
    if (s->m_Name == name) return s.get();
  return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) const { return Find(name); }

AnimationState* Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string_view name) {
  if (!clip) {
    LogError("Animation on '{}': no clip to add", GetName());
    return nullptr;
  }
  std::string key(name.empty() ? std::string_view(clip->Name()) : name);
  AnimationState* s = Find(key);
  if (!s) {
    m_States.push_back(std::make_unique<AnimationState>());
    s = m_States.back().get();
    s->m_Name = key;
  }
  // Replacing a clip keeps the state object, so pointers held by callers stay valid, and its time,
  // speed and enabled flag carry on. The wrap mode is taken from the new clip, and the binding is
  // made again on next use.
  s->m_Clip = std::move(clip);
  s->m_Wrap = s->m_Clip->Wrap();
  s->m_Bound = false;
  ++s->m_Generation;
  if (m_DefaultClip.empty()) m_DefaultClip = key;
  return s;
}

AnimationState* Animation::AddClip(std::string_view path, std::string_view name) {
  auto clip = LoadAnimationClip(path);
  return clip ? AddClip(std::move(clip), name) : nullptr;
}

void Animation::RemoveClip(std::string_view name) {
  // Step holds references to states, and m_Ended holds raw pointers, so erasing one while handlers
  // run would leave them dangling.
  if (m_Stepping) {
    LogError("Animation on '{}': clip '{}' cannot be removed from its own event", GetName(), name);
    return;
  }
  std::erase_if(m_States, [&](const auto& s) { return s->m_Name == name; });
}

float Animation::GetClipLength(std::string_view name) const {
  AnimationState* s = Find(name);
  return s ? s->Length() : 0.0f;
}

void Animation::Bind(AnimationState& s) {
  // Without an object the state stays unbound and is tried again at the next use.
  if (s.m_Bound || !GetGameObject()) return;
  s.m_Binding.Bind(*GetGameObject(), *s.m_Clip);
  s.m_Bound = true;
}

// Weight and fade target go back to 1, so a clip that was faded out does not start its next play
// invisible or still fading. Speed and wrap mode are kept.
void Animation::StopState(AnimationState& s) {
  s.m_Enabled = false;
  s.m_Time = 0.0;
  s.m_Weight = 1.0f;
  s.m_FadeTarget = 1.0f;
  s.m_FadeSpeed = 0.0f;
  s.m_FireFromStart = false;
  ++s.m_Generation;
}

bool Animation::Play() {
  if (m_DefaultClip.empty()) return false;
  return Play(m_DefaultClip);
}

bool Animation::Play(std::string_view name, bool restart) {
  AnimationState* s = Find(name);
  if (!s) {
    LogWarning("Animation on '{}' has no clip '{}'", GetName(), name);
    return false;
  }
  for (auto& other : m_States)
    if (other.get() != s && other->m_Enabled) StopState(*other);
  if (!s->m_Enabled || restart) {
    s->m_Time = 0.0;
    s->m_FireFromStart = true;
  }
  s->m_Enabled = true;
  // Also cancels a cross-fade in progress, even when the clip keeps its current time.
  s->m_Weight = 1.0f;
  s->m_FadeTarget = 1.0f;
  s->m_FadeSpeed = 0.0f;
  ++s->m_Generation;
  Bind(*s);
  return true;
}

bool Animation::Play(std::string_view name, float speed, bool restart) {
  if (!Play(name, restart)) return false;
  // The speed stays on the state for later plays, since neither Play nor StopState resets it.
  Find(name)->SetSpeed(speed);
  return true;
}

bool Animation::CrossFade(std::string_view name, float fadeSeconds) {
  // Written as a negation so that NaN, like zero or a negative time, plays at once.
  if (!(fadeSeconds > 0.0f)) return Play(name);
  AnimationState* s = Find(name);
  if (!s) {
    LogWarning("Animation on '{}' has no clip '{}'", GetName(), name);
    return false;
  }
  // Weight per second: 0.5 s gives 2. A state already partly faded gets there sooner, as the rate
  // assumes a full 0 to 1 run.
  float rate = 1.0f / fadeSeconds;
  for (auto& other : m_States) {
    if (other.get() == s || !other->m_Enabled) continue;
    other->m_FadeTarget = 0.0f;
    other->m_FadeSpeed = rate;
  }
  // A clip already playing keeps its time and weight and only climbs from there.
  if (!s->m_Enabled) {
    s->m_Time = 0.0;
    s->m_FireFromStart = true;
    s->m_Weight = 0.0f;
    s->m_Enabled = true;
  }
  s->m_FadeTarget = 1.0f;
  s->m_FadeSpeed = rate;
  ++s->m_Generation;
  Bind(*s);
  return true;
}

void Animation::Stop() {
  for (auto& s : m_States) StopState(*s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = Find(name)) StopState(*s);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = Find(name)) {
    s->m_Time = 0.0;
    s->m_FireFromStart = true;
    ++s->m_Generation;
  }
}

bool Animation::IsPlaying() const {
  return std::any_of(m_States.begin(), m_States.end(), [](const auto& s) { return s->m_Enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
  AnimationState* s = Find(name);
  return s && s->m_Enabled;
}

void Animation::Sample() { SampleAll(); }

void Animation::SampleAll() {
  // States fading out first, at full weight; the others blend over what they left.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& s : m_States) {
      // Pass 0 takes only states whose fade target is 0, pass 1 only the rest.
      if (!s->m_Enabled || (pass == 0) != (s->m_FadeTarget == 0.0f)) continue;
      Bind(*s);
      float t = detail::WrapClipTime(static_cast<float>(s->m_Time), s->Length(), s->m_Wrap);
      // A fading-out state's own weight is not used for the pose; it only decides when Step stops
      // it.
      s->m_Binding.Sample(*s->m_Clip, t, pass == 0 ? 1.0f : s->m_Weight);
    }
}

void Animation::Start() {
  // Find comes first so that a missing default clip does not log a warning, and a clip started
  // before Start is left alone.
  if (m_PlayAutomatically && !IsPlaying() && Find(m_DefaultClip)) Play();
}

void Animation::Update() { Step(m_IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animation::Step(float seconds) {
  // A bad or negative time counts as 0, so the pose is still applied.
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  GameObject* object = GetGameObject();
  if (!object) return;
  m_Stepping = true;
  m_Ended.clear();
  for (auto& s : m_States) {
    if (!s->m_Enabled || s->m_FadeSpeed <= 0.0f) continue;
    float step = s->m_FadeSpeed * seconds;
    // The min and max land exactly on the target, which makes the equality test below reliable:
    // 0.9 + 2 * 0.1 is cut to 1.
    s->m_Weight = s->m_FadeTarget > s->m_Weight ? std::min(s->m_FadeTarget, s->m_Weight + step)
                                                : std::max(s->m_FadeTarget, s->m_Weight - step);
    if (s->m_Weight != s->m_FadeTarget) continue;
    s->m_FadeSpeed = 0.0f;
    if (s->m_FadeTarget == 0.0f) StopState(*s);
  }

  // Goes by index because a handler may add a clip and reallocate the vector; the states
  // themselves live on the heap and do not move.
  for (std::size_t i = 0; i < m_States.size(); ++i) {
    AnimationState& s = *m_States[i];
    if (!s.m_Enabled) continue;
    std::shared_ptr<const AnimationClip> clip = s.m_Clip;  // a handler may replace it
    double from = s.m_Time;
    s.m_Time += static_cast<double>(seconds) * s.m_Speed;
    bool includeFrom = s.m_FireFromStart;
    // Cleared before the events fire, so a handler that restarts the clip can set it again for the
    // next step.
    s.m_FireFromStart = false;
    unsigned generation = s.m_Generation;
    if (s.m_Speed > 0.0f || includeFrom) {
      if (!detail::FireClipEvents(*object, *clip, s.m_Wrap, from, s.m_Time, includeFrom) || IsDestroyed()) {
        // Must be cleared on this early exit too, or RemoveClip would refuse from then on.
        m_Stepping = false;
        return;
      }
    }
    if (s.m_Generation != generation || !s.m_Enabled) continue;  // a handler played, stopped or moved it
    double length = clip->Length();
    bool once = s.m_Wrap == WrapMode::Once;
    if (once && s.m_Speed >= 0.0f && s.m_Time >= length) {
      // Held at the end so the last pose is sampled: 0.98 + 0.05 in a 1 s clip becomes 1, not
      // 1.03.
      s.m_Time = length;
      m_Ended.push_back(&s);
    } else if (once && s.m_Speed < 0.0f && s.m_Time <= 0.0) {
      s.m_Time = 0.0;
      m_Ended.push_back(&s);
    } else if (s.m_Wrap == WrapMode::ClampForever) {
      // The state stays enabled, so it holds its end pose and IsPlaying stays true until it is
      // stopped.
      s.m_Time = std::clamp(s.m_Time, 0.0, length);
    }
  }
  SampleAll();
  // Has to follow SampleAll: StopState disables the state and rewinds it to 0, so the final pose
  // would be lost.
  for (AnimationState* s : m_Ended) StopState(*s);
  m_Stepping = false;
}

}  // namespace engine
