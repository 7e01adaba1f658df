#pragma once
// The board's services over the player data and the analytics: the used-seed and merge
// explanation records of the local record store, the player's quests and the analytics facade.
#include "game/rules/model/board_services.h"

class BFPlayerState;

class BFIngameBoardServices final : public IBFBoardServices {
 public:
  // The player whose quests count; none counts without one. Not owned.
  void SetPlayer(const BFPlayerState* player) { m_Player = player; }

  void LogEvent(const std::string& name, const EventParams& params) override;
  std::optional<BFUsedSeeds> LoadUsedSeeds() override;
  void SaveUsedSeeds(const BFUsedSeeds& seeds) override;
  bool IsMergeExplained(bool rainbow) override;
  void SetMergeExplained(bool rainbow, bool value) override;
  std::optional<BFBoardQuest> FindActiveQuest(BFQuestComplementType type) const override;

 private:
  const BFPlayerState* m_Player = nullptr;
};
