#pragma once
// The popups that interrupt or end a running stage: pause, stage failed and stage cleared. Each
// reports the player's choice through its request; the stage flow acts on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/data/board_types.h"
#include "game/player/packets.h"
#include "game/rules/model/mission_target.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
class Sprite;
class Widget;
}  // namespace engine
class BFUIMissionIconGroup;

class IngamePausePopupRequest : public BFPopupRequest {
 public:
  IngamePausePopupRequest() : BFPopupRequest(BFPopupType::IngamePause) {}
  bool HasMoved = false;
  StageMode PlayMode = StageMode::Normal;
  std::vector<BFMissionTarget> MissionTargets;
  std::function<void()> OnGiveUp;
};

class IngameFailedPopupRequest : public BFPopupRequest {
 public:
  IngameFailedPopupRequest() : BFPopupRequest(BFPopupType::IngameFailed) {}
  int32_t RevivalMoveTurn = 0;
  int32_t RevivalCost = 0;
  int32_t StageLevel = 0;
  StageMode PlayMode = StageMode::Normal;
  int32_t ContinueTicketCount = 0;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
  std::vector<BFMissionTarget> MissionTargets;
  std::function<void()> OnRetry;
  std::function<void()> OnGiveUp;
};

enum class ClearRewardKind : int32_t { None = 0, StarChest = 1, Daily = 2, Quest = 3 };

class IngameClearPopupRequest : public BFPopupRequest {
 public:
  IngameClearPopupRequest() : BFPopupRequest(BFPopupType::IngameClearNew) {}
  int32_t RewardGold = 0;
  int32_t RewardStar = 0;
  StageMode PlayMode = StageMode::Normal;
  int32_t StarChestIndex = 0;
  // The quest groups the clear advanced; the first feeds the quest panel.
  std::vector<PacketQuestState> QuestStateList;
  ClearRewardKind RewardKind = ClearRewardKind::None;
  bool IsHard = false;
  std::function<void()> OnContinue;
  // Shows the rewarded advert and asks for the clear bonus; answers once with whether it was
  // granted and the bonus gold.
  std::function<void(std::function<void(bool granted, int32_t bonusGold)> done)> RequestAdsBonus;
};

class BFPopup_IngamePause : public BFPopupClass<BFPopup_IngamePause> {
 public:
  static constexpr uint32_t GiveUpQuestionTextId = 637442;

  void OnClickClose();
  void OnClickBgmOnOff();
  void OnClickSfxOnOff();
  void OnClickGiveUp();
  void OnClickGiveupOk();
  void OnClickGiveupCancel();
  void OnClickGiveUpNoHeart();
  bool IsQuestionShown() const;

  engine::Ref<engine::GameObject> m_SfxOnOffButton;
  engine::Ref<engine::GameObject> m_BgmOnOffButton;
  engine::Ref<engine::GameObject> m_GiveUpQuestionGroup;
  engine::Ref<engine::Label> m_GiveUpQuestionLabel;
  engine::Ref<engine::GameObject> m_GiveUpHeartGroup;
  engine::Ref<engine::GameObject> m_GiveUpNoHeartGroup;
  engine::Ref<engine::GameObject> m_GiveUpQuestionGroupForQuest;
  engine::Ref<BFUIMissionIconGroup> m_MissionIconGroup;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override;

 private:
  void UpdateUIState();
  void RefreshSoundButtons();
  void HideQuestions();
  void GiveUp();
  std::shared_ptr<IngamePausePopupRequest> m_Request;
};

class BFPopup_IngameFailed : public BFPopupClass<BFPopup_IngameFailed> {
 public:
  static constexpr uint32_t LevelTextId = 539906;
  static constexpr uint32_t InfiniteTextId = 597506;
  static constexpr uint32_t DailyTextId = 645378;
  static constexpr const char* RevivalLockKey = "IngameFailedDirect";

  void OnClickContinue();
  void OnClickRetry();
  void OnClickShowRetry();
  void OnClickGiveUp();
  // Clip events.
  void OnCanPlayRetryAnim() { m_RetryAllowed = true; }
  void OnEndRevivalAnim();

  engine::Ref<engine::Label> m_HeartCountLabel;
  engine::Ref<engine::Label> m_RevivalCostLabel;
  engine::Ref<engine::Label> m_RevivalCostLabel2;
  std::vector<engine::Ref<engine::Label>> m_LevelLabels;
  engine::Ref<engine::GameObject> m_AdsRevivalGoods_Gold;
  engine::Ref<engine::GameObject> m_AdsRevivalGoods_ContinueTicket;
  engine::Ref<engine::Label> m_AdsRevivalGoodsContinueTicketCountLabel;
  // Shown by difficulty: Normal, Hard, Daily.
  std::vector<engine::Ref<engine::GameObject>> m_DifficultyContainers;
  engine::Ref<BFUIMissionIconGroup> m_MissionIconGroup;
  // The show clip still playing (set by the clip player); Retry waits for it or its event.
  bool m_ShowClipPlaying = false;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override;

 private:
  void UpdateUIState();
  std::shared_ptr<IngameFailedPopupRequest> m_Request;
  bool m_RetryAllowed = false;
};

// A progress bar whose value counts from one number to another over a duration; its label reads
// "value / maximum". Advances itself once a frame.
class BFSliderValueAnimation : public engine::Cloneable<BFSliderValueAnimation> {
 public:
  float m_DurationTime = 1.0f;
  engine::Ref<engine::Label> m_Label;
  // A filled sprite: its fill is the value over the maximum.
  engine::Ref<engine::Sprite> m_Slider;

  // Called once when an animation reaches its target.
  void SetFunc(std::function<void()> onEnd) { m_OnEnd = std::move(onEnd); }
  // The shown value is not refreshed until the next frame.
  void PlayAnimation(int32_t start, int32_t target, int32_t maximum);
  // Stops and shows 0 of 1.
  void Clear();
  // The value, held at the maximum, on the bar and the label.
  void Display(int32_t value, int32_t maximum);
  bool IsPlaying() const { return m_Playing; }
  int32_t ShownValue() const { return m_ShownValue; }

 protected:
  void Update() override;
  VELMIRA_REFS(m_Label, m_Slider);

 private:
  void ResetState();

  std::function<void()> m_OnEnd;
  bool m_Playing = false;
  bool m_Rising = true;
  float m_Elapsed = 0.0f;
  float m_Current = 0.0f;
  float m_Speed = 0.0f;
  int32_t m_ShownValue = 0;
  int32_t m_Target = 0;
  int32_t m_Maximum = 1;
  bool m_Used = false;
};

// The clear popup's quest panel: the quest's icon, its bar moving from the value before the clear
// to the value after (held at the target), and the completed mark.
class BFPopup_IngameClearQuestItem : public engine::Cloneable<BFPopup_IngameClearQuestItem> {
 public:
  static constexpr float DailyWeaponIconScale = 0.55f;

  void UpdateUIState(uint32_t questUid, int32_t before, int32_t after, int32_t target);
  void SetActive(bool active);
  bool GetActive() const;
  void StartAnimation(float duration);

  engine::Ref<engine::Sprite> m_QuestIconSprite;
  engine::Ref<engine::Sprite> m_QuestIconShadowSprite;
  engine::Ref<engine::GameObject> m_QuestIconScaleTrransform;
  engine::Ref<engine::Sprite> m_Slider;
  engine::Ref<BFSliderValueAnimation> m_SliderAnimation;
  engine::Ref<engine::Label> m_SliderLabel;
  engine::Ref<engine::GameObject> m_CompleteGroup;
  engine::Ref<engine::GameObject> m_CompleteGroup2;

 protected:
  VELMIRA_REFS(m_QuestIconSprite, m_QuestIconShadowSprite, m_QuestIconScaleTrransform, m_Slider, m_SliderAnimation,
               m_SliderLabel, m_CompleteGroup, m_CompleteGroup2);

 private:
  int32_t m_Before = 0;
  int32_t m_After = 0;
  int32_t m_Target = 0;
};

class BFCharacterModelObjectNew;

class BFPopup_IngameClearNew : public BFPopupClass<BFPopup_IngameClearNew> {
 public:
  static constexpr uint32_t ContinueTextId = 648962;

  void OnClickContinue();
  void OnClick_Close();
  void OnClickAdsReward();
  // Clip events.
  void PlayWinSound() {}
  void IncStarCount();
  void PlayGoodsDirect();
  void StartQuestSliderAnim();

  bool IsCounting() const { return m_Counting; }
  bool IsFinished() const { return m_Finished; }
  int32_t ShownGold() const { return m_ShownGold; }
  int32_t ShownStars() const { return m_ShownStars; }

  float m_QuestSliderAnimDuration = 0.2f;
  int32_t m_DivideGoldCount = 5;
  float m_GoldDirectInterval = 0.1f;
  float m_ContinueButtonWillContinueAlpha = 0.5f;
  // Without the show clip the popup raises the clip's events itself on this timing.
  bool m_StandInShow = true;
  float m_StandInStarInterval = 0.25f;

  engine::Ref<engine::Label> m_GoldRewardCountLabel;
  engine::Ref<engine::Label> m_StarRewardCountLabel;
  engine::Ref<engine::Sprite> m_StarIconSprite2;
  std::vector<engine::Ref<engine::Widget>> m_ContinueButtonWidgets;
  engine::Ref<engine::Label> m_ContinueBtnLabel;
  engine::Ref<engine::GameObject> m_CloseButtonGroup;
  engine::Ref<engine::GameObject> m_AdsRewardGroup;
  engine::Ref<engine::GameObject> m_NoneAdsRewardGroup;
  engine::Ref<engine::GameObject> m_GoldAdsEffectGroup;
  // Shown by reward kind: StarChest, Daily, Quest.
  std::vector<engine::Ref<engine::GameObject>> m_RewardGroups;
  engine::Ref<BFPopup_IngameClearQuestItem> m_QuestItemUI;
  // Where the popup's own character cheers, and that character (made on the first show).
  engine::Ref<engine::GameObject> m_CharacterStand;
  engine::Ref<BFCharacterModelObjectNew> m_Character;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override;

 private:
  void ShowCharacter();
  void UpdateUIState();
  void RefreshLabels();
  void SetContinueAlpha(float alpha);
  void Finish();
  void StartGoldCount(int32_t amount);
  engine::Routine GoldCount(std::vector<int> steps, bool fromShow);
  engine::Routine StandInShow();
  std::shared_ptr<IngameClearPopupRequest> m_Request;
  bool m_Counting = false;
  bool m_ContinueRequested = false;
  bool m_CloseRequested = false;
  bool m_Finished = false;
  bool m_AdsPending = false;
  int32_t m_ShownGold = 0;
  int32_t m_ShownStars = 0;
  // Tells an answer that arrives after the popup moved on from its show.
  std::shared_ptr<int> m_ShowToken;
  engine::RoutineHandle m_ShowRoutine;
};

class BFIngamePopupTemplates {
 public:
  static void Register();
};
