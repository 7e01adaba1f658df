#pragma once
// The character panel under the board: a skill button per skill slot the player taps (passive
// skills have none), at most three booster buttons, locked for the own player below the unlock
// level, and the character's state, set at most once a frame. The board's flights aim at it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/stage/ingame_screen.h"

class BFCharacterModelObjectNew;
class BFStagePlayState;
class BFUIFollowObject;
class BFUIItemObject;
class BFUISkillObject;
class BFUISkillObjectCollectInfo;
class BFUIScaleAdjustInResolution;
class BFWeaponItemObject;
class IngameActor;
enum class IngamePlayerKind : int32_t;
namespace engine {
class Label;
}

class BFUIActorObject : public engine::Cloneable<BFUIActorObject>, public IIngameActorPanel {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/UIIngameActor_Mission";
  static constexpr const char* ItemTemplatePath = "Prefab/UI/Ingame/UIItemObject";
  static constexpr int32_t MaxItemButtons = 3;

  static void RegisterTemplates();

  // Sets the panel up for the stage from the actor's slots. The boosters are locked for the own
  // player while the best cleared level is below `unlockLevel`. While the play state does not
  // allow skills the skill buttons show no gauge and ask nothing; without one they are allowed.
  bool Initialize(const IngameActor* actor, int32_t bestClearedLevel, int32_t unlockLevel,
                  std::function<void(uint32_t itemId)> onSelectItem, const BFStagePlayState* playState = nullptr);
  // False when a state was already set in this frame; otherwise the model takes it (a
  // `CharacterState`), and using a skill lights the weapon.
  bool SetCharcaterState(int32_t state);
  int32_t CharacterState() const { return m_State; }
  // The buttons show what the actor's slots hold now: booster counts (after a use or a
  // purchase) and the skill gauges' charge.
  void SyncCounts();
  // The booster buttons' counts and activated looks from the slots.
  void UpdateItemButtonActiveAll();
  // What a tap on a charged skill button asks; empty, the tap does nothing.
  void SetOnSelectSkill(std::function<void()> onSelectSkill) { m_OnSelectSkill = std::move(onSelectSkill); }
  // What the weapon explanation button asks, with the first skill slot's weapon (the stage's
  // ShowWeaponInfo command); empty, the tap does nothing.
  void SetOnShowWeaponInfo(std::function<void(uint32_t weaponUid)> onShowWeaponInfo) {
    m_OnShowWeaponInfo = std::move(onShowWeaponInfo);
  }
  // The weapon explanation button: shown, and answering, once the player's best cleared level
  // is at least the skill start level minus 1, for an actor with a weapon skill.
  void OnClickSelectSkill();
  bool IsWeaponExplainShown() const;
  // A tap on the skill button of slot `index`: only a charged tapped skill asks, and only while
  // skills are allowed.
  void OnClickSkillIcon(int32_t index);
  engine::GameObject* GetSkillButton(int32_t index) const;
  BFUISkillObject* GetSkillObject(int32_t index) const;
  // Some shown skill button is charged without its charged look yet.
  bool IsNeedActiveSkillDirect() const;
  void UpdateActiveSkillUI();
  BFUIItemObject* GetItemButton(int32_t index) const;
  int32_t ShownItemButtonCount() const;
  int32_t ShownSkillButtonCount() const;
  BFCharacterModelObjectNew* CharacterModel() const { return m_Model.Get(); }
  // The character's scale follows the screen's height, in a smaller range for a board of fewer
  // than 10 lines (the board's window height), applied at once.
  void SetBoardLineCount(int32_t lines);
  BFUIScaleAdjustInResolution* CharacterScale() const { return m_CharacterScale.Get(); }
  // The picture of the first skill slot's weapon, in the character's hand: it sits under the
  // weapon follower, which keeps it on the model's weapon point as the arm moves.
  BFWeaponItemObject* Weapon() const { return m_Weapon.Get(); }
  BFUIFollowObject* WeaponFollower() const { return m_FollowObject.Get(); }
  uint32_t GetWeaponUID() const { return m_WeaponUID; }
  // The kind and player id of the actor shown; Me and empty before the first Initialize.
  IngamePlayerKind PlayerKind() const;
  std::string ActorUID() const;

  // The talk balloon over the character. The tween pops it in and fades it out; once it has
  // run for `TalkBalloonShowTime` seconds the balloon hides itself.
  static constexpr float TalkBalloonShowTime = 2.0f;
  static constexpr float TalkBalloonPopTime = 0.2f;
  static constexpr float TalkBalloonFadeTime = 0.4f;
  void SetActiveTalkBalloon(bool on);
  void SetTalkBalloonText(const std::string& text);
  void PlayTalkBalloonTween();
  bool IsTalkBalloonShown() const;
  engine::GameObject* TalkBalloon() const { return m_TalkBalloon.Get(); }

  // The remaining-moves warning: text 638210 with the moves left, in a balloon of its own with
  // the talk balloon's pop, fade and time.
  static constexpr uint32_t RemainTurnWarningTextId = 638210;
  void ShowRemainTurnBalloon(int32_t remaining);
  void SetActiveRemainTurnWarningBalloonGroup(bool on);
  bool IsRemainTurnBalloonShown() const;
  engine::GameObject* RemainTurnBalloon() const { return m_RemainTurnWarningBalloonGroup.Get(); }

  engine::Vector3 GetCenterSkillIconObjectWorldPos() const override;
  engine::Vector3 GetRandomItemIconObjectWorldPosBySKillRefUID(uint32_t skillRefUid) const override;
  engine::Vector3 GetRandomSkillIconWorldPosition() const override { return GetCenterSkillIconObjectWorldPos(); }
  engine::Vector3 GetCenterItemIconObjectWorldPosBySKillRefUID(uint32_t skillRefUid) const;
  // The skill button of the skill, the booster button of the item; zero when there is none.
  engine::Vector3 GetActiveSkillIconObjectWorldPos(uint32_t skillUid) const;
  engine::Vector3 GetItemIconObjectWorldPosByItemID(uint32_t itemId) const;

  engine::Ref<engine::GameObject> m_SkillGrid;
  engine::Ref<engine::GameObject> m_ItemGrid;
  // Where the character model stands.
  engine::Ref<engine::GameObject> m_ChIconSprite;
  // The character's group under it, scaled by the screen's height, and the model's stand in it.
  engine::Ref<BFUIScaleAdjustInResolution> m_CharacterScale;
  engine::Ref<engine::GameObject> m_ModelStand;
  engine::Ref<BFUIFollowObject> m_FollowObject;
  engine::Ref<engine::GameObject> m_TalkBalloon;
  engine::Ref<engine::Label> m_TalkBalloonLabel;
  engine::Ref<engine::GameObject> m_RemainTurnWarningBalloonGroup;
  engine::Ref<engine::Label> m_RemainTurnWarningBalloonLabel;
  engine::Ref<engine::GameObject> m_WeaponExplainIconGroup;

 protected:
  void Update() override;
  VELMIRA_REFS(m_SkillGrid, m_ItemGrid, m_ChIconSprite, m_CharacterScale, m_ModelStand, m_FollowObject, m_TalkBalloon,
               m_TalkBalloonLabel, m_RemainTurnWarningBalloonGroup, m_RemainTurnWarningBalloonLabel,
               m_WeaponExplainIconGroup);

 private:
  BFUIItemObject* FindItemBySkillRef(uint32_t skillRefUid) const;
  void ApplyTalkBalloonTween();
  void ApplyRemainTurnBalloonTween();
  void LoadCharacterModel();
  void SetWeapon(uint32_t weaponUid);
  bool SkillsAllowed() const;
  std::vector<engine::Ref<BFUIItemObject>> m_ItemButtons;
  std::vector<engine::Ref<engine::GameObject>> m_SkillButtons;
  // The stage's actor, owned by the stage's players; set by each Initialize.
  const IngameActor* m_Actor = nullptr;
  // The stage's play state, owned by the stage; set by each Initialize.
  const BFStagePlayState* m_PlayState = nullptr;
  bool WeaponExplainAllowed() const;
  std::function<void()> m_OnSelectSkill;
  std::function<void(uint32_t weaponUid)> m_OnShowWeaponInfo;
  int32_t m_BestClearedLevel = 0;
  bool m_WeaponExplainBound = false;
  engine::Ref<BFCharacterModelObjectNew> m_Model;
  engine::Ref<BFWeaponItemObject> m_Weapon;
  uint32_t m_WeaponUID = 0;
  int32_t m_State = -1;
  int32_t m_StateFrame = -1;
  // Seconds the balloon's tween has run; negative while no tween runs.
  float m_TalkElapsed = -1.0f;
  float m_RemainTurnElapsed = -1.0f;
};
