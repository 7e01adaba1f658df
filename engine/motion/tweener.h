#pragma once
// Tweens: components that move one value from `from` to `to` over a duration, after a delay,
// shaped by an easing method and a keyed curve.
//
// Enabled means running: PlayForward/PlayReverse enable the tween, and a tween of style Once
// disables itself when it reaches its end (after its finished callbacks ran). Each frame the
// tween advances by the scaled delta, or the unscaled one when it ignores the time scale.
// The factor runs 0 -> 1 forward and 1 -> 0 in reverse; Loop wraps it, PingPong turns it.
// A duration of 0 jumps to the end at the first step.
#include "engine/core/curve.h"
#include "engine/core/game_object.h"

#include <functional>
#include <vector>

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };

// Easing applied to the factor before the curve.
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

enum class TweenDirection { Reverse = -1, Toggle = 0, Forward = 1 };

// The eased factor for a method, for factor in [0, 1].
float ApplyTweenMethod(TweenMethod method, float factor);

class Tweener : public Component {
 public:
  Tweener() = default;

  float Duration() const { return m_Duration; }
  void SetDuration(float seconds);
  float Delay() const { return m_Delay; }
  void SetDelay(float seconds);
  TweenStyle Style() const { return m_Style; }
  void SetStyle(TweenStyle style) { m_Style = style; }
  TweenMethod Method() const { return m_Method; }
  void SetMethod(TweenMethod method) { m_Method = method; }
  // Maps the eased factor to the interpolation amount; the default is the 0..1 identity. A curve
  // that overshoots (values past 1) overshoots the target.
  const AnimationCurve& Curve() const { return m_Curve; }
  void SetCurve(AnimationCurve curve) { m_Curve = std::move(curve); }
  bool IgnoreTimeScale() const { return m_IgnoreTimeScale; }
  void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }
  // Tweens sharing a group are played together by PlayTweeners.
  int Group() const { return m_Group; }
  void SetGroup(int group) { m_Group = group; }

  // Position in [0, 1] of the playback (before easing).
  float Factor() const { return m_Factor; }
  TweenDirection Direction() const { return m_Forward ? TweenDirection::Forward : TweenDirection::Reverse; }
  bool IsPlaying() const { return IsActiveAndEnabled(); }

  // Starts from the current factor toward the end of the chosen direction (enabling the tween);
  // the delay runs first.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Toggle() { Play(!m_Forward); }
  // Back to the start of the current direction (factor 0 forward, 1 in reverse), applied at
  // once, with the delay armed again. Does not enable the tween.
  void ResetToBeginning();
  // Applies the value at a factor without moving the playback; `finished` tells Apply that this
  // is the final value.
  void Sample(float factor, bool finished);

  // Advances the playback by `seconds` of tween time and applies the value; what Update does
  // each frame. Calls the finished callbacks and disables a Once tween when it reaches its end.
  void Step(float seconds);

  // Called each time a Once tween reaches its end, in the order added. A callback may play
  // the tween again; the tween then stays enabled.
  using FinishedCallback = std::function<void(Tweener&)>;
  void AddOnFinished(FinishedCallback callback) { m_OnFinished.push_back(std::move(callback)); }
  void SetOnFinished(FinishedCallback callback);
  void ClearOnFinished() { m_OnFinished.clear(); }

  // Starts (or restarts) a tween of type T on `object`, from its current value to what the
  // caller sets after this call: Begin<TweenPosition>(obj, 0.3f)->SetTo(target).
  template <typename T>
  static T* Begin(GameObject& object, float duration, float delay = 0.0f) {
    T* tween = object.GetComponent<T>();
    if (!tween) tween = object.AddComponent<T>();
    tween->SetStyle(TweenStyle::Once);
    tween->SetDuration(duration);
    tween->SetDelay(delay);
    tween->SetFromCurrent();
    tween->SetToCurrent();
    tween->m_Factor = 0.0f;
    tween->m_Forward = true;
    tween->m_DelayLeft = tween->m_Delay;
    tween->SetEnabled(true);
    return tween;
  }

  // The value's start and end taken from the target as it is now.
  virtual void SetFromCurrent() = 0;
  virtual void SetToCurrent() = 0;

 protected:
  void Update() override;
  // Writes the value for an interpolation amount t (0 = from, 1 = to; may leave [0, 1]).
  virtual void Apply(float t, bool finished) = 0;

 private:
  float m_Duration = 1.0f;
  float m_Delay = 0.0f;
  TweenStyle m_Style = TweenStyle::Once;
  TweenMethod m_Method = TweenMethod::Linear;
  AnimationCurve m_Curve = AnimationCurve::Linear();
  bool m_IgnoreTimeScale = false;
  int m_Group = 0;

  float m_Factor = 0.0f;
  float m_DelayLeft = 0.0f;
  bool m_Forward = true;
  std::vector<FinishedCallback> m_OnFinished;
};

// Plays every tween on `object` (and below it, when includeChildren) in the group, in the
// direction asked, from their start; then, once every tween of style Once among them has
// ended, waits for the end of that frame and calls `then`. Loop and PingPong tweens play but
// are not waited for. The wait runs as a routine on `host` and ends with it. Returns the
// routine (empty when `then` is empty or the host cannot run routines).
RoutineHandle PlayTweeners(Component& host, GameObject& object, bool forward, std::function<void()> then = {},
                           int group = 0, bool includeChildren = false);

}  // namespace engine
