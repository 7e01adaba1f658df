#pragma once
// The picture of one weapon: its icon, an optional glow and new-item mark, a skill-behaviour group
// that fades in and, after a hold, out again by itself, and a bobbing position tween. The stage-
// enter popup's weapon cells and the character panel's skill buttons show one each.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Sprite;
class TweenAlpha;
class TweenPosition;
class Widget;
}  // namespace engine

class BFWeaponItemObject : public engine::Cloneable<BFWeaponItemObject> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Item/WeaponItemObject";
  static constexpr float SkillBehaviourHoldSeconds = 3.0f;

  // A picture of the weapon from the template, its icon from the weapon's item row; null without
  // the template.
  static BFWeaponItemObject* Create(uint32_t weaponUid);
  static void RegisterTemplate();

  // The item row's icon; an unknown weapon keeps the template's picture.
  void SetWeapon(uint32_t weaponUid);
  uint32_t WeaponUID() const { return m_WeaponUID; }

  void SetParent(engine::Transform* parent);
  void SetActive(bool active);
  void SetDepth(int32_t depth);
  void SetGrayScale(bool grey);
  void SetColor(engine::Color colour);
  // The glow and the new mark are optional: without them these do nothing.
  void SetActiveGlow(bool active);
  void SetGlowAlpha(float alpha);
  // The glow sprite keeps its own alpha.
  void SetGlowColor(engine::Color colour);
  void SetActiveIsNewIcon(bool active);
  void PlayHideNewTween();
  void SetActiveSkillBehaviourGroup(bool active);
  // Fades the group in (held SkillBehaviourHoldSeconds, then faded out) or out at once.
  void PlaySkillBehaviourAlpha(bool on);
  void PlayLoopPositionTween();
  // Plays the bobbing back to its start once.
  void PauseLoopPositionTween();
  void StopPositionTween();
  float SkillBehaviourHoldTime() const { return m_SkillBehaviourHold; }
  engine::Vector3 SkillStartWorldPos() const;

  engine::Ref<engine::GameObject> m_SkillStartPosTransform;
  engine::Ref<engine::Sprite> m_IconSprite;
  engine::Ref<engine::TweenPosition> m_twPosition;
  engine::Ref<engine::Widget> m_GlowWidget;
  engine::Ref<engine::Sprite> m_GlowSprite;
  engine::Ref<engine::Sprite> m_IsNewSprite;
  engine::Ref<engine::TweenAlpha> m_twNewSprite;
  engine::Ref<engine::GameObject> m_SkillBehaviourGroup;
  engine::Ref<engine::TweenAlpha> m_twSkillAlpha;

 protected:
  void Awake() override;
  void Update() override;
  VELMIRA_REFS(m_SkillStartPosTransform, m_IconSprite, m_twPosition, m_GlowWidget, m_GlowSprite, m_IsNewSprite,
               m_twNewSprite, m_SkillBehaviourGroup, m_twSkillAlpha);

 private:
  float m_SkillBehaviourHold = 0.0f;
  uint32_t m_WeaponUID = 0;
};
