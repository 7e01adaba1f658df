#pragma once
// Rewards: rolling a reward drop into a bundle, granting a bundle into the saved account, and the
// item helpers the handlers share.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/player/packets.h"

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
};

class BFGameUtil {
 public:
  // Never empty-handed by error: an unknown drop gives an empty bundle. Uses the engine's shared
  // random generator.
  static RewardBundle RollRewardDrop(uint32_t rewardDropId);
  // Every amount and every entry's count times the factor.
  static void MultiplyBundle(RewardBundle& bundle, int32_t factor);
};

class BFItemHelper {
 public:
  // The UID's place in the game's list of weapons, consumables or boosters; -1 when absent.
  static int32_t GetWeaponSlotIndex(uint32_t uid);
  static int32_t GetConsumeSlotIndex(uint32_t uid);
  static int32_t GetBoostSlotIndex(uint32_t uid);
};
