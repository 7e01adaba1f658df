#pragma once
// The buttons of the character panel: a booster button per in-game item slot (count or free
// mark, a lock below the unlock level) and a skill button with its gauge, charged once the gauge
// is full. They only show and request; counts and charges belong to the players and slots.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class BFIconModule_Item;
class BFIconModule_Skill;
class BFSkillSlot;
class BFStagePlayState;

namespace engine {
class Animation;
class Button;
class Label;
class ParticleSystem;
class ProgressBar;
class Sprite;
class Transform;
}  // namespace engine

class BFUIItemObject : public engine::Cloneable<BFUIItemObject> {
 public:
  static constexpr uint32_t LockedToastTextId = 651010;

  // Finds the widgets by name and connects the tap (once).
  void Bind();
  bool Set(const std::string& ownerId, uint32_t itemId, uint32_t skillRefId, int32_t count, int32_t freeCount,
           bool activated);
  void SetCount(int32_t count, int32_t freeCount);
  void SetLock(bool locked);
  void SetActivated(bool activated);
  void OnClickItemIcon();
  bool IsLocked() const { return m_Locked; }
  uint32_t ItemID() const { return m_ItemID; }
  uint32_t SkilLRefID() const { return m_SkillRefID; }

  // The input phase's SelectItem; empty before the stage gives one.
  std::function<void(uint32_t itemId)> m_OnSelectItem;

  engine::Ref<engine::Sprite> m_LockSprite;
  engine::Ref<engine::GameObject> m_CountGroup;
  engine::Ref<engine::Label> m_ItemCountLabel;
  engine::Ref<engine::GameObject> m_FreeGroup;
  engine::Ref<engine::GameObject> m_CountShowGroup;
  engine::Ref<engine::GameObject> m_ActivateGroup;
  engine::Ref<engine::Sprite> m_ItemSprite;
  // The booster's picture, as its item row names it, and the icon module that shows it.
  engine::Ref<engine::Sprite> m_IconSprite;
  engine::Ref<BFIconModule_Item> m_IconModule;

 private:
  std::string m_OwnerId;
  uint32_t m_ItemID = 0;
  uint32_t m_SkillRefID = 0;
  bool m_Locked = false;
  bool m_Activated = false;
  bool m_Bound = false;
};

// One gauge of a skill button: what is collected of the skill's colour.
class BFUISkillObjectCollectInfo : public engine::Cloneable<BFUISkillObjectCollectInfo> {
 public:
  // "{shown} / {max}" with shown = min(max, current); the bar is full for a maximum of 0.
  void SetCountInfo(int32_t current, int32_t max);
  static std::string CountText(int32_t current, int32_t max);
  static float FillOf(int32_t current, int32_t max);

  engine::Ref<engine::Label> m_CountLabel;
  engine::Ref<engine::ProgressBar> m_Slider;

 protected:
  VELMIRA_REFS(m_CountLabel, m_Slider);
};

// The charged rule of a skill button.
struct BFSkillButtonCharge {
  bool IsSelectSkill = false;  // the slot is used by a tap (not passive or immediate)
  int32_t CollectColor = 0;    // BlockColor the gauge counts
  int32_t Current = 0;
  int32_t Max = 0;
  bool SkillsAllowed = false;
  // Select, a gauge colour 4..22, the gauge full and skills allowed by the stage.
  bool IsCharged() const {
    return IsSelectSkill && CollectColor >= 4 && CollectColor <= 22 && Current >= Max && SkillsAllowed;
  }
};

// A skill button of the character panel: the gauge of its slot and, once the charge is full
// (BFSkillButtonCharge), its charged look: the charged group with the select sprite shown in
// place of the plain one, and the picture of its weapon (greyed until charged). The charge effect plays faster and
// brighter as the gauge fills.
class BFUISkillObject : public engine::Cloneable<BFUISkillObject> {
 public:
  static constexpr const char* ActiveEffectState = "SkillIconActiveEffectanim";
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/UISkillObject";

  // A button from the template, named "UISkillObject_{index}", under the parent; nullptr without
  // the template.
  static BFUISkillObject* CreateForCollect(engine::Transform* parent, int32_t index);
  // Adds the code's parts to the template's tree and binds them.
  static void Behaviour(engine::GameObject& root);

  // The slot and the stage's play state (none: skills allowed) it shows; neither is owned.
  bool Set(const BFSkillSlot* slot, const BFStagePlayState* playState);
  void Clear();
  // Reads the slot's charge: gauge, charge effect and look.
  void SyncCurrCollectCount();
  // The charged group exactly when charged, the plain one otherwise.
  void UpdateActiveSkillUI();
  bool IsCharged() const;
  // Charged, and the charged group not shown yet.
  bool IsNeedActiveSkillDirect() const;
  bool IsActiveLookShown() const;
  // The charge as a share of its target, 0..1 (full for a target of 0).
  float ChargeShare() const;
  const BFSkillSlot* Slot() const { return m_Slot; }

  engine::Ref<engine::GameObject> m_ActiveSkillGroup;
  engine::Ref<engine::GameObject> m_NotActiveSkillGroup;
  engine::Ref<engine::Sprite> m_SelectSprite;
  engine::Ref<engine::Animation> m_SkillEffectAnimation;
  engine::Ref<engine::ParticleSystem> m_SkillEffectParticleSystem;
  engine::Ref<BFUISkillObjectCollectInfo> m_CollectInfo;
  engine::Ref<engine::Sprite> m_IconSprite;
  engine::Ref<BFIconModule_Skill> m_IconModule;

 protected:
  VELMIRA_REFS(m_ActiveSkillGroup, m_NotActiveSkillGroup, m_SelectSprite, m_SkillEffectAnimation,
               m_SkillEffectParticleSystem, m_CollectInfo, m_IconSprite, m_IconModule);

 private:
  BFSkillButtonCharge Charge() const;
  // The charge effect's speed and brightness follow the tuning's curves over the charge.
  void UpdateChargeEffect();
  void SetIcon();

  const BFSkillSlot* m_Slot = nullptr;
  const BFStagePlayState* m_PlayState = nullptr;
};
