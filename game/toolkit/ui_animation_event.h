#pragma once
// Receivers of the events animation clips call by name, and components that hide or destroy
// their object when a clip (or their first frame) says so.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/motion/clip_binding.h"

namespace engine {
class ParticleSystem;
}

// "OnPlayParticle" plays every listed particle system with its children; "OnEndAnimationEvent"
// and "OnMiddleEndAnimationEvent" call the callbacks given by SetEventHandler.
class BFUIAnimationEvent : public engine::Cloneable<BFUIAnimationEvent>, public engine::AnimationEventReceiver {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleSystemList;

  void SetEventHandler(std::function<void()> onEnd, std::function<void()> onMiddleEnd);
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;

  void OnPlayParticle();
  void OnEndAnimationEvent();
  void OnMiddleEndAnimationEvent();

 protected:
  void OnDestroy() override;
  VELMIRA_REFS(m_ParticleSystemList);

 private:
  std::function<void()> m_OnEnd;
  std::function<void()> m_OnMiddleEnd;
};

// "OnEndAnimationEvent" deactivates the object.
class BFUIAnimationAutoHide : public engine::Cloneable<BFUIAnimationAutoHide>, public engine::AnimationEventReceiver {
 public:
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;
  void OnEndAnimationEvent();
};

class BFUIAnimationEventAutoHide : public engine::Cloneable<BFUIAnimationEventAutoHide>,
                                   public engine::AnimationEventReceiver {
 public:
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;
  void OnEndAnimationEvent();
};

// Destroys its object when it starts, in the first frame after it was made.
class BFAutoDestroy : public engine::Cloneable<BFAutoDestroy> {
 protected:
  void Start() override;
};
