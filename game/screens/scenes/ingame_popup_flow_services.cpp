#include "game/screens/scenes/ingame_popup_flow_services.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/log.h"
#include "game/rules/model/stage_play_state.h"
#include "game/core/message_bus.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_messages.h"
#include "game/screens/ingame/ingame_popups.h"
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/reward_grant.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/shop_popups.h"

namespace {
constexpr uint32_t kNotEnoughGoldTitleId = 510722;
constexpr uint32_t kNotEnoughGoldTextId = 502530;

// A popup's buttons and its back key may both answer; the stage is left once.
std::function<void()> Once(std::function<void()> action) {
  auto done = std::make_shared<bool>(false);
  return [done, action = std::move(action)] {
    if (*done) return;
    *done = true;
    if (action) action();
  };
}

void LeaveStage() { BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(false)); }

PacketQuestCounter ToPacket(const BFQuestCounter& counter) {
  PacketQuestCounter out;
  for (int32_t t = static_cast<int32_t>(BFQuestComplementType::CollectRed);
       t <= static_cast<int32_t>(BFQuestComplementType::FreeGift); ++t) {
    const auto type = static_cast<BFQuestComplementType>(t);
    if (const int32_t value = counter.GetValue(type); value != 0) out.Values.emplace_back(type, value);
  }
  return out;
}

// The first three missions' remaining counts, as the failure reports carry them.
std::array<int32_t, 3> RemainingMissions(const BFStagePlayState& play) {
  std::array<int32_t, 3> out{};
  for (size_t i = 0; i < out.size() && i < play.Missions.size(); ++i)
    out[i] = std::max(0, play.Missions[i].Remaining());
  return out;
}

// What every mode's clear request carries.
template <typename Request>
void FillClear(Request& r, const StageStartInfo& start, const BFStagePlayState& play, uint32_t weapon, int32_t gold) {
  r.FieldLevel = start.Level;
  r.PlayWeaponUID = weapon;
  r.RemainMoveCount = play.MovesLeft;
  r.MaxMoveCount = play.LimitValue;
  r.RewardGold = gold;
}

// What every mode's failure report carries.
template <typename Request>
void FillFailure(Request& r, const StageStartInfo& start, const BFStagePlayState& play, uint32_t weapon) {
  const std::array<int32_t, 3> remain = RemainingMissions(play);
  r.FieldLevel = start.Level;
  r.PlayWeaponUID = weapon;
  r.RemainMissionCount01 = remain[0];
  r.RemainMissionCount02 = remain[1];
  r.RemainMissionCount03 = remain[2];
  r.MaxMoveCount = play.LimitValue;
}

// A revival answer: the server refuses with reason 0 when neither a continue ticket nor the gold
// can pay.
template <typename Response>
BFRequestOutcome RevivalOutcome(const BFPacket& packet) {
  if (packet.IsSuccess) return BFRequestOutcome::Succeeded;
  const auto* response = dynamic_cast<const Response*>(&packet);
  return response != nullptr && response->ResultCode == 0 ? BFRequestOutcome::NotEnoughGold : BFRequestOutcome::Failed;
}

::StageMode ModeOf(const StageStartInfo& start) {
  if (start.IsInfinite) return ::StageMode::Infinite;
  return start.StageKind == StageKind::Daily ? ::StageMode::Daily : ::StageMode::Normal;
}

// The gold and stars a clear answer granted (a mode without stars grants none).
void ReadClearGrant(const BFPacket& packet, int32_t& gold, int32_t& stars) {
  gold = 0;
  stars = 0;
  if (const auto* r = dynamic_cast<const ClearNormalStageResponse*>(&packet)) {
    gold = r->RewardGold;
    stars = r->RewardStar;
  } else if (const auto* i = dynamic_cast<const ClearInfiniteStageResponse*>(&packet)) {
    gold = i->RewardGold;
    stars = i->RewardStar;
  } else if (const auto* d = dynamic_cast<const ClearDailyStageResponse*>(&packet)) {
    gold = d->RewardGold;
  }
}

// Whether the reward drop hands out the item (an assigned drop lists it).
bool DropGivesItem(uint32_t dropId, uint32_t itemId) {
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  const std::shared_ptr<BFRewardDropBase>* found = drops != nullptr ? drops->Datas.Find(dropId) : nullptr;
  const auto* assign = found != nullptr ? dynamic_cast<const BFRewardDropAssign*>(found->get()) : nullptr;
  if (assign == nullptr) return false;
  for (const auto& group : assign->Datas)
    if (group != nullptr)
      for (const auto& entry : group->Datas)
        if (entry != nullptr && entry->ItemRefUID == itemId) return true;
  return false;
}

// The entry is over: the next entry of any level starts without a lose streak carried over.
void ResetStageEntryRecord() {
  if (auto* record = BFLocalRecordStore::GetRecord<LocalPlayerRecord>(LocalRecordKind::Player))
    record->SetStageEnterInfo(0, 0);
}
}  // namespace

void BFIngamePopupFlowServices::RequestClearStage(std::function<void(bool ok)> done) {
  const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr;
  if (start == nullptr || m_PlayState == nullptr) {
    engine::LogError("stage result: no stage to report the clear of");
    if (done) done(false);
    return;
  }
  if (BFAccountLogic::Store() == nullptr) {
    // A stage played outside any account (tools, tests) has no progress to count.
    engine::LogInfo("stage result: no account is loaded; the clear is not counted");
    if (done) done(true);
    return;
  }
  const BFStagePlayState& play = *m_PlayState;
  const uint32_t weapon = m_Logic->Players.LocalWeaponUid();
  const float playTime = m_Logic->Flow ? m_Logic->Flow->GetPlayTime() : 0.0f;
  const int32_t gold = play.GetClearRewardGold() + play.FinishTimeRewardGold;
  m_ClearGold = 0;
  m_ClearStars = 0;
  auto answered = [this, done](BFPacket& response) {
    if (response.IsSuccess) {
      ResetStageEntryRecord();
      ReadClearGrant(response, m_ClearGold, m_ClearStars);
    }
    if (done) done(response.IsSuccess);
  };
  if (start->IsInfinite) {
    ClearInfiniteStageRequest r;
    FillClear(r, *start, play, weapon, gold);
    r.QuestCounter = ToPacket(play.QuestCounter);
    r.StageDifficulty = play.Difficulty;
    BFRequestApi::ClearInfiniteStage(r, answered);
  } else if (start->StageKind == StageKind::Daily) {
    ClearDailyStageRequest r;
    FillClear(r, *start, play, weapon, gold);
    r.DailyFieldType = start->DailyFieldType;
    r.UseSkillCount = play.QuestCounter.UseSkillCount;
    r.PlayTimeSec = playTime;
    BFRequestApi::ClearDailyStage(r, answered);
  } else {
    ClearNormalStageRequest r;
    FillClear(r, *start, play, weapon, gold);
    r.StageDifficulty = play.Difficulty;
    r.QuestCounter = ToPacket(play.QuestCounter);
    r.UseSkillCount = play.QuestCounter.UseSkillCount;
    r.PlayTimeSec = playTime;
    BFRequestApi::ClearNormalStage(r, answered);
  }
}

void BFIngamePopupFlowServices::ReportStageFailure() {
  const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr;
  if (start == nullptr || m_PlayState == nullptr) return;
  const BFStagePlayState& play = *m_PlayState;
  const uint32_t weapon = m_Logic->Players.LocalWeaponUid();
  const float playTime = m_Logic->Flow ? m_Logic->Flow->GetPlayTime() : 0.0f;
  if (start->IsInfinite) {
    FailedInfiniteStageRequest r;
    r.HasMoved = play.MovesUsed > 0;
    FillFailure(r, *start, play, weapon);
    BFRequestApi::FailedInfiniteStage(r);
  } else if (start->StageKind == StageKind::Daily) {
    FailedDailyStageRequest r;
    r.DailyFieldType = start->DailyFieldType;
    FillFailure(r, *start, play, weapon);
    r.UseSkillCount = play.QuestCounter.UseSkillCount;
    r.PlayTimeSec = playTime;
    BFRequestApi::FailedDailyStage(r);
  } else {
    FailedNormalStageRequest r;
    r.HasMoved = play.MovesUsed > 0;
    FillFailure(r, *start, play, weapon);
    r.UseSkillCount = play.QuestCounter.UseSkillCount;
    r.PlayTimeSec = playTime;
    BFRequestApi::FailedNormalStage(r);
  }
}

void BFIngamePopupFlowServices::RequestUseConsumeItem(uint32_t itemId, std::function<void(bool spent)> done) {
  const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr;
  if (start == nullptr || m_PlayState == nullptr) {
    engine::LogError("stage item use: no stage to spend item {} in", itemId);
    if (done) done(false);
    return;
  }
  const ::StageMode mode = ModeOf(*start);
  const ::DailyFieldType daily = mode == ::StageMode::Daily ? start->DailyFieldType : ::DailyFieldType::MaxCount;
  BFRequestApi::UseConsumeItem(mode, m_PlayState->Difficulty, daily, start->Level, itemId, [done](BFPacket& response) {
    if (done) done(response.IsSuccess);
  });
}

bool BFIngamePopupFlowServices::OpenConsumeItemShop(uint32_t itemId, std::function<void(int32_t count)> bought) {
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  auto request = std::make_shared<ConsumeItemShopPopupRequest>();
  request->ItemUID = itemId;
  if (shops != nullptr)
    for (const auto& [shopId, shop] : shops->Datas) {
      if (shop == nullptr || shop->ShopType != BFShopType::ConsumeItem) continue;
      for (const auto& row : shop->ShopItemDatas)
        if (row != nullptr && row->IsUseable && DropGivesItem(row->RewardID, itemId)) {
          request->ShopID = shop->UID;
          request->ShopItemID = row->UID;
          break;
        }
      break;
    }
  if (request->ShopItemID == 0) {
    engine::LogWarning("stage purchase: the consumable shop sells no item {}", itemId);
    return false;
  }
  const uint32_t shopItemId = request->ShopItemID;
  request->SetCallbacks(
      [itemId, shopItemId, bought](BFPopupRequest&) {
        BFRequestApi::BuyShopItem(GoldSpendKind::Consume, shopItemId, [itemId, bought](BFPacket& response) {
          if (!response.IsSuccess) {
            BFPopupHelper::ShowRequestFailedPopup();
            return;
          }
          std::vector<RewardEntry> entries =
              BFGameUtil::ToRewardEntries(static_cast<BuyShopItemResponse&>(response).Reward);
          int32_t count = 0;
          for (const RewardEntry& entry : entries)
            if (entry.ItemUID == itemId) count += entry.Count;
          std::function<void()> end = Once([bought, count] {
            if (bought) bought(count);
          });
          if (!BFPopupHelper::ShowFirstItemGetResult(entries, end)) end();
        });
      },
      [](BFPopupRequest&) {});
  return BFPopupHelper::RequestPopup(request);
}

void BFIngamePopupFlowServices::RequestRevival(bool isAds, std::function<void(BFRequestOutcome)> done) {
  const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr;
  if (start == nullptr || m_PlayState == nullptr) {
    engine::LogError("stage revival: no stage to revive in");
    if (done) done(BFRequestOutcome::Failed);
    return;
  }
  const BFStagePlayState& play = *m_PlayState;
  const uint32_t weapon = m_Logic->Players.LocalWeaponUid();
  const ::StageMode mode = ModeOf(*start);
  auto answer = [done](auto outcomeOf) {
    return [done, outcomeOf](BFPacket& response) {
      if (done) done(outcomeOf(response));
    };
  };
  switch (mode) {
    case ::StageMode::Infinite:
      BFRequestApi::RevivalInfiniteStage(mode, play.Difficulty, start->Level, weapon, play.LimitValue, isAds,
                                         answer(RevivalOutcome<RevivalInfiniteStageResponse>));
      return;
    case ::StageMode::Daily:
      BFRequestApi::RevivalDailyStage(start->DailyFieldType, start->Level, weapon, play.LimitValue, isAds,
                                      answer(RevivalOutcome<RevivalDailyStageResponse>));
      return;
    case ::StageMode::Normal:
      BFRequestApi::RevivalNormalStage(mode, play.Difficulty, start->Level, weapon, play.LimitValue, isAds,
                                       answer(RevivalOutcome<RevivalNormalStageResponse>));
      return;
  }
}

void BFIngamePopupFlowServices::ShowRequestFailedPopup(std::function<void()> onClose) {
  if (!BFPopupHelper::ShowRequestFailedPopup(onClose) && onClose) onClose();
}

void BFIngamePopupFlowServices::ShowNotEnoughGoldPopup(std::function<void()> onClose) {
  const bool shown =
      BFPopupHelper::ShowCommonPopup(BFUtil::Text(kNotEnoughGoldTitleId), BFUtil::Text(kNotEnoughGoldTextId),
                                     BFPopupButtonType::Confirm, [onClose](BFPopupRequest&) {
                                       if (onClose) onClose();
                                     });
  if (!shown && onClose) onClose();
}

void BFIngamePopupFlowServices::ShowClearPopup(bool /*hasNextStage*/) {
  auto request = std::make_shared<IngameClearPopupRequest>();
  request->RewardGold = m_ClearGold;
  request->RewardStar = m_ClearStars;
  if (const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr)
    request->PlayMode = ModeOf(*start);
  if (m_PlayState != nullptr) request->IsHard = m_PlayState->Difficulty == ::StageDifficulty::Hard;
  std::function<void()> leave = Once([] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameClearNew);
    LeaveStage();
  });
  request->OnContinue = leave;
  request->SetCallbacks([leave](BFPopupRequest&) { leave(); }, [leave](BFPopupRequest&) { leave(); });
  // Without a shown popup nothing could ever leave the stage.
  if (!BFPopupHelper::RequestPopup(request)) leave();
}

void BFIngamePopupFlowServices::ShowFailedPopup(BFFailedPopupActions actions) {
  auto request = std::make_shared<IngameFailedPopupRequest>();
  if (m_PlayState != nullptr) {
    request->MissionTargets = m_PlayState->Missions;
    request->StageLevel = m_PlayState->FieldLevel;
    request->StageDifficulty = m_PlayState->Difficulty;
  }
  if (const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr)
    request->PlayMode = ModeOf(*start);
  // The popup offers the revival at the price the server takes.
  if (const auto* contents = BFSingleton<BFContentsCommonCategory>::Instance()) {
    request->RevivalMoveTurn = contents->RevivalMoveTurn;
    request->RevivalCost = contents->RevivalCost;
  }
  if (const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance())
    if (const auto* wallet = player->GetModule<BFHeartWalletModule>())
      request->ContinueTicketCount = wallet->ContinueTicket;
  std::function<void()> giveUp = Once([leave = actions.Leave] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameFailed);
    if (leave) leave();
  });
  request->OnGiveUp = giveUp;
  request->OnRetry = Once([retry = actions.Retry] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameFailed);
    if (retry) retry();
  });
  request->SetCallbacks(
      [revive = actions.Revive](BFPopupRequest&) {
        if (revive) revive(false);
      },
      [giveUp](BFPopupRequest&) { giveUp(); });
  if (!BFPopupHelper::RequestPopup(request)) giveUp();
}

void BFIngamePopupFlowServices::ShowPausePopup() {
  auto request = std::make_shared<IngamePausePopupRequest>();
  if (m_PlayState != nullptr) {
    request->MissionTargets = m_PlayState->Missions;
  }
  request->OnGiveUp = Once([this] {
    BFPopupHelper::ClosePopup(BFPopupType::IngamePause);
    ReportStageFailure();
    LeaveStage();
  });
  BFPopupHelper::RequestPopup(request);
}
