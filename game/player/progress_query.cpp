#include "game/player/progress_query.h"

#include "game/player/quest_progress.h"

bool BFProgressQuery::IsQuestActive(const BFPlayerState& player) {
  const BFQuestModule* quests = player.GetModule<BFQuestModule>();
  return quests != nullptr && quests->IsUnlockedByLevel && !quests->IsPeriodOver;
}
