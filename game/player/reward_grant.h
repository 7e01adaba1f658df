#pragma once
// Rewards: rolling a reward drop into a bundle, granting a bundle into the saved account, and the
// item helpers the handlers share.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/player/packets.h"

struct BFAppEvaluateOptionData;

class BFRewardGrant {
 public:
  // Into the account of the program's store, marking it: currencies, hearts, items at once and
  // mail items as new item mails.
  static RewardSummary GrantReward(const RewardBundle& bundle);
  // Rolls the drop and grants it.
  static RewardSummary GrantDrop(uint32_t rewardDropId, RewardBundle* rolled = nullptr);
  // Adds b into a; the times are b's.
  static void MergeSummary(RewardSummary& a, const RewardSummary& b);
  // Takes one of each listed booster but the free one; false, taking nothing, when any is not
  // stocked. A booster named twice needs two. Does not mark.
  static bool UseBoosts(const std::vector<uint32_t>& boosts, uint32_t freeBoost);
  // One entry per saved quest, in order.
  static std::vector<PacketQuestState> BuildQuestStateList();
  // One slot per roulette row, in order.
  static std::vector<RouletteSlotInfo> BuildRouletteSlots();
  // The normal season stars reached the last chest, and the ticket chests are done or have no
  // ticket left.
  static bool IsStarChestSeasonDone();

  // Quest advancers: each changed quest appends its state to the list. Quests advance only while
  // active, except FreeGift quests, which advance while locked too (without the new-reward mark).
  static void AdvanceStageQuests(std::vector<PacketQuestState>& list, const PacketQuestCounter& counter);
  static void AdvanceDailyWeaponQuest(std::vector<PacketQuestState>& list, uint32_t weaponUid);
  static void AdvanceQuests(std::vector<PacketQuestState>& list, BFQuestComplementType condition, int32_t amount);
};

class BFGameUtil {
 public:
  // Never empty-handed by error: an unknown drop gives an empty bundle. Uses the engine's shared
  // random generator.
  static RewardBundle RollRewardDrop(uint32_t rewardDropId);
  // Every amount and every entry's count times the factor.
  static void MultiplyBundle(RewardBundle& bundle, int32_t factor);
  // One item of an assigned drop's first group, picked as a roll would; zeros for other drops.
  static RouletteSlotInfo PeekAssignDrop(uint32_t rewardDropId);
  // The drop's first item can be given: anything but a weapon, and a weapon only to a legacy
  // account that does not own it.
  static bool IsRewardItemUsable(uint32_t rewardDropId);
  // 0 without a chest row; else its normal reward, or the replacement when that is not usable.
  static uint32_t GetChestRewardId(uint32_t chestIndex);
  // Into the player state (the screens' copy): currencies, heart times, items, the new-mail mark.
  static void ApplyRewardSummary(const RewardSummary& summary);
  // Sends UpdateQuest when quests are unlocked and the period is over.
  static void RequestQuestUpdateIfExpired();
  // Screen lines of a grant: gold, hearts, star tickets, continue tickets, mailed items, items.
  static std::vector<RewardEntry> ToRewardEntries(const RewardSummary& summary);
  // The first item of the grant, else its first mailed item, else 0.
  static uint32_t FirstRewardItemUid(const RewardSummary& summary);

  // Refills counted from a start time (Unix seconds): whole intervals since, within 0..cap.
  static int32_t FilledCount(int64_t since, int32_t cap, int32_t interval);
  static int32_t RewardAdsRevivalCount();
  static int64_t RewardAdsRevivalWaitSec();
  static int32_t RewardAdsHeartCount();
  static int64_t RewardAdsHeartWaitSec();
  // The roulette and free-present gates, in local seconds.
  static int64_t RouletteResetRemainSec();
  static bool IsRewardAdsRouletteFull();
  static bool IsRouletteAvailable();
  static int64_t RouletteWaitSec();
  static int64_t FreeGoldAdsWaitSec();
  static bool IsFreeGoldAdsReady() { return FreeGoldAdsWaitSec() <= 0; }

  // The rating prompt: never once rated; otherwise by the stored choice, a reminder waiting the
  // table's hours since it was chosen.
  static bool IsReviewLevelReached();
  static bool ShouldAskForReview(const BFAppEvaluateOptionData& option);
};

class BFItemHelper {
 public:
  // The UID's place in the game's list of weapons, consumables or boosters; -1 when absent.
  static int32_t GetWeaponSlotIndex(uint32_t uid);
  static int32_t GetConsumeSlotIndex(uint32_t uid);
  static int32_t GetBoostSlotIndex(uint32_t uid);

  // The first item of the first group of an assigned drop; 0 otherwise.
  static uint32_t GetAssignDropFirstItemUid(uint32_t rewardDropId);
  // The gold price of a shop row (`BuyPriceAmount`); 0 for a row the table does not hold.
  static int32_t GetShopItemPrice(uint32_t shopItemUid);

  // Star chests of the new list, by index.
  static int32_t SeasonStarBase(int32_t season);
  // The first chest whose count for the season is above the stars; the last chest when none is.
  static int32_t GetStarChestIndexForStars(int32_t stars, int32_t season);
  // From the chest the spent stars point at, the first whose count is above the stars; -1 when
  // the list ends first.
  static int32_t NextReadyStarChestIndex(int32_t spent, int32_t stars, int32_t season);
};
