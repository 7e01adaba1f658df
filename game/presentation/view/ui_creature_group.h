#pragma once
// The small animated models of the creature gimmicks (ladybug, bee, firefly), made from their
// object templates for a block visual or a flight. A missing template gives no model, and the
// owner then shows no creature.
#include "engine/core/curve.h"
#include "engine/core/game_object.h"

#include <string>

namespace engine {
class TweenRotation;
}

class BFUICreatureGroup : public engine::Component {
 public:
  void SetParent(engine::Transform* parent);
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  void SetRotateZ(float angle) { GetTransform()->SetLocalEulerAngles({0, 0, angle}); }
  // Registers the templates of the three models (content/ui/board/creature_*.json) with the
  // running engine.
  static void RegisterTemplates();
  // The same, unless the engine has them already.
  static void EnsureTemplates();

 protected:
  void PlayFlyClip(const std::string& clip);
};

class BFUILadyBugGroup final : public engine::Cloneable<BFUILadyBugGroup, BFUICreatureGroup> {
 public:
  static constexpr const char* kTemplatePath = "Prefab/UI/Ingame/UIGimmickLadyBugGroup";
  static constexpr const char* kTemplateFile = "ui/board/creature_ladybug.json";
  static BFUILadyBugGroup* CreateInstance();
  // Plays the fly clip of the model's animation, sampled at once.
  void PlayFlyEffect();
  int32_t FlyPlays() const { return m_FlyPlays; }
  std::string m_FlyAnimationiName;

 private:
  int32_t m_FlyPlays = 0;
};

class BFUIBeeGroup final : public engine::Cloneable<BFUIBeeGroup, BFUICreatureGroup> {
 public:
  static constexpr const char* kTemplatePath = "Prefab/UI/Ingame/UIGimmickBeeGroup";
  static constexpr const char* kTemplateFile = "ui/board/creature_bee.json";
  static BFUIBeeGroup* CreateInstance();
  void PlayFlyEffect();
  int32_t FlyPlays() const { return m_FlyPlays; }
  std::string m_FlyAnimationiName;

 private:
  int32_t m_FlyPlays = 0;
};

class BFUIFireFlyGroup final : public engine::Cloneable<BFUIFireFlyGroup, BFUICreatureGroup> {
 public:
  static constexpr const char* kTemplatePath = "Prefab/UI/Ingame/UIGimmickFireFlyGroup";
  static constexpr const char* kTemplateFile = "ui/board/creature_firefly.json";
  static BFUIFireFlyGroup* CreateInstance();
  // A slow turn with a fresh random period of 20 to 30 s.
  void PlayFlyEffect();
  // One quick turn over the immediate duration along the immediate curve.
  void PlayFlyEffectImmediate();
  engine::TweenRotation* RotationTween() const { return m_twRot.Get(); }
  float m_ImmediateDuration = 1.0f;
  engine::AnimationCurve m_ImmediateRotateCurve = engine::AnimationCurve::Linear();

  VELMIRA_REFS(m_twRot);

 private:
  void Restart();
  engine::Ref<engine::TweenRotation> m_twRot;
  friend class BFUICreatureGroup;
};
