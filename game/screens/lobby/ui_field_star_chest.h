#pragma once
// The Home tab's star chest: how far the current chest is filled (a gauge and a "{0}/{1}" count),
// the reward it holds, whether one can be collected, and a bounce and count-up as the stars of
// a cleared stage arrive. It grants nothing: its buttons switch the lobby to the Star tab.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/screens/lobby/star_chest_info.h"

namespace engine {
class Animator;
class Label;
class ParticleSystem;
class ProgressBar;
class Sprite;
class TweenAlpha;
class TweenScale;
class Widget;
}  // namespace engine
class BFStarChestModule;
class BFUISound;
class BFUIStageChartSlider;

class BFUIFieldStarChest : public engine::Cloneable<BFUIFieldStarChest> {
 public:
  // Binds the widget built under `object` from its file (part of the Home screen's template).
  static BFUIFieldStarChest* Bind(engine::GameObject& object, std::string_view file);
  // Registers "StarChest", the widget with its reward icons' measures, for its file's root.
  static void RegisterComponent();
  // The width of an icon fitted to `fitHeight`, keeping its aspect (halves round to even).
  static int FittedIconWidth(int width, int height, int fitHeight);

  // From the file: the height a reward's picture is fitted to, and the holder's scale for a
  // weapon's picture (drawn as it is, with its shadow) and for the others.
  int m_IconHeight = 0;
  float m_WeaponIconScale = 1.0f;
  float m_IconScale = 1.0f;

  bool Initialize(std::function<void()> callback);
  void Release();
  void SetActive(bool active);
  void UpdateUI();
  void SetStarChestStarCount(int32_t stars);
  void PlayStarCountLabelAnim();
  void PlayScaleTween();
  void PlayStarIncSound();
  engine::Vector3 GetStarIconWorldPos() const;
  void ShowParticle();
  void HideParticle();

  void OnClickReward();
  void OnClickInfo();

  // What it shows, as the last count set it.
  const BFStarChestInfo& Shown() const { return m_Info; }
  uint32_t ShownRewardId() const { return m_RewardId; }
  // The count animation's state last asked for.
  const std::string& LastCountAnimState() const { return m_LastCountAnimState; }

  engine::Ref<engine::TweenScale> m_ScaleTween;
  engine::Ref<engine::GameObject> m_NormalRewardGroup;
  engine::Ref<engine::Sprite> m_RewardIconSprite;
  engine::Ref<engine::Sprite> m_RewardCheckSprite;
  engine::Ref<engine::Sprite> m_RewardIconShadowSprite;
  engine::Ref<engine::GameObject> m_TicketRewardGroup;
  engine::Ref<engine::Sprite> m_TicketRewardIconSprite;
  engine::Ref<engine::Sprite> m_TicketRewardCheckSprite;
  engine::Ref<engine::GameObject> m_TicketRewardLockerGroup;
  engine::Ref<engine::GameObject> m_RewardIconScale;
  engine::Ref<engine::GameObject> m_TicketIconScale;
  engine::Ref<engine::Sprite> m_StaIcon;
  engine::Ref<engine::Animator> m_StarCountAnimor;
  std::string m_StarCountAnimName01 = "HomeStarCountLabelAnim";
  std::string m_StarCountAnimName02 = "HomeStarCountLabelAnimEx";
  engine::Ref<engine::GameObject> m_StarCountAnimRootObj;
  engine::Ref<engine::Label> m_ChestStarCountLabel;
  engine::Ref<engine::GameObject> m_StarCountLabelPosTransform;
  engine::Ref<engine::ProgressBar> m_ChestStarCountSlider;
  // The gauge and its count riding the fill's top.
  engine::Ref<BFUIStageChartSlider> m_StarChart;
  engine::Ref<engine::GameObject> m_GetRewardButtonGroup;
  engine::Ref<BFUISound> m_StarIncSound;
  engine::Ref<engine::Widget> m_ParticleAlphaWidget;
  engine::Ref<engine::TweenAlpha> m_twParticleAlpha;
  engine::Ref<engine::GameObject> m_EffectGroup;
  engine::Ref<engine::ParticleSystem> m_EdgeParticleSystem;
  engine::Ref<engine::GameObject> m_InfoButton;

 protected:
  void Awake() override;
  void Update() override;
  VELMIRA_REFS(m_ScaleTween, m_NormalRewardGroup, m_RewardIconSprite, m_RewardCheckSprite, m_RewardIconShadowSprite,
               m_TicketRewardGroup, m_TicketRewardIconSprite, m_TicketRewardCheckSprite, m_TicketRewardLockerGroup,
               m_RewardIconScale, m_TicketIconScale, m_StaIcon, m_StarCountAnimor, m_StarCountAnimRootObj,
               m_ChestStarCountLabel, m_StarCountLabelPosTransform, m_ChestStarCountSlider, m_StarChart,
               m_GetRewardButtonGroup, m_StarIncSound, m_ParticleAlphaWidget, m_twParticleAlpha, m_EffectGroup,
               m_EdgeParticleSystem, m_InfoButton);

 private:
  void SetChestStarCountInfo(int32_t stars);
  void UpdateNormalRewardIcon(const BFStarChestInfo& info, int32_t season);
  void UpdateTicketRewardIcon(const BFStarChestInfo& info);
  void SyncParticleAlpha();
  void SetParticleAlpha(float alpha);

  std::function<void()> m_Callback;
  const BFStarChestModule* m_Module = nullptr;
  BFStarChestInfo m_Info;
  uint32_t m_RewardId = 0;
  float m_LastParticleAlpha = -1.0f;
  std::string m_LastCountAnimState;
  bool m_Bound = false;
};
