#include "game/player/progress_query.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_save_manager.h"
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

bool BFProgressQuery::IsWeaponOnSale(uint32_t uid) {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr || BFAccountLogic::IsWeaponOwned(uid)) return false;
  if (uid == store->Account().OnlyClientData.PrevDailyFreeWeaponUID) return true;
  if (BFAccountLogic::HasUnownedDailyWeapons()) return false;
  const auto& list = GameConstants::DailyFreeWeaponUIDList;
  return std::find(list.begin(), list.end(), uid) != list.end();
}

int32_t BFProgressQuery::GetWeaponPrice(uint32_t uid, int32_t price) {
  if (!IsWeaponOnSale(uid)) return price;
  const BFContentsCommonCategory* contents = BFSingleton<BFContentsCommonCategory>::Instance();
  const float sale = contents != nullptr ? contents->BuyWeaponSaleValue : 0.0f;
  return price - static_cast<int32_t>(std::nearbyint(sale * static_cast<float>(price)));
}

BFProgressQuery::Offset BFProgressQuery::GetKitchenDecoOffset(uint32_t decoId,
                                                              const std::function<Offset(uint32_t)>& localPosition) {
  Offset sum;
  const BFKitchenDecoDataCategory* decos = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  if (decos == nullptr || !localPosition) return sum;
  std::shared_ptr<BFKitchenDecoData> row = decos->GetKitchenDecoData(decoId);
  for (size_t steps = 0; row != nullptr && steps < decos->KitchenDecoDataList.size(); ++steps) {
    const Offset own = localPosition(row->UID);
    sum.X += own.X;
    sum.Y += own.Y;
    if (row->ParentUID == 0) break;
    row = decos->GetKitchenDecoData(row->ParentUID);
  }
  return sum;
}
