#pragma once
// What clip players share: a clip's curves bound to the objects they animate, sampled at a
// time with a blend weight, and the clip's events fired over a stretch of play time.
#include "engine/core/game_object.h"
#include "engine/motion/animation_clip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class TweenTarget;

// Components that take a clip's events: each event is offered to every receiver on the
// object playing the clip, by the event's function name ("OnEndAnimationEvent", ...). Return
// true when the name was yours.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

// A receiver for handlers set at run time by name.
class AnimationEventHandlers final : public Cloneable<AnimationEventHandlers>, public AnimationEventReceiver {
 public:
  using Handler = std::function<void(const AnimationEvent&)>;
  // An empty handler removes the name.
  void SetHandler(std::string_view functionName, Handler handler);
  bool OnAnimationEvent(const AnimationEvent& event) override;

 private:
  std::vector<std::pair<std::string, Handler>> m_Handlers;
};

namespace detail {

class ClipBinding {
 public:
  // Resolves every curve's path below `root`; a path that names nothing is warned about once
  // and skipped.
  void Bind(GameObject& root, const AnimationClip& clip);
  // Writes the clip's values at `time` (clip time, already wrapped); with weight < 1 each value
  // is blended from what the property holds now.
  void Sample(const AnimationClip& clip, float time, float weight) const;

 private:
  struct Bound {
    Ref<GameObject> object;
    TweenTarget* target = nullptr;  // for alpha, colour, size and fill; owned by a component
    Ref<Component> targetOwner;
  };
  std::vector<Bound> m_Bound;  // one per curve, in order
};

// The clip time (within [0, length]) for a play time under a wrap mode.
float WrapClipTime(float time, float length, WrapMode wrap);

// Fires the events whose play time falls in (from, to] (or [from, to] when includeFrom): a
// looping clip passes its events once per loop, a ping-pong clip twice per round (forth and
// back), a once or clamped clip only on its first pass. At most a few loops are fired in one
// call, so a huge step cannot stall a frame. Returns false when the object was destroyed by a
// handler (the caller stops).
bool FireClipEvents(GameObject& object, const AnimationClip& clip, WrapMode wrap, double from, double to,
                    bool includeFrom);

}  // namespace detail
}  // namespace engine
