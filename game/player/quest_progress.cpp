#include "game/player/quest_progress.h"

QuestProgress* BFQuestModule::FindByType(BFQuestComplementType type) {
  for (QuestProgress& q : Quests)
    if (q.ComplementType == type) return &q;
  return nullptr;
}

const QuestProgress* BFQuestModule::FindByType(BFQuestComplementType type) const {
  return const_cast<BFQuestModule*>(this)->FindByType(type);
}

bool BFProgressQuery::IsQuestActive(const BFPlayerState& player) {
  const BFQuestModule* quests = player.GetModule<BFQuestModule>();
  return quests != nullptr && quests->IsUnlockedByLevel && !quests->IsPeriodOver;
}
