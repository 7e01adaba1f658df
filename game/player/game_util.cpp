// The game utilities that count, gate and list: reward lines, the advert, roulette and present
// counters, and the rating prompt's rule.
#include <algorithm>
#include <charconv>

#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/app_evaluate.h"
#include "game/player/local_save_manager.h"
#include "game/player/option_store.h"
#include "game/player/reward_grant.h"

namespace {

// Without a loaded table, callers read a default-constructed one. The static fallback lives for
// the whole run, so the returned reference stays usable in either case.
const BFContentsCommonCategory& Contents() {
  static const BFContentsCommonCategory kNone;
  const BFContentsCommonCategory* t = BFSingleton<BFContentsCommonCategory>::Instance();
  return t != nullptr ? *t : kNone;
}

// Points into the store's live account, not at a copy. Null when there is no store, which the
// callers below turn into a count or wait of 0.
const BFLocalOnlyClientData* Client() {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  return store != nullptr ? &store->Account().OnlyClientData : nullptr;
}

// Seconds until the next whole interval since modifyTime ends. With interval 600 and 1450 s gone,
// 1450 % 600 = 250, so 350 remain; exactly on a boundary the answer is a full 600, not 0. The cap
// plays no part, so the countdown keeps cycling at a full counter. The zero test keeps the modulo
// from dividing by zero.
int64_t WaitSec(int64_t modifyTime, int32_t interval) {
  const int64_t since = BFTimeUtil::UnixTimeSeconds() - modifyTime;
  return interval != 0 ? interval - since % interval : interval - since;
}

}  // namespace

// The line order is fixed: gold, hearts, star tickets, continue tickets, then mail, then items.
// Currencies of zero or less give no line, while list entries are copied whatever their count.
// Only item lines carry a TotalCount.
std::vector<RewardEntry> BFGameUtil::ToRewardEntries(const RewardSummary& s) {
  std::vector<RewardEntry> lines;
  auto currency = [&](int32_t amount, uint32_t uid) {
    if (amount > 0) lines.push_back({.IsMail = false, .ItemUID = uid, .Count = amount});
  };
  currency(s.Gold, GameConstants::GoldItemUID);
  currency(s.Heart, GameConstants::StaminaItemUID);
  currency(s.StarTicket, GameConstants::StarTicketItemUID);
  currency(s.ContinueTicket, GameConstants::ContinueTicketItemUID);
  if (s.MailItemList)
    for (const PacketItemCount& m : *s.MailItemList)
      lines.push_back({.IsMail = true, .ItemUID = m.ItemUID, .Count = m.Count});
  if (s.ItemList)
    for (const PacketItemCount& i : *s.ItemList)
      lines.push_back({.IsMail = false, .ItemUID = i.ItemUID, .Count = i.Count, .TotalCount = i.TotalCount});
  return lines;
}

// Items win over mail here, the reverse of the order in ToRewardEntries, and currencies are not
// looked at. 0 means that neither list has an entry.
uint32_t BFGameUtil::FirstRewardItemUid(const RewardSummary& s) {
  if (s.ItemList && !s.ItemList->empty()) return s.ItemList->front().ItemUID;
  if (s.MailItemList && !s.MailItemList->empty()) return s.MailItemList->front().ItemUID;
  return 0;
}

// Derives a counter from elapsed time: 1450 s at an interval of 600 gives 2, or 1 if the cap is 1.
// A start time in the future gives 0, and a start of 0 counts from 1970, which in practice fills
// the counter to its cap.
int32_t BFGameUtil::FilledCount(int64_t since, int32_t cap, int32_t interval) {
  const int64_t d = BFTimeUtil::UnixTimeSeconds() - since;
  if (d <= 0 || interval == 0) return 0;
  // The clamp runs in 64 bits before the narrowing cast, so a huge quotient cannot wrap.
  // std::clamp needs its upper bound not below the lower one, hence max(0, cap).
  return static_cast<int32_t>(std::clamp<int64_t>(d / interval, 0, std::max(0, cap)));
}

// No count is saved for this advert; it is worked out from the saved start time on each call.
int32_t BFGameUtil::RewardAdsRevivalCount() {
  return Client() == nullptr ? 0
                             : FilledCount(Client()->RewardAdsRevivalModifyTimeSec, Contents().MaxRewardAdsRevivalCount,
                                           Contents().RewardAdsRevivalFillIntervalTimeSec);
}

int64_t BFGameUtil::RewardAdsRevivalWaitSec() {
  return Client() == nullptr
             ? 0
             : WaitSec(Client()->RewardAdsRevivalModifyTimeSec, Contents().RewardAdsRevivalFillIntervalTimeSec);
}

int32_t BFGameUtil::RewardAdsHeartCount() {
  return Client() == nullptr ? 0
                             : FilledCount(Client()->RewardAdsHeartModifyTimeSec, Contents().MaxRewardAdsHeartCount,
                                           Contents().RewardAdsHeartFillIntervalTimeSec);
}

int64_t BFGameUtil::RewardAdsHeartWaitSec() {
  return Client() == nullptr
             ? 0
             : WaitSec(Client()->RewardAdsHeartModifyTimeSec, Contents().RewardAdsHeartFillIntervalTimeSec);
}

// Zero or less means the reset is due. This uses the local wall clock, unlike the Unix seconds of
// the revival and heart adverts, so the two kinds of time must not be mixed.
int64_t BFGameUtil::RouletteResetRemainSec() {
  return Client() == nullptr ? 0 : Client()->NextRewardAdsRouletteCountResetTimeSec - BFTimeUtil::LocalNowSeconds();
}

bool BFGameUtil::IsRewardAdsRouletteFull() {
  return BFAccountLogic::RewardAdsRouletteCount() == Contents().MaxRewardAdsRouletteCount;
}

bool BFGameUtil::IsRouletteAvailable() {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return false;
  const BFLocalData_Account& a = store->Account();
  // The stage level is required in both cases; beyond that, a due reset is enough even when the
  // saved count is 0.
  return a.UserData.BestClearStageLevel >= Contents().RouletteRewardStartStageLevel &&
         (a.OnlyClientData.RewardAdsRouletteCount > 0 || RouletteResetRemainSec() <= 0);
}

int64_t BFGameUtil::RouletteWaitSec() {
  // A due reset makes the saved play time irrelevant, so there is no wait. The availability test
  // also comes first because it is false without a store, which keeps Client() below from being
  // null.
  if (!IsRouletteAvailable() || RouletteResetRemainSec() <= 0) return 0;
  return Client()->NextRewardAdsRoulettePlayTimeSec - BFTimeUtil::LocalNowSeconds();
}

int64_t BFGameUtil::FreeGoldAdsWaitSec() {
  return Client() == nullptr ? 0 : Client()->NextFreeGoldAdsTimeSec - BFTimeUtil::LocalNowSeconds();
}

bool BFGameUtil::IsReviewLevelReached() {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  return store != nullptr &&
         store->Account().UserData.BestClearStageLevel >= Contents().AppEvaluateFirstShowClearStageLevel;
}

bool BFGameUtil::ShouldAskForReview(const BFAppEvaluateOptionData& option) {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return false;
  BFAppEvaluateRule rule;
  rule.AppEvaluation = store->Account().UserData.AppEvaluation;
  rule.ClearStageLevel = store->Account().UserData.BestClearStageLevel;
  rule.FirstShowClearStageLevel = Contents().AppEvaluateFirstShowClearStageLevel;
  rule.AfterShowDelayHour = Contents().AppEvaluateAfterShowDelayHour;
  // Unix milliseconds are scaled to ticks before the epoch offset, itself in ticks, is added.
  rule.NowUtcTicks = BFTimeUtil::EpochTicks + BFTimeUtil::UnixTimeMilliseconds() * BFTimeUtil::TicksPerMillisecond;
  return BFAppEvaluate::ShouldShow(option, rule);
}
