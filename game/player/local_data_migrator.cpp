/*
 * Builds an account in today's layout from the earlier one, field by field. Migrate resets a new
 * account and passes it to CopyOldAccount, which copies the plain values, folds the old star chest
 * index into counters, and then carries over mails, quests, weapons and tutorials. The star chest
 * step writes its results back into the old account before they are copied, so it has to run ahead
 * of those copies.
 */
#include "game/player/local_data_migrator.h"

#include <algorithm>
#include <cstdint>

#include "game/core/singleton.h"
#include "game/data/tag_categories.h"

// `old` is not const because its star chest values are changed. Migrating the same object again
// does not count the stars twice, since its index is 0 after the first pass.
BFLocalData_Account BFLocalDataMigrator::Migrate(BFLocalData_Account_Old& old, const BFChestCategory* chests) {
  BFLocalData_Account account;
  account.Reset();
  CopyOldAccount(old, account, chests);
  return account;
}

// Expects a freshly reset account: plain fields are overwritten, but quests, mails, weapons and
// tutorials are added to whatever is already there.
void BFLocalDataMigrator::CopyOldAccount(BFLocalData_Account_Old& old, BFLocalData_Account& account,
                                         const BFChestCategory* chests) {
  BFLocalUserData& u = account.UserData;
  BFLocalOnlyClientData& c = account.OnlyClientData;
  const BFLocalShareNormalData_Old& n = old.ShareUserData.NormalData;
  BFLocalBaseNormalData_Old& b = old.BaseNormalData;
  const BFLocalOnlyClientData_Old& oc = old.OnlyClientData;

  u.UserID = n.UserID;
  u.CreateVersion = old.CreateVersion;
  u.CreateVersionNumber = 0;
  u.Gold = b.Gold;
  u.BestClearStageLevel = n.BestClearStageLevel;
  u.TotalStarCount = n.TotalStarCount;
  u.ContinueTicket = b.ContinueTicket;
  u.HeartModifyTimeSec = b.HeartModifyTimeSec;
  u.EndMaxUpHeartTimeSec = oc.EndMaxUpHeartTimeSec;

  // The numbered fields start at 1 and the new accessors at 0, so RuneCount2 goes to RuneCount(1).
  // The order in these arrays is what pairs them.
  const int32_t runes[] = {b.RuneCount1, b.RuneCount2, b.RuneCount3};
  const int32_t boosts[] = {b.BoostCount1, b.BoostCount2, b.BoostCount3};
  for (int32_t i = 0; i < 3; ++i) {
    *u.RuneCount(i) = runes[i];
    *u.BoostCount(i) = boosts[i];
  }
  // Twelve entries to match the loop below; a weapon added to one must be added to the other.
  const int32_t weapons[] = {b.WeaponCount1, b.WeaponCount2,  b.WeaponCount3,  b.WeaponCount4,
                             b.WeaponCount5, b.WeaponCount6,  b.WeaponCount7,  b.WeaponCount8,
                             b.WeaponCount9, b.WeaponCount10, b.WeaponCount11, b.WeaponCount12};
  for (int32_t i = 0; i < 12; ++i) *u.WeaponCount(i) = weapons[i];

  // The index counts from 1, and 0 means there is nothing to convert. For example, with index 3
  // the table is asked for entry 2; if it gives used = 250 and max = 100 and the counter held 20,
  // the counter becomes 270, the season 250 / 100 = 2 and the index 0.
  if (b.CurrStarChestIndex > 0) {
    // Without any table both numbers are 0: the counter stays as it is, the season becomes 0 and
    // the index is still cleared.
    if (chests == nullptr) chests = BFSingleton<BFChestCategory>::Instance();
    const int32_t max = chests != nullptr ? chests->GetLastStarChestMaxStarCount(0) : 0;
    const int32_t used = chests != nullptr ? chests->GetOldUserMaxUseStarCount(b.CurrStarChestIndex - 1) : 0;
    // A damaged counter near the top of its range stays there rather than wrapping.
    b.StarChestNormalAccumUseStar =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{b.StarChestNormalAccumUseStar} + used, INT32_MIN, INT32_MAX));
    // The test for 0 keeps an absent table or an empty maximum from dividing by zero.
    b.StarChestSeason = max == 0 ? 0 : used / max;
    b.CurrStarChestIndex = 0;
  }
  // These read the values as converted above, or the stored ones when the index was already 0.
  u.StarChestSeason = b.StarChestSeason;
  u.StarChestTicket = b.StarChestTicket;
  u.StarChestNormalAccumUseStar = b.StarChestNormalAccumUseStar;
  u.StarChestTicketAccumUseStar = b.StarChestTicketAccumUseStar;
  u.AppEvaluation = b.AppEvaluation;
  u.OnlyonePurchase01 = old.BaseServerData.OnlyonePurchase1;

  c.ExistNewMailItem = oc.ExistNewMailItem;

  for (const BFLocalMailItemData_Old& mail : old.MailData.MailItemList) {
    // Only the two reward types have a counterpart in the new layout. A mail of another type is
    // skipped before anything is added.
    BFLocalMailItemData item;
    if (mail.Type == static_cast<int32_t>(BFMailType::RewardItem))
      item.Type = BFMailItemType::RewardItem;
    else if (mail.Type == static_cast<int32_t>(BFMailType::RewardDropItem))
      item.Type = BFMailItemType::RewardDropItem;
    else
      continue;
    item.ID = mail.ID;
    item.SendTimeSec = mail.SendTimeSec;
    item.LifeTimeSec = mail.LifeTimeSec;
    item.Count = mail.Count;
    item.Text = mail.Text;
    account.MailData.AddMail(item);
  }

  c.EquipWeaponUID = oc.EquipWeaponUID;
  c.EndWingFreeTimeSec = oc.EndWingFreeTimeSec;
  c.LastLoginGlobalUtcNowTimeSec = oc.LastLoginGlobalUtcNowTimeSec;
  c.DailyFreeWeaponUID = oc.DailyFreeWeaponUID;
  c.PrevDailyFreeWeaponUID = oc.PrevDailyFreeWeaponUID;
  c.EndDailyFreeWeaponTimeSec = oc.EndDailyFreeWeaponTimeSec;
  c.TodayDailyRewardIdx = oc.TodayDailyRewardIdx;
  c.DailyRewardAccepted = oc.DailyRewardAccepted;
  c.EndDailyRewardTimeSec = oc.EndDailyRewardTimeSec;
  c.NextFreeGoldAdsTimeSec = oc.NextFreeGoldAdsTimeSec;
  c.CurrDailyPuzzleLevel = oc.CurrDailyPuzzleLevel;
  c.DailyPuzzleEnter = oc.DailyPuzzleEnter;
  c.DailyPuzzleClear = oc.DailyPuzzleClear;
  c.NextDailyPuzzleTimeSec = oc.NextDailyPuzzleTimeSec;
  c.RewardAdsRevivalModifyTimeSec = oc.RewardAdsRevivalModifyTimeSec;
  c.RewardAdsHeartModifyTimeSec = oc.RewardAdsHeartModifyTimeSec;
  c.RewardAdsRouletteCount = oc.RewardAdsRouletteCount;
  c.NextRewardAdsRoulettePlayTimeSec = oc.NextRewardAdsRoulettePlayTimeSec;
  c.NextRewardAdsRouletteCountResetTimeSec = oc.NextRewardAdsRouletteCountResetTimeSec;

  // Quests and the infinite stage level lived in the old base data but belong to the client-only
  // data now, so they come from b and not from oc.
  c.QuestEndTimeSec = b.QuestEndTimeSec;
  c.IsQuestCompleteAll = b.IsQuestCompleteAll;
  for (const BFLocalQuestData& quest : b.QuestList) c.QuestList.push_back(quest);

  c.LastTryStageLevel = oc.LastTryStageLevel;
  c.ExistNewMailItem = oc.ExistNewMailItem;
  c.InfiniteStageLevel = b.InfiniteStageLevel;
  // Entries go in one by one through the account's own methods instead of by assigning the lists,
  // so any rule those methods keep applies to old entries too.
  for (uint32_t uid : oc.NewWeaponIDList) c.AddNewWeapon(uid);
  for (uint32_t id : old.TutorialData.CompleteTutorialIDList) account.TutorialData.AddCompleteTutorial(id);
}
