#pragma once
// Plays every tween on one object at once: forward to show, in reverse to hide and then call
// back. The wait for a hide uses the longest duration ever played, so shortening the tweens
// later never cuts a hide short. The popup base builds on it, so every popup's show and hide
// tweens go through it.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/motion/tweener.h"

class BFAutoPlayTween : public engine::Cloneable<BFAutoPlayTween> {
 public:
  engine::Ref<engine::GameObject> m_TweenTargetObject;

  // False when the target has no tweens.
  bool PlayForward();
  // False (and no callback) when the target has no tweens; otherwise the callback runs after
  // the longest duration in scaled time and the end of that frame, unless this object is
  // deactivated or destroyed first.
  bool PlayReverseThen(std::function<void()> then);
  // Drops the callback of a hide still waiting.
  void StopReverseWait();
  // Changes only tweens already looked up by a play.
  void SetDuration(float seconds);
  bool IsPlaying() const;
  float LongestDuration() const { return m_LongestDuration; }

 protected:
  VELMIRA_REFS(m_TweenTargetObject);

 private:
  bool Play(bool forward);

  bool m_Collected = false;
  std::vector<engine::Ref<engine::Tweener>> m_Tweens;
  float m_LongestDuration = 0.0f;
  engine::RoutineHandle m_ReverseWait;
};
