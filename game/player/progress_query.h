#pragma once
// Read-only questions about the player's progress that screens and stage play ask.
class BFPlayerState;

#include <cstdint>

class BFProgressQuery {
 public:
  // The star maximum of new star chest number `chestNumber` (from 1) in the season; 0 when there
  // is no such chest.
  static int32_t GetStarChestMaxStars(int32_t chestNumber, int32_t season);
  // (stars - previous chest's maximum) / (max - previous chest's maximum); when the two maxima
  // are equal, 1 once the stars reach max and 0 before.
  static float StarChestProgress(const BFPlayerState& player, int32_t stars, int32_t max, int32_t chestNumber);

  // Quests are unlocked by level and the quest period is not over.
  static bool IsQuestActive(const BFPlayerState& player);
};
