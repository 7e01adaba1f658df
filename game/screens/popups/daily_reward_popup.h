/*
 * Declares the request that opens the calendar, the cell for one day and the popup that owns the
 * flow. The request's DayIndex and CanReceive drive the whole display: OnShow keeps the request,
 * Today finds the cell through it, and OnHide drops it. Cells hold only what they display, while
 * the rewards won and the claim in progress belong to the popup.
 */
#pragma once
// The calendar of daily login rewards: one cell per day of the table, the days taken checked,
// and today's reward taken plainly or doubled for an advert. The back key, while today's reward
// waits, takes it plainly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/player/reward_entry.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class DailyRewardPopupRequest : public BFPopupRequest {
 public:
  DailyRewardPopupRequest() : BFPopupRequest(BFPopupType::DailyReward) {}
  // Counts from 0; OnShow refuses an index that has no cell.
  int32_t DayIndex = 0;
  // Decides whether the confirm or the close group shows, and whether today's cell gets its
  // effect.
  bool CanReceive = false;
};

class BFUIDailyRewardItemObject : public engine::Cloneable<BFUIDailyRewardItemObject> {
 public:
  // Tomorrow also covers today's reward while it is not yet taken.
  enum class State : int32_t { Tomorrow = 0, AlreadyGetReward = 1 };
  static constexpr uint32_t DayTextId = 620290;

  void Set(State state, int32_t dayIndex, int32_t count, const std::string& atlas, const std::string& sprite);
  void UpdateRewardIcon2(const std::string& atlas, const std::string& sprite, int32_t count);
  void UpdateCheckGroups(State state);
  void SetActiveEffect(bool active);
  State CurrentState() const { return m_State; }

  // While true, Set leaves the first icon alone, and the result popup shows m_FixIconSprite for
  // the first reward.
  bool m_UseFixIcon1 = false;
  std::string m_FixIconSprite;
  // Where the first icon moves when a second kind shows beside it.
  engine::Vector3 m_FirstIconPosWithSecond;
  engine::Ref<engine::Label> m_DayLabel;
  engine::Ref<engine::Label> m_DayLabel2;
  engine::Ref<engine::Sprite> m_RewardIconSprite;
  engine::Ref<engine::Label> m_RewardCount;
  engine::Ref<engine::Sprite> m_RewardIconSprite2;
  engine::Ref<engine::Label> m_RewardCount2;
  engine::Ref<engine::GameObject> m_AlreadyGetRewardCheckGroup;
  engine::Ref<engine::GameObject> m_BGTomorrowGroup;
  engine::Ref<engine::GameObject> m_EfectGroup;

 protected:
  VELMIRA_REFS(m_DayLabel, m_DayLabel2, m_RewardIconSprite, m_RewardCount, m_RewardIconSprite2, m_RewardCount2,
               m_AlreadyGetRewardCheckGroup, m_BGTomorrowGroup, m_EfectGroup);

 private:
  State m_State = State::Tomorrow;
};

class BFPopup_DailyReward : public BFPopupClass<BFPopup_DailyReward> {
 public:
  // The number of "Day0" to "Day6" paths searched; the cells really found may be fewer.
  static constexpr int DayCount = 7;
  static constexpr uint32_t TitleTextId = 620034;
  static constexpr uint32_t NormalTextId = 620546;
  static constexpr uint32_t AdsTextId = 620802;
  static constexpr uint32_t CloseTextId = 621058;

  static void RegisterTemplate();

  void OnClickNormalRewardBtn() { Claim(false); }
  void OnClickAdsRewardBtn();
  const std::vector<engine::Ref<BFUIDailyRewardItemObject>>& Cells() const { return m_DailyRewardItemObjectList; }
  // Empty from OnShow until a claim brings rewards.
  const std::vector<RewardEntry>& LastRewardEntries() const { return m_RewardEntries; }

  engine::Ref<engine::GameObject> m_CloseButton;
  engine::Ref<engine::GameObject> m_ConfirmButton;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  // An answer that comes after this finds no request, and therefore no cell to mark.
  void OnHide() override { m_Request.reset(); }
  VELMIRA_REFS(m_CloseButton, m_ConfirmButton, m_DailyRewardItemObjectList);

 private:
  void Claim(bool isDouble);
  void ShowReceivable(bool receivable);
  // Null without a request or when its day has no cell.
  BFUIDailyRewardItemObject* Today() const;

  std::vector<engine::Ref<BFUIDailyRewardItemObject>> m_DailyRewardItemObjectList;
  std::shared_ptr<DailyRewardPopupRequest> m_Request;
  std::vector<RewardEntry> m_RewardEntries;
  // True from sending a claim until its answer; OnShow also resets it.
  bool m_Claiming = false;
};
