/*
 * Advances a playback factor between 0 and 1 and hands the shaped result to the derived tween.
 * Step uses up the delay, moves the factor by the rules of the style, and calls Sample, which
 * applies easing, then the curve, then Apply. Reaching the end disables the tween and runs its
 * callbacks. PlayTweeners starts a whole group and can wait for it in a routine.
 */
#include "engine/motion/tweener.h"

#include "engine/core/time.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

// Four parabolas that meet at 1, each dipping less than the one before. The first reaches 1 at x =
// 1/2.75, because n equals d squared; the later ones bottom out at 0.75, 0.9375 and 0.984375. At x
// = 1 the last gives 0.015625 + 0.984375 = 1.
float BounceOut(float x) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (x < 1.0f / d) return n * x * x;
  if (x < 2.0f / d) {
    x -= 1.5f / d;
    return n * x * x + 0.75f;
  }
  if (x < 2.5f / d) {
    x -= 2.25f / d;
    return n * x * x + 0.9375f;
  }
  x -= 2.625f / d;
  return n * x * x + 0.984375f;
}

// Negative and non-finite steps do not move a tween.
float SaneStep(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

float ApplyTweenMethod(TweenMethod method, float f) {
  f = Mathf::Clamp01(f);
  switch (method) {
    case TweenMethod::Linear:
      return f;
    case TweenMethod::EaseIn:
      return 1.0f - std::sin(kHalfPi * (1.0f - f));
    case TweenMethod::EaseOut:
      return std::sin(kHalfPi * f);
    case TweenMethod::EaseInOut:
      // The slope is zero at both ends and the midpoint stays at 0.5; f = 0.25 gives about 0.091.
      return f - std::sin(f * kTwoPi) / kTwoPi;
    case TweenMethod::BounceIn:
      return 1.0f - BounceOut(1.0f - f);
    case TweenMethod::BounceOut:
      return BounceOut(f);
  }
  return f;
}

void Tweener::SetDuration(float seconds) { m_Duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

void Tweener::SetDelay(float seconds) {
  m_Delay = SaneStep(seconds);
  m_DelayLeft = m_Delay;
}

void Tweener::SetOnFinished(FinishedCallback callback) {
  m_OnFinished.clear();
  if (callback) m_OnFinished.push_back(std::move(callback));
}

// The factor is left alone, so turning round at 0.4 runs back from 0.4 rather than jumping to an
// end.
void Tweener::Play(bool forward) {
  m_Forward = forward;
  SetEnabled(true);
}

void Tweener::ResetToBeginning() {
  m_Factor = m_Forward ? 0.0f : 1.0f;
  m_DelayLeft = m_Delay;
  Sample(m_Factor, false);
}

void Tweener::Sample(float factor, bool finished) {
  float eased = ApplyTweenMethod(m_Method, factor);
  Apply(m_Curve.Empty() ? eased : m_Curve.Evaluate(eased), finished);
}

void Tweener::Update() { Step(m_IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Tweener::Step(float seconds) {
  seconds = SaneStep(seconds);
  if (m_DelayLeft > 0.0f) {
    if (seconds < m_DelayLeft) {
      m_DelayLeft -= seconds;
      return;
    }
    // Time beyond the delay goes to the playback: with 0.2 s of delay left, a 0.3 s step moves the
    // tween by 0.1 s.
    seconds -= m_DelayLeft;
    m_DelayLeft = 0.0f;
  }

  bool finished = false;
  if (m_Duration <= 0.0f) {
    // Nothing to interpolate: the target value at once, whatever the style.
    m_Factor = m_Forward ? 1.0f : 0.0f;
    finished = true;
  } else {
    float amount = seconds / m_Duration;
    switch (m_Style) {
      case TweenStyle::Once:
        m_Factor = Mathf::Clamp01(m_Factor + (m_Forward ? amount : -amount));
        finished = m_Forward ? m_Factor >= 1.0f : m_Factor <= 0.0f;
        break;
      case TweenStyle::Loop: {
        float f = m_Factor + (m_Forward ? amount : -amount);
        // Works both ways: 1.2 wraps to 0.2 and -0.3 to 0.7. Exactly 1 is kept, so the end value
        // can be shown.
        if (f > 1.0f || f < 0.0f) f -= std::floor(f);
        m_Factor = f;
        break;
      }
      case TweenStyle::PingPong: {
        // Position on the unfolded 0 -> 1 -> 0 path of length 2, moved on and folded back.
        float unfolded = (m_Forward ? m_Factor : 2.0f - m_Factor) + amount;
        // Forward at 0.9 plus 0.3 gives 1.2, which folds to 0.8 in reverse. Reverse at 0.2 plus
        // 0.5 gives 2.3, which wraps to 0.3 going forward.
        float p = std::fmod(unfolded, 2.0f);
        m_Forward = p <= 1.0f;
        m_Factor = m_Forward ? p : 2.0f - p;
        break;
      }
    }
  }

  Sample(m_Factor, finished);
  if (!finished) return;
  // Must come before the callbacks: one that calls Play enables the tween again, and disabling
  // afterwards would undo that.
  SetEnabled(false);
  // A callback may add or clear callbacks; each runs on a copy so that stays safe.
  for (std::size_t i = 0; i < m_OnFinished.size(); ++i) {
    FinishedCallback callback = m_OnFinished[i];
    callback(*this);
  }
}

namespace {
Routine WaitForTweens(std::vector<Ref<Tweener>> tweens, std::function<void()> then) {
  // The list lives in the coroutine's frame, so the reference stays valid across the wait. A tween
  // that was disabled early or whose object is inactive counts as ended.
  co_await WaitUntil{[&tweens] {
    for (auto& t : tweens)
      if (t && t->IsPlaying()) return false;
    return true;
  }};
  co_await EndOfFrame{};
  then();
}
}  // namespace

RoutineHandle PlayTweeners(Component& host, GameObject& object, bool forward, std::function<void()> then, int group,
                           bool includeChildren) {
  std::vector<Tweener*> all =
      includeChildren ? object.GetComponentsInChildren<Tweener>(true) : object.GetComponents<Tweener>();
  std::vector<Ref<Tweener>> waited;
  for (Tweener* t : all) {
    if (t->Group() != group) continue;
    // Play must come first, because ResetToBeginning picks factor 0 or 1 from the direction it
    // sets.
    t->Play(forward);
    t->ResetToBeginning();
    if (t->Style() == TweenStyle::Once) waited.emplace_back(t);
  }
  if (!then) return {};
  return host.StartRoutine(WaitForTweens(std::move(waited), std::move(then)));
}

}  // namespace engine
