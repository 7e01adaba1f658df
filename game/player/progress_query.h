#pragma once
// Read-only questions about the player's progress that screens and stage play ask.
class BFPlayerState;

class BFProgressQuery {
 public:
  // Quests are unlocked by level and the quest period is not over.
  static bool IsQuestActive(const BFPlayerState& player);
};
