/*
 * Collects the reminder inputs from the player state, the account and the tables, and feeds them
 * to the reminder schedule. The read gives up as a whole when the tag data manager, the player or
 * the login is missing, while a single missing module or category only leaves its fields at their
 * defaults. Going to the background reads the facts and reschedules; coming back only cancels and
 * needs no facts.
 */
#include "game/services/notification_facts.h"

#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_data_manager.h"
#include "game/player/account_logic.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/player/quest_progress.h"

namespace {

bool LoggedIn(const BFPlayerState& player) {
  const BFSessionModule* session = player.GetModule<BFSessionModule>();
  return session != nullptr && session->HasUserID();
}

}  // namespace

std::optional<BFNotificationFacts> BFReadNotificationFacts() {
  const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // The null test on player has to stay ahead of LoggedIn, which takes the dereferenced player.
  if (BFSingleton<BFTagDataManager>::Instance() == nullptr || player == nullptr || !LoggedIn(*player))
    return std::nullopt;
  BFNotificationFacts f;
  f.LoggedIn = true;
  // Without a wallet module the value stays 0, and Reschedule then sets no hearts reminder.
  if (const BFHeartWalletModule* wallet = player->GetModule<BFHeartWalletModule>())
    f.HeartsFullInMilliseconds = wallet->MillisecondsUntilFull();
  f.BestClearStageLevel = BFProgressQuery::BestClearStageLevel();
  f.LegacyAccount = BFAccountLogic::IsLegacyAccount();
  for (uint32_t uid : GameConstants::WeaponItemUIDList)
    if (!BFAccountLogic::IsWeaponOwned(uid)) ++f.UnownedWeaponCount;
  if (const BFQuestModule* quests = player->GetModule<BFQuestModule>()) f.QuestCompleteAll = quests->IsQuestCompleteAll;
  // Without this category the start levels stay 0, so a best level of 0 already passes the daily
  // and roulette checks, and the come-back reminder uses hour 0 + 9 = 9.
  if (const BFContentsCommonCategory* common = BFSingleton<BFContentsCommonCategory>::Instance()) {
    f.DailyRewardStartStageLevel = common->DailyRewardStartStageLevel;
    f.RouletteRewardStartStageLevel = common->RouletteRewardStartStageLevel;
    f.UseDailyFreeWeaponStartLevel = common->UseDailyFreeWeaponStartLevel;
    f.PushPlayerReconnectInduceTimeHour = common->PushPlayerReconnectInduceTimeHour;
  }
  if (const BFQuestCategory* questTable = BFSingleton<BFQuestCategory>::Instance())
    f.QuestStartStageLevel = questTable->QuestStartStageLevel;
  return f;
}

void BFRescheduleNotificationsFromGame() {
  const std::optional<BFNotificationFacts> facts = BFReadNotificationFacts();
  if (!facts) return;
  const BFOptionManager* options = BFSingleton<BFOptionManager>::Instance();
  BFLocalNotification::Reschedule(*facts, options ? options->GetPushOption() : BFPushOptionData::Defaults());
}

void BFCancelNotificationsOnReturn() {
  const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // With no player or login this passes false and cancels nothing scheduled, yet the displayed
  // reminders are still cleared below.
  BFLocalNotification::CancelScheduled(player != nullptr && LoggedIn(*player));
  BFNotificationCenter::CancelAllDisplayed();
}
