#include "game/player/progress_query.h"

#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/player/player_modules.h"
#include "game/player/quest_progress.h"

int32_t BFProgressQuery::GetStarChestMaxStars(int32_t chestNumber, int32_t season) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  std::shared_ptr<BFChestData> chest = chests != nullptr ? chests->GetNewStarChestByIndex(chestNumber - 1) : nullptr;
  return chest != nullptr ? chest->GetMaxStarCount(season) : 0;
}

float BFProgressQuery::StarChestProgress(const BFPlayerState& player, int32_t stars, int32_t max, int32_t chestNumber) {
  const BFStarChestModule* module = player.GetModule<BFStarChestModule>();
  const int32_t prev = GetStarChestMaxStars(chestNumber, module != nullptr ? module->StarChestSeason : 0);
  // An empty span would divide by zero: it reads as reached once the stars are there.
  if (max == prev) return stars >= max ? 1.0f : 0.0f;
  return static_cast<float>(stars - prev) / static_cast<float>(max - prev);
}

bool BFProgressQuery::IsQuestActive(const BFPlayerState& player) {
  const BFQuestModule* quests = player.GetModule<BFQuestModule>();
  return quests != nullptr && quests->IsUnlockedByLevel && !quests->IsPeriodOver;
}
