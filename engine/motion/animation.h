#pragma once
// Animation: named clips on an object, played one at a time or cross-faded, on scaled time
// (or unscaled, for menus shown while the game is paused). Events of the playing clips reach
// the AnimationEventReceivers on this object, once each time play passes them, even when one
// frame passes several.
#include "engine/motion/clip_binding.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationState {
 public:
  const std::string& Name() const { return m_Name; }
  const std::shared_ptr<const AnimationClip>& Clip() const { return m_Clip; }
  float Length() const { return m_Clip ? m_Clip->Length() : 0.0f; }
  // Play time in seconds (grows past the length for looping clips).
  float Time() const { return static_cast<float>(m_Time); }
  void SetTime(float seconds);
  float NormalizedTime() const;
  void SetNormalizedTime(float t) { SetTime(t * Length()); }
  // Negative speeds play backwards (without events).
  float Speed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = std::isfinite(speed) ? speed : 1.0f; }
  WrapMode Wrap() const { return m_Wrap; }
  void SetWrap(WrapMode wrap) { m_Wrap = wrap; }
  float Weight() const { return m_Weight; }
  bool Enabled() const { return m_Enabled; }

 private:
  friend class Animation;
  std::string m_Name;
  std::shared_ptr<const AnimationClip> m_Clip;
  detail::ClipBinding m_Binding;
  bool m_Bound = false;
  double m_Time = 0.0;
  float m_Speed = 1.0f;
  WrapMode m_Wrap = WrapMode::Once;
  float m_Weight = 1.0f;
  bool m_Enabled = false;
  bool m_FireFromStart = false;  // events at the start time are due on the next step
  float m_FadeTarget = 1.0f;     // weight this state is fading toward
  float m_FadeSpeed = 0.0f;      // weight per second; 0: no fade
  unsigned m_Generation = 0;     // moved on by every play, stop or seek, so a step notices one made by a handler
};

class Animation final : public Cloneable<Animation> {
 public:
  Animation() = default;
  Animation(const Animation& other);

  // Adds a clip under its own name or the one given; a name already present is replaced.
  AnimationState* AddClip(std::shared_ptr<const AnimationClip> clip, std::string_view name = {});
  // Loads a clip file by resource path (see LoadAnimationClip); nullptr when it cannot.
  AnimationState* AddClip(std::string_view path, std::string_view name);
  void RemoveClip(std::string_view name);
  std::size_t ClipCount() const { return m_States.size(); }
  AnimationState* GetState(std::string_view name) const;
  AnimationState* operator[](std::string_view name) const { return GetState(name); }
  // The clip's length in seconds; 0 for an unknown name.
  float GetClipLength(std::string_view name) const;

  // The clip Play() plays; when play-automatically is on (the default) it starts by itself.
  const std::string& DefaultClip() const { return m_DefaultClip; }
  void SetDefaultClip(std::string_view name) { m_DefaultClip = std::string(name); }
  bool PlayAutomatically() const { return m_PlayAutomatically; }
  void SetPlayAutomatically(bool on) { m_PlayAutomatically = on; }
  bool IgnoreTimeScale() const { return m_IgnoreTimeScale; }
  void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

  // Plays the clip alone at full weight and stops the others. A clip already playing goes on
  // from where it is unless `restart`; otherwise it starts at 0. False for an unknown name.
  bool Play();
  bool Play(std::string_view name, bool restart = false);
  // Same, at a speed (1 normal; 100 runs a one-second clip in a hundredth of a second).
  bool Play(std::string_view name, float speed, bool restart);
  // Fades this clip in and the others out over `fadeSeconds`; it starts from 0 unless it was
  // playing already.
  bool CrossFade(std::string_view name, float fadeSeconds = 0.3f);
  // Stops every clip (or one) and rewinds it; the pose stays as last sampled.
  void Stop();
  void Stop(std::string_view name);
  void Rewind(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Applies the playing clips at their current time now, without waiting for the frame.
  void Sample();

  // Moves play on by `seconds`, fires the events passed and applies the pose; what Update
  // does each frame.
  void Step(float seconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  AnimationState* Find(std::string_view name) const;
  void Bind(AnimationState& s);
  void SampleAll();
  void StopState(AnimationState& s);

  std::vector<std::unique_ptr<AnimationState>> m_States;
  std::string m_DefaultClip;
  bool m_PlayAutomatically = true;
  bool m_IgnoreTimeScale = false;
  bool m_Stepping = false;
  std::vector<AnimationState*> m_Ended;  // reused each step
};

}  // namespace engine
