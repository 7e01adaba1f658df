/*
 * Carries the end-of-stage and in-stage popup flow: it turns the running stage's state into server
 * requests, and the answers into popups and the next step. Requests read the start info held by
 * the logic manager and the live play state, and most paths check both for null first. A clear
 * must be requested and answered before its popup is shown, because the answer stores the granted
 * gold, stars, chest and quests that the popup reads. Callbacks link the steps, and where a popup
 * cannot open the flow usually runs the follow-up itself so the stage does not hang. The screen is
 * looked up again at each use, and visual steps are skipped when it is gone.
 */
#include "game/screens/scenes/ingame_popup_flow_services.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "game/core/game_constants.h"
#include "game/core/message_bus.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/player/reward_grant.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/ingame/actor_object_manager.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/ingame_popups.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/shop_popups.h"
#include "game/screens/popups/weapon_info_popup.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "game/services/reward_ads_helper.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_messages.h"

#include <fmt/format.h>

namespace {
constexpr uint32_t kNotEnoughGoldTitleId = 510722;
constexpr uint32_t kNotEnoughGoldTextId = 502530;

// A popup's buttons and its back key may both answer; the stage is left once.
std::function<void()> Once(std::function<void()> action) {
  // The flag lives on the heap because std::function copies its target: the copies handed to the
  // confirm, cancel and button callbacks must all see the same flag. A plain captured bool would
  // give each copy its own, and the action could run once per copy.
  auto done = std::make_shared<bool>(false);
  return [done, action = std::move(action)] {
    // The flag is set before the action runs, so an action that closes its popup, and by that
    // triggers another copy of this callback, finds it already set and returns.
    if (*done) return;
    *done = true;
    if (action) action();
  };
}

void LeaveStage() { BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(false)); }

// Sends only the counters that are not zero, as type and value pairs. With 4 in the first type and
// 0 in all others the list holds one pair. The loop walks the enum by number from CollectRed to
// FreeGift, so a new type must lie between these two to be sent.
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
  // Zero-filled, so a stage with fewer than three missions reports 0 in the unused places. A
  // mission fulfilled beyond its target is clamped to 0: remaining counts of 5 and -2 with no
  // third mission give 5, 0, 0.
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
  // Success is decided first, so the result code only matters for a refusal. An answer of another
  // type than Response fails the cast and counts as a plain failure, not as a lack of gold.
  if (packet.IsSuccess) return BFRequestOutcome::Succeeded;
  const auto* response = dynamic_cast<const Response*>(&packet);
  return response != nullptr && response->ResultCode == 0 ? BFRequestOutcome::NotEnoughGold : BFRequestOutcome::Failed;
}

::StageMode ModeOf(const StageStartInfo& start) {
  // The infinite flag wins over the stage kind. The clear and failure requests below test in the
  // same order, so a stage must be classed alike in all of them.
  if (start.IsInfinite) return ::StageMode::Infinite;
  return start.StageKind == StageKind::Daily ? ::StageMode::Daily : ::StageMode::Normal;
}

// What a clear answer granted (a mode without stars grants none; the daily stage has no chest).
struct ClearGrant {
  int32_t Gold = 0;
  int32_t Stars = 0;
  bool StarChestReady = false;
  // -1 stands for no chest; 0 could be a real index.
  int32_t StarChestIndex = -1;
  std::vector<PacketQuestState> Quests;
};
// Tells the mode by the answer's runtime type. An answer of none of the three types yields the
// defaults: no gold, no stars, no chest, no quests.
ClearGrant ReadClearGrant(const BFPacket& packet) {
  ClearGrant g;
  if (const auto* r = dynamic_cast<const ClearNormalStageResponse*>(&packet)) {
    g.Gold = r->RewardGold;
    g.Stars = r->RewardStar;
    g.StarChestReady = r->IsStarChestReady;
    g.StarChestIndex = r->StarChestIndex;
    g.Quests = r->QuestStateList;
  } else if (const auto* i = dynamic_cast<const ClearInfiniteStageResponse*>(&packet)) {
    g.Gold = i->RewardGold;
    g.Stars = i->RewardStar;
    g.StarChestReady = i->IsStarChestReady;
    g.StarChestIndex = i->StarChestIndex;
    g.Quests = i->QuestStateList;
  } else if (const auto* d = dynamic_cast<const ClearDailyStageResponse*>(&packet)) {
    g.Gold = d->RewardGold;
  }
  return g;
}

// The daily reward waits for the player: past its start level, in the daily stage or from the
// level on which the lobby leads to it, and not taken yet.
bool IsDailyRewardDue(const BFStagePlayState& play) {
  const auto* contents = BFSingleton<BFContentsCommonCategory>::Instance();
  const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  if (contents == nullptr || player == nullptr) return false;
  // Both level limits are inclusive: a best clear equal to the start level is enough. If the
  // go-to-home level were 20, a clear of stage 19 outside the daily stage would not be due, while
  // stage 20 would go on to the player's own check.
  if (BFProgressQuery::BestClearStageLevel() < contents->DailyRewardStartStageLevel) return false;
  if (play.Difficulty != ::StageDifficulty::Daily && play.FieldLevel < contents->DailyRewardStartGoToHomeLevel)
    return false;
  return BFProgressQuery::CanShowDailyReward(*player);
}

// The advert's reward event as the server's transaction: unique per watched advert.
std::string AdsTransactionId() {
  // The counter separates adverts that end within the same second: two at second 1000 give
  // ads-clear-1000-1 and ads-clear-1000-2. It starts again with each process, where the time part
  // keeps the ids apart.
  static uint32_t serial = 0;
  return fmt::format("ads-clear-{}-{}", BFTimeUtil::LocalNowSeconds(), ++serial);
}

// The fade, five frames, then the screen shows only its background.
engine::Routine ClearRoutine(engine::Ref<BFUIIngameMain> screen, std::function<void()> then) {
  // Both parameters are taken by value because the coroutine outlives the call that starts it, and
  // a reference could dangle after the first wait. The raw screen pointer is used only up to a
  // wait and fetched again after it, since the screen can go away in between.
  if (BFUIIngameMain* s = screen.Get()) {
    const float fade = s->m_IngameBGFadeTime;
    s->PlayFadeBGDirect(true, fade);
    co_await engine::WaitForSeconds{fade};
  }
  // These frames are waited even without a screen, so the follow-up never runs within the call
  // that started the routine.
  for (int i = 0; i < 5; ++i) co_await engine::EndOfFrame{};
  if (BFUIIngameMain* s = screen.Get()) {
    s->SetNotBGGroupHide(true);
    s->SetActiveFinishTimeDirectGroup(false);
  }
  // Runs outside the screen check: the follow-up carries the flow on and must not depend on the
  // visuals.
  if (then) then();
}

// The failure as the device keeps it: the lose streak of the level.
void CountStageLoss(int32_t level) {
  // Losing level 12 with a stored 12 and count 2 stores 3; with any other stored level the streak
  // starts at 1. A counted clear resets the record to 0, 0, so the next loss starts at 1 again.
  auto* record = BFLocalRecordStore::GetRecord<LocalPlayerRecord>(LocalRecordKind::Player);
  if (record == nullptr) return;
  if (record->GetLastStageEnterLevel() != level)
    record->SetStageEnterInfo(level, 1);
  else
    record->SetStageEnterInfo(level, record->GetStageContinueLoseCount() + 1);
}

// Whether the reward drop hands out the item (an assigned drop lists it).
bool DropGivesItem(uint32_t dropId, uint32_t itemId) {
  // Each lookup may come back empty: no drop table, an unknown id, or a drop of another kind than
  // an assigned one. All of these answer false, so the shop search simply moves on to its next
  // row.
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

// Picks the request by mode and keeps what the answer grants for the clear popup. The callback
// gets false when there is no stage or the server refuses, and true when the clear was counted or
// there is no account to count it in.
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
  // The amount sent joins the clear reward and the gold earned in the finish time: 50 and 30 are
  // requested as 80. The popup later shows the amount in the server's answer, not this sum.
  const int32_t gold = play.GetClearRewardGold() + play.FinishTimeRewardGold;
  // Results of the clear before are wiped before the request goes out. A refused request then
  // leaves zeros and no chest, and the popup cannot show an earlier stage's reward.
  m_ClearGold = 0;
  m_ClearStars = 0;
  m_StarChestReady = false;
  m_StarChestIndex = -1;
  m_ClearQuests.clear();
  // The grant is stored before the callback runs, because the callback may open the clear popup at
  // once and that reads these fields. The lambda holds this object by raw pointer, so the object
  // must live until the answer arrives.
  auto answered = [this, done](BFPacket& response) {
    if (response.IsSuccess) {
      ResetStageEntryRecord();
      ClearGrant grant = ReadClearGrant(response);
      m_ClearGold = grant.Gold;
      m_ClearStars = grant.Stars;
      m_StarChestReady = grant.StarChestReady;
      m_StarChestIndex = grant.StarChestIndex;
      m_ClearQuests = std::move(grant.Quests);
    }
    if (done) done(response.IsSuccess);
  };
  // The three requests differ in what they carry: the infinite one has no play time or skill
  // count, and the daily one sends its field type instead of the difficulty and the quest
  // counters.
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

// Sends the report without waiting for its answer and then lengthens the local lose streak. Each
// call counts one loss, so it must run once per failed attempt. Without a stage nothing is sent or
// counted.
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
  // The server answers at once; the streak is the device's own.
  CountStageLoss(start->Level);
}

void BFIngamePopupFlowServices::RequestUseConsumeItem(uint32_t itemId, std::function<void(bool spent)> done) {
  const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr;
  if (start == nullptr || m_PlayState == nullptr) {
    engine::LogError("stage item use: no stage to spend item {} in", itemId);
    if (done) done(false);
    return;
  }
  const ::StageMode mode = ModeOf(*start);
  // MaxCount fills the daily field for the other modes, as no real field type applies to them.
  const ::DailyFieldType daily = mode == ::StageMode::Daily ? start->DailyFieldType : ::DailyFieldType::MaxCount;
  BFRequestApi::UseConsumeItem(mode, m_PlayState->Difficulty, daily, start->Level, itemId, [done](BFPacket& response) {
    if (done) done(response.IsSuccess);
  });
}

// Finds the shop row whose reward contains the item and opens the purchase popup for it. The
// return value tells only whether the popup opened; the purchase itself is reported later through
// the callback, with the number of items received.
bool BFIngamePopupFlowServices::OpenConsumeItemShop(uint32_t itemId, std::function<void(int32_t count)> bought) {
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  auto request = std::make_shared<ConsumeItemShopPopupRequest>();
  request->ItemUID = itemId;
  if (shops != nullptr)
    for (const auto& [shopId, shop] : shops->Datas) {
      // Only the first shop of the consumable type is searched. The inner break ends at its first
      // usable row that gives the item, and the outer one stops the search even when no row
      // matched.
      if (shop == nullptr || shop->ShopType != BFShopType::ConsumeItem) continue;
      for (const auto& row : shop->ShopItemDatas)
        if (row != nullptr && row->IsUseable && DropGivesItem(row->RewardID, itemId)) {
          request->ShopID = shop->UID;
          request->ShopItemID = row->UID;
          break;
        }
      break;
    }
  // The id still being 0 means that no row was found, which also covers a shop table that is not
  // loaded.
  if (request->ShopItemID == 0) {
    engine::LogWarning("stage purchase: the consumable shop sells no item {}", itemId);
    return false;
  }
  const uint32_t shopItemId = request->ShopItemID;
  // Confirming buys, cancelling does nothing. A refused purchase shows the failure popup and
  // leaves the caller's callback uncalled, so the callback stands for a completed purchase.
  request->SetCallbacks(
      [itemId, shopItemId, bought](BFPopupRequest&) {
        BFRequestApi::BuyShopItem(GoldSpendKind::Consume, shopItemId, [itemId, bought](BFPacket& response) {
          if (!response.IsSuccess) {
            BFPopupHelper::ShowRequestFailedPopup();
            return;
          }
          // The cast is reached only after the success check, since it relies on the answer being
          // the purchase response.
          std::vector<RewardEntry> entries =
              BFGameUtil::ToRewardEntries(static_cast<BuyShopItemResponse&>(response).Reward);
          // A reward may list the item more than once, so the counts are added: entries of 3 and 2
          // report 5. Other items in the same reward are left out of the count but are still shown
          // in the result.
          int32_t count = 0;
          for (const RewardEntry& entry : entries)
            if (entry.ItemUID == itemId) count += entry.Count;
          std::function<void()> end = Once([bought, count] {
            if (bought) bought(count);
          });
          // The callback waits for the result popup to close. When none can be shown it is run
          // here instead, and the guard keeps the two ways from reporting the purchase twice.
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
  // Builds the packet callback for any mode: the mode supplies only the function that reads its
  // own response type, while the null check on the caller's callback stays in one place.
  auto answer = [done](auto outcomeOf) {
    return [done, outcomeOf](BFPacket& response) {
      if (done) done(outcomeOf(response));
    };
  };
  // The refusal reason sits in a response type of its own per mode, so each case must pair its
  // request with the matching type. With the wrong one the cast fails, and a lack of gold would be
  // reported as a general failure.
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

// The callback is reached either way: on closing the popup, or at once when it could not be shown.
// A caller may therefore put its next step there.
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

// Builds the popup from the last clear answer, so it belongs after the callback of the clear
// request. Continuing goes to the next stage; confirming or cancelling leaves.
void BFIngamePopupFlowServices::ShowClearPopup(bool hasNextStage) {
  auto request = std::make_shared<IngameClearPopupRequest>();
  request->RewardGold = m_ClearGold;
  request->RewardStar = m_ClearStars;
  request->StarChestIndex = m_StarChestIndex;
  request->QuestStateList = m_ClearQuests;
  if (const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr)
    request->PlayMode = ModeOf(*start);
  if (m_PlayState != nullptr) request->IsHard = m_PlayState->Difficulty == ::StageDifficulty::Hard;
  request->RewardKind =
      ChooseRewardKind(m_StarChestReady, m_PlayState != nullptr && IsDailyRewardDue(*m_PlayState), m_ClearQuests);
  // The gold is copied into the bonus callback, so the bonus is asked for the amount this popup
  // shows even if the stored result changes later.
  const int32_t gold = m_ClearGold;
  request->RequestAdsBonus = [gold](std::function<void(bool, int32_t)> done) {
    BFRewardAdsHelper::ShowRewardAds(RewardAdsType::IngameClear, [gold, done](bool watched) {
      // An advert not watched to its reward ends here with 0 gold, and no bonus request reaches
      // the server.
      if (!watched) return done(false, 0);
      BFRequestApi::GetClearBonusReward(gold, AdsTransactionId(), [done](BFPacket& response) {
        const auto* r = dynamic_cast<const GetClearBonusRewardResponse*>(&response);
        done(response.IsSuccess && r != nullptr, r != nullptr ? r->RewardGold : 0);
      });
    });
  };
  // The clear popup is closed before the next stage's enter popup opens.
  std::function<void()> next = Once([this, hasNextStage] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameClearNew);
    GoToNextStage(hasNextStage);
  });
  std::function<void()> leave = Once([] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameClearNew);
    LeaveStage();
  });
  request->OnContinue = next;
  request->SetCallbacks([leave](BFPopupRequest&) { leave(); }, [leave](BFPopupRequest&) { leave(); });
  // Without a shown popup nothing could ever leave the stage.
  if (!BFPopupHelper::RequestPopup(request)) leave();
}

ClearRewardKind BFIngamePopupFlowServices::ChooseRewardKind(bool starChestReady, bool dailyRewardDue,
                                                            const std::vector<PacketQuestState>& quests) {
  // Only one reward is led to, in this order: star chest, daily reward, quest. With a ready chest
  // and a completed quest the result is the chest. For quests only the first entry counts; a
  // completed one further back in the list gives None.
  if (starChestReady) return ClearRewardKind::StarChest;
  if (dailyRewardDue) return ClearRewardKind::Daily;
  if (!quests.empty() && quests.front().IsComplete) return ClearRewardKind::Quest;
  return ClearRewardKind::None;
}

void BFIngamePopupFlowServices::GoToNextStage(bool hasNextStage) {
  const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr;
  if (!hasNextStage || start == nullptr) {
    LeaveStage();
    return;
  }
  // Only the level is set, so the rest of the request keeps its defaults. After stage 7 the enter
  // popup is opened for level 8.
  BFStageLaunchRequest request;
  request.Level = start->Level + 1;
  BFOpenInPlaceEnterPopup(request, false);
}

void BFIngamePopupFlowServices::ShowRetryPopup(bool isGiveUp) {
  const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr;
  if (start == nullptr) {
    LeaveStage();
    return;
  }
  // Unlike the step to the next stage, a retry copies the mode, kind, daily field and map as well,
  // so the same stage is played again and not a normal one of the same level.
  BFStageLaunchRequest request;
  request.Level = start->Level;
  request.IsInfinite = start->IsInfinite;
  request.StageKind = start->StageKind;
  request.DailyFieldType = start->DailyFieldType;
  request.StageMapUID = start->StageMap.StageUid;
  BFOpenInPlaceEnterPopup(request, true, isGiveUp);
}

void BFIngamePopupFlowServices::ShowAdBreak(BFAdBreakKind kind, std::function<void()> then) {
  BFRewardAdsHelper::ShowAdBreak(static_cast<int32_t>(kind), then);
}

void BFIngamePopupFlowServices::SetScreen(BFUIIngameMain* screen) { m_Screen = screen; }

IIngameScreen* BFIngamePopupFlowServices::Screen() const { return m_Screen.Get(); }

// The routine runs on the screen, so without one there is nothing to run it and the follow-up is
// called directly. The victory pose is set before the fade starts.
void BFIngamePopupFlowServices::RunClearRoutine(std::function<void()> then) {
  BFUIIngameMain* screen = m_Screen.Get();
  if (screen == nullptr) {
    if (then) then();
    return;
  }
  if (BFUIActorObjectManager* actors = screen->ActorManager())
    actors->SetActorState(static_cast<int32_t>(CharacterState::Victory));
  screen->StartRoutine(ClearRoutine(m_Screen, std::move(then)));
}

void BFIngamePopupFlowServices::ShowFinishTimeSkipButton(std::function<void()> skip) {
  BFUIIngameMain* screen = m_Screen.Get();
  if (screen == nullptr) return;
  // The skip action is set before the button becomes active, so a press always finds the action of
  // this stage.
  screen->SetFinishTimeSkipFunc(std::move(skip));
  screen->SetActiveFinishTimeSkipBtn(true);
  screen->PlayFinishTimeSkipButtonDirect();
}

void BFIngamePopupFlowServices::HideFinishTimeSkipButton() {
  if (BFUIIngameMain* screen = m_Screen.Get()) screen->SetActiveFinishTimeSkipBtn(false);
}

void BFIngamePopupFlowServices::PlayFadeBackground(bool show, float seconds) {
  if (BFUIIngameMain* screen = m_Screen.Get()) screen->PlayFadeBGDirect(show, seconds);
}

void BFIngamePopupFlowServices::SyncItemCounts() {
  if (BFUIIngameMain* screen = m_Screen.Get())
    if (BFUIActorObject* panel = screen->ActorPanel()) panel->SyncCounts();
}

// Offers revival, retry or giving up, each through the caller's actions. The lines before the
// popup request only fill in what it shows, and a missing source leaves its fields at their
// defaults.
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
  // One guarded action is shared by the give-up button, the cancel and the case of no popup, so
  // the stage is left once whichever comes first, even if a cancel arrives during the advert
  // break.
  std::function<void()> giveUp = Once([leave = actions.Leave] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameFailed);
    if (leave) leave();
  });
  // Giving up goes through its advert break first; a cancel leaves at once.
  request->OnGiveUp = [this, giveUp] { ShowAdBreak(BFAdBreakKind::Giveup, giveUp); };
  request->OnRetry = Once([retry = actions.Retry] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameFailed);
    if (retry) retry();
  });
  // Confirming means reviving. The character goes back to its idle pose before the action runs,
  // undoing the losing pose set below. The popup is not closed here, unlike on giving up and
  // retrying.
  request->SetCallbacks(
      [this, revive = actions.Revive](BFPopupRequest&) {
        if (BFUIIngameMain* screen = m_Screen.Get(); screen != nullptr && screen->ActorManager() != nullptr)
          screen->ActorManager()->SetActorState(static_cast<int32_t>(CharacterState::Idle_Ingame));
        if (revive) revive(false);
      },
      [giveUp](BFPopupRequest&) { giveUp(); });
  // Without a popup the player has no choice to make, so the stage is left at once, with no advert
  // break.
  if (!BFPopupHelper::RequestPopup(request)) {
    giveUp();
    return;
  }
  // The losing pose is set only once the popup has opened; on the path above the stage is already
  // being left.
  if (BFUIIngameMain* screen = m_Screen.Get(); screen != nullptr && screen->ActorManager() != nullptr)
    screen->ActorManager()->SetActorState(static_cast<int32_t>(CharacterState::Lose));
}

void BFIngamePopupFlowServices::ShowWeaponInfo(uint32_t weaponItemId) { BFPopup_WeaponInfo::OpenInStage(weaponItemId); }

void BFIngamePopupFlowServices::ShowPausePopup() {
  auto request = std::make_shared<IngamePausePopupRequest>();
  if (m_PlayState != nullptr) {
    request->MissionTargets = m_PlayState->Missions;
  }
  if (m_PlayState != nullptr) request->HasMoved = m_PlayState->MovesUsed > 0;
  if (const StageStartInfo* start = m_Logic != nullptr ? m_Logic->StartInfo.get() : nullptr)
    request->PlayMode = ModeOf(*start);
  // The order is close, advert break, report, leave. The report reads the running stage, so it
  // must come before the leave message. This path reports the failure itself, while the failed
  // popup's give-up only runs the action it was handed. The guard keeps a second press from
  // counting two losses.
  request->OnGiveUp = Once([this] {
    BFPopupHelper::ClosePopup(BFPopupType::IngamePause);
    ShowAdBreak(BFAdBreakKind::Giveup, [this] {
      ReportStageFailure();
      LeaveStage();
    });
  });
  // Confirm and cancel need no action here: the stage is still in place and simply goes on. For
  // the same reason a popup that fails to open needs no fallback.
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  BFPopupHelper::RequestPopup(request);
}
