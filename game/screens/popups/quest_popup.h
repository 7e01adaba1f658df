#pragma once
// The player's quests of the current period: one row per quest with its progress, reward and a
// button to take a finished quest's reward, the period's remaining time, and the final reward
// once every quest was rewarded (shown by the chest reward popup).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/data/content_records.h"
#include "game/player/reward_entry.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

struct RewardBundle;

enum class ChestRewardKind : int32_t { None = 0, StarChest = 1, Quest = 2 };

class QuestInfoPopupRequest : public BFPopupRequest {
 public:
  QuestInfoPopupRequest() : BFPopupRequest(BFPopupType::QuestInfo) {}
};

// One quest row.
class BFPopup_QuestItem : public engine::Cloneable<BFPopup_QuestItem> {
 public:
  engine::Ref<engine::Sprite> m_RewardIconSprite;
  engine::Ref<engine::Label> m_RewardCountLabel;
  engine::Ref<engine::Sprite> m_QuestIconSprite;
  engine::Ref<engine::Sprite> m_SliderFill;
  engine::Ref<engine::Label> m_SliderLabel;
  engine::Ref<engine::Label> m_DescriptionLabel;
  engine::Ref<engine::GameObject> m_NotCompleteGroup;
  engine::Ref<engine::GameObject> m_GetRewardGroup;
  engine::Ref<engine::GameObject> m_AlreadyGetGroup;
  engine::Ref<engine::GameObject> m_CheckGroup;

  void Bind();
  void UpdateUIState(int32_t groupId, uint32_t questId, BFQuestComplementType type, int32_t value, int32_t target,
                     bool rewarded, const std::string& description);
  void SetEventHandler(std::function<void(int32_t groupId)> reward,
                       std::function<void(BFQuestComplementType type)> info);
  void OnClickGetReward();
  void OnClickInfo();

 protected:
  VELMIRA_REFS(m_RewardIconSprite, m_RewardCountLabel, m_QuestIconSprite, m_SliderFill, m_SliderLabel,
               m_DescriptionLabel, m_NotCompleteGroup, m_GetRewardGroup, m_AlreadyGetGroup, m_CheckGroup);

 private:
  int32_t m_QuestGroupID = 0;
  int32_t m_Value = 0;
  int32_t m_TargetValue = 0;
  bool m_IsRewarded = false;
  BFQuestComplementType m_ComplementType = BFQuestComplementType::None;
  std::function<void(int32_t)> m_OnReward;
  std::function<void(BFQuestComplementType)> m_OnInfo;
};

class BFPopup_QuestInfo : public BFPopupClass<BFPopup_QuestInfo> {
 public:
  static constexpr int RowCount = 5;
  static constexpr float TimeRefreshSeconds = 0.02f;
  static constexpr uint32_t InfoTitleTextId = 630530;
  static constexpr uint32_t InfoRouletteTextId = 648194;
  static constexpr uint32_t InfoFreeGiftTextId = 651266;
  static constexpr uint32_t InfoOtherTextId = 648450;
  static constexpr uint32_t HourTextId = 640258;
  static constexpr uint32_t MinuteTextId = 640002;
  static constexpr uint32_t SecondTextId = 647426;

  // The final reward's chest; without one the granted lines show as a reward list.
  using ChestOpener =
      std::function<void(ChestRewardKind kind, const RewardBundle& rolled, std::vector<RewardEntry> granted)>;
  static void SetChestOpener(ChestOpener opener);

  // "{0:D2}{1} {2:D2}{3}": hours and minutes, hours and seconds when the minutes are 0, minutes
  // and seconds when the hours are 0.
  static std::string FormatRemainTime(int64_t seconds);
  // Part of a whole as a bar value; an empty whole reads as empty, a target of 0 as reached.
  static float Ratio(int32_t part, int32_t whole, bool emptyIsFull);
  static void RegisterTemplate();

  engine::Ref<engine::Label> m_RemainTimeLabel;
  engine::Ref<engine::Sprite> m_SliderFill;
  engine::Ref<engine::Label> m_SliderLabel;
  engine::Ref<engine::GameObject> m_GetRewardGroup;
  engine::Ref<engine::GameObject> m_CompleteAllGroup;
  std::array<engine::Ref<BFPopup_QuestItem>, RowCount> m_QuestItemList;

  void OnClick_Close() { Close(false); }
  void OnClickQuestAllComplete();

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  void Update() override;
  VELMIRA_REFS(m_RemainTimeLabel, m_SliderFill, m_SliderLabel, m_GetRewardGroup, m_CompleteAllGroup, m_QuestItemList);

 private:
  void Refresh();
  void WriteRemainTime();
  void ClaimQuest(int32_t groupId);
  void ShowQuestInfo(BFQuestComplementType type);
  void RequestUpdate();
  engine::Routine TimeRefresh();

  bool m_UpdatePending = false;
  engine::RoutineHandle m_TimeRefresh;
};
