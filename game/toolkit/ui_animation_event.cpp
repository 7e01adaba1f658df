/*
 * Routes animation clip events, matched by function name, to particle playback, stored callbacks
 * or hiding the object. Each receiver returns true for a name it handles and false for others. A
 * further component needs no event and destroys its object from Start.
 */
#include "game/toolkit/ui_animation_event.h"

#include "engine/motion/particle_system.h"
#include "game/core/object_util.h"

void BFUIAnimationEvent::SetEventHandler(std::function<void()> onEnd, std::function<void()> onMiddleEnd) {
  // Both handlers are replaced together, so passing an empty one removes the earlier handler.
  m_OnEnd = std::move(onEnd);
  m_OnMiddleEnd = std::move(onMiddleEnd);
}

bool BFUIAnimationEvent::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "OnPlayParticle") {
    OnPlayParticle();
  } else if (event.functionName == "OnEndAnimationEvent") {
    OnEndAnimationEvent();
  } else if (event.functionName == "OnMiddleEndAnimationEvent") {
    OnMiddleEndAnimationEvent();
  } else {
    return false;
  }
  return true;
}

void BFUIAnimationEvent::OnPlayParticle() {
  for (const auto& ref : m_ParticleSystemList)
    if (engine::ParticleSystem* system = ref.Get()) system->Play(true);
}

void BFUIAnimationEvent::OnEndAnimationEvent() {
  // Clips may fire this before a handler is set; the event still counts as handled.
  if (m_OnEnd) m_OnEnd();
}

void BFUIAnimationEvent::OnMiddleEndAnimationEvent() {
  if (m_OnMiddleEnd) m_OnMiddleEnd();
}

void BFUIAnimationEvent::OnDestroy() {
  // Dropping the callbacks releases whatever they captured, and a late event then calls nothing.
  m_OnEnd = nullptr;
  m_OnMiddleEnd = nullptr;
}

bool BFUIAnimationAutoHide::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName != "OnEndAnimationEvent") return false;
  OnEndAnimationEvent();
  return true;
}

// The object is deactivated, not destroyed, so it can be shown again.
void BFUIAnimationAutoHide::OnEndAnimationEvent() { BFObjectUtil::SetActive(GetGameObject(), false); }

bool BFUIAnimationEventAutoHide::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName != "OnEndAnimationEvent") return false;
  OnEndAnimationEvent();
  return true;
}

void BFUIAnimationEventAutoHide::OnEndAnimationEvent() { BFObjectUtil::SetActive(GetGameObject(), false); }

void BFAutoDestroy::Start() { BFObjectUtil::Destroy(GetGameObject()); }
