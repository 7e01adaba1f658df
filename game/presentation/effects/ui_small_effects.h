#pragma once
// Small components that effect templates carry beside the pooled effects: a show/hide player
// for a part of a template, the radial glow made from its own template, and a marker for the
// parts that follow the board's scale.
#include "engine/core/game_object.h"
#include "engine/motion/clip_binding.h"

#include <memory>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
}  // namespace engine

// Shows a target (and its sub-targets) with a show clip and hides it with a hide clip; the
// hide event says which clip's end hides the target. A template's clip may call "PlayShow" or
// "PlayHide" by an animation event.
class BFUIShowEffect : public engine::Cloneable<BFUIShowEffect>, public engine::AnimationEventReceiver {
 public:
  enum class ShowEffectHideEvent { HideEnd = 0, ShowEnd = 1 };

  // Template values.
  engine::Ref<engine::Animation> m_Animation;
  std::shared_ptr<const engine::AnimationClip> m_ShowClip;
  std::shared_ptr<const engine::AnimationClip> m_HideClip;
  engine::Ref<engine::GameObject> m_HideTarget;
  std::vector<engine::Ref<engine::GameObject>> m_SubHideTargetList;
  ShowEffectHideEvent m_HideEvent = ShowEffectHideEvent::HideEnd;

  void PlayShow();
  void PlayHide();
  void SetActiveImmediata(bool active);
  bool IsActive() const;
  bool IsStartHide() const { return m_IsHidePending; }
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void Awake() override;
  void OnEnable() override { m_IsHidePending = false; }
  void Update() override;

 private:
  // Adds the animation when the template has none and registers the clips it lacks.
  void Prepare();
  void ArmHide(float after);

  bool m_IsHidePending = false;
  float m_HideElapsed = 0.0f;
  float m_HideAfter = 0.0f;
  VELMIRA_REFS(m_Animation, m_HideTarget, m_SubHideTargetList);
};

// A glow of rays made from "Prefab/UI/Common/UIRadialEfffect" (the path is spelled so).
class BFUIRadialEffect : public engine::Cloneable<BFUIRadialEffect> {
 public:
  static constexpr const char* kTemplatePath = "Prefab/UI/Common/UIRadialEfffect";
  // None when the template cannot be loaded.
  static BFUIRadialEffect* Create();
  // Local position zero, rotation identity, scale one under the parent; nothing without one.
  void SetParent(engine::GameObject* parent);
};

// Marks the parts of a template that keep the board's scale; it has no behaviour.
class BFUIEffectScaleAdjust : public engine::Cloneable<BFUIEffectScaleAdjust> {};

// Registers the radial glow's template (idempotent).
void BFRegisterRadialEffectTemplate();
