/*
 * Carries server responses into the player state and reports them as player events. ApplyResponse
 * lets Apply change the state first and then runs the callback, so a screen reads the new values.
 * Apply picks a branch by packet type; the grants go through ApplyRewardSummary, and quest lists
 * through SetQuests. Some responses carry totals, which replace the stored value, and others carry
 * changes, which are added, so each branch has to use the matching setter. A missing module skips
 * its own step.
 */
#include "game/player/response_applier.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "game/core/app_environment.h"
#include "game/core/local_flags.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/account_sync.h"
#include "game/player/local_save_manager.h"
#include "game/player/player_events.h"
#include "game/player/player_modules.h"
#include "game/player/quest_progress.h"
#include "game/player/reward_grant.h"

namespace {

// Levels above this are test levels: their general and daily events are not reported.
constexpr int32_t kReportedLevelCut = 100000;

// Pads to at least four digits: 7 becomes "0007", while 12345 keeps all five.
std::string D4(int32_t v) { return fmt::format("{:04d}", v); }
std::string Num(int64_t v) { return std::to_string(v); }
// Whole seconds, halves to even, six digits.
std::string PlayTime(float seconds) { return fmt::format("{:06d}", static_cast<int64_t>(std::nearbyint(seconds))); }

// Any value other than the two named ones is reported as "MaxCount", so a new field type needs its
// own case to appear under its own name.
const char* DailyFieldName(DailyFieldType t) {
  switch (t) {
    case DailyFieldType::Normal:
      return "Normal";
    case DailyFieldType::Random:
      return "Random";
    default:
      return "MaxCount";
  }
}

int32_t BestClearStageLevel() {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  // Without a save store the level reads as 0, which the events then show as "0000".
  return store != nullptr ? store->Account().UserData.BestClearStageLevel : 0;
}

// Logged once per device, while its flag is unset, with the best cleared level.
void FirstTime(bool (*isFirst)(), void (*mark)(), std::string_view event, bool levelCut = true) {
  if (!isFirst()) return;
  // The flag is set before the level test, so a player above the cut uses up the first time
  // without an event being logged.
  mark();
  const int32_t best = BestClearStageLevel();
  if (levelCut && best > kReportedLevelCut) return;
  BFPlayerEvents::Log(std::string(event), {{"BestClearFieldLevel", D4(best)}});
}

void SetQuests(BFQuestModule* quests, const std::vector<PacketQuestState>& list) {
  if (quests == nullptr) return;
  // Updates only the groups in the list; records of other groups stay as they are. A caller that
  // wants a full replacement clears the module first, as the login branch does.
  for (const PacketQuestState& q : list) quests->SetQuestState(q.QuestGroupID, q.QuestID, q.QuestValue, q.IsComplete);
}

void SetHeartTime(BFHeartWalletModule* wallet, int64_t t) {
  // Zero means that the response carries no new time, so the stored one is kept. Branches that
  // must be able to write 0 call the wallet directly.
  if (wallet != nullptr && t != 0) wallet->SetHeartModifyTime(t);
}

// Boosters of an entry, the free one skipped; a missing line ends the step (false).
bool UseBoosters(BFItemModule* items, const std::vector<uint32_t>& boosts, uint32_t freeBoost) {
  // Boosters are used one by one, and the walk stops at the first one without a line. With {11,
  // 12, 13}, 11 free and 13 missing, 12 is used up and the result is false. The callers then leave
  // their branch, so neither the heart time nor the enter event follows.
  for (uint32_t uid : boosts) {
    // The free booster costs nothing, so it needs no line in the item module either.
    if (uid == freeBoost) continue;
    if (items == nullptr || items->GetItem(uid) == nullptr) return false;
    items->UseItem(uid, 1);
  }
  return true;
}

void Revived(BFHeartWalletModule* wallet, int32_t changeGold, int32_t changeTicket, bool isAds, const char* event,
             BFPlayerEvents::Params params, bool goldContinueAttribution) {
  // The changes are signed and added as they come: -900 lowers the gold by 900. Zero means that
  // this currency was not used.
  if (wallet != nullptr && changeGold != 0) wallet->AddGold(changeGold);
  if (wallet != nullptr && changeTicket != 0) wallet->AddContinueTicket(changeTicket);
  // Sent only where the caller asks for it and gold was part of the price; a revival paid with a
  // ticket or an ad does not count.
  if (goldContinueAttribution && changeGold != 0) BFPlayerEvents::LogAttribution("Gold_continue");
  // The event reports the size of the payment, so a change of -900 is logged as "900". The
  // parameters were passed by value, which lets these two be added to the caller's set.
  params["UseGold"] = Num(std::abs(changeGold));
  params["UseCTicket"] = Num(std::abs(changeTicket));
  // The stage's name pattern arrives as an argument, hence fmt::runtime, since it is not known at
  // compile time. An ad revival turns "lvlg_{}GeneralStage" into "lvlg_AdsRevivalGeneralStage".
  BFPlayerEvents::Log(fmt::format(fmt::runtime(event), isAds ? "AdsRevival" : "Revival"), params);
}

}  // namespace

void BFGameUtil::ApplyRewardSummary(const RewardSummary& s) {
  // Looks the modules up itself, so a caller needs nothing but the summary.
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  if (player == nullptr) return;
  auto* wallet = player->GetModule<BFHeartWalletModule>();
  auto* chest = player->GetModule<BFStarChestModule>();
  auto* items = player->GetModule<BFItemModule>();
  auto* mailbox = player->GetModule<BFMailboxModule>();
  if (wallet != nullptr) {
    // In a summary, 0 means "not part of this reward". Gold and tickets are amounts to add, while
    // the three times replace the stored ones, so without the tests a reward of gold alone would
    // wipe the running times.
    if (s.Gold != 0) wallet->AddGold(s.Gold);
    if (s.ContinueTicket != 0) wallet->AddContinueTicket(s.ContinueTicket);
    if (s.HeartModifyTimeSec != 0) wallet->SetHeartModifyTime(s.HeartModifyTimeSec);
    if (s.EndWingFreeTimeSec != 0) wallet->SetEndWingFreeTime(s.EndWingFreeTimeSec);
    if (s.EndMaxUpHeartTimeSec != 0) wallet->SetEndMaxUpHeartTime(s.EndMaxUpHeartTimeSec);
  }
  // The setter takes a total, so the reward is added to the present count first: 2 tickets and a
  // reward of 3 store 5.
  if (chest != nullptr && s.StarTicket != 0) chest->SetStarChestTicket(chest->StarChestTicket + s.StarTicket);
  // The list is optional, so its presence is tested before it is read.
  if (items != nullptr && s.ItemList)
    for (const PacketItemCount& item : *s.ItemList) items->AddItem(item.ItemUID, item.Count, false);
  // Only raises the flag; the mails themselves are not added here but arrive with the mail list. A
  // summary without mail leaves a flag that is already set.
  if (mailbox != nullptr && s.MailItemList && !s.MailItemList->empty()) mailbox->HasNewMail = true;
}

void BFResponseApplier::ApplyResponse(BFPacket& response, const BFResponseCallback& callback) {
  Apply(response);
  // Runs for a failed response too, although Apply changed nothing then, so the callback has to
  // look at IsSuccess itself.
  if (callback) callback(response);
}

void BFResponseApplier::Apply(BFPacket& response) {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // A failed response changes no state and logs no event.
  if (!response.IsSuccess || player == nullptr) return;
  auto* session = player->GetModule<BFSessionModule>();
  auto* equip = player->GetModule<BFEquipWeaponModule>();
  auto* wallet = player->GetModule<BFHeartWalletModule>();
  auto* items = player->GetModule<BFItemModule>();
  auto* mailbox = player->GetModule<BFMailboxModule>();
  auto* quests = player->GetModule<BFQuestModule>();
  auto* tutorials = player->GetModule<BFTutorialProgressModule>();
  auto* lobby = player->GetModule<BFLobbyDirectModule>();
  auto* chest = player->GetModule<BFStarChestModule>();
  auto* kitchen = player->GetModule<BFKitchenDecoModule>();
  // Fetches the lobby's stage clear reward record when a branch needs it. It is null without the
  // lobby module, so the callers test the result.
  auto clearDirect = [&]() {
    return lobby != nullptr
               ? lobby->GetDirect<StageClearRewardDirect>(static_cast<int32_t>(LobbyDirectType::StageClearReward))
               : nullptr;
  };

  // Each branch casts the packet without a runtime check, so PacketType must name the class that
  // the object really has.
  switch (response.PacketType) {
    case BFPacketType::Login: {
      auto& r = static_cast<LoginResponse&>(response);
      if (session != nullptr) {
        session->SetUserID(r.UserID);
        session->SetDailyRewardState(r.DailyRewardState.TodayDailyRewardIdx, r.DailyRewardState.EndDailyRewardTimeSec,
                                     r.DailyRewardState.DailyRewardAccepted);
      }
      if (wallet != nullptr) {
        // Login brings totals, so the wallet is set and not added to. The times are written even
        // when they are 0, which clears a value left from before.
        wallet->SetGold(r.Gold);
        wallet->SetContinueTicket(r.ContinueTicket);
        wallet->SetKitchenDecoAccumUseStar(r.KitchenDecoAccumUseStar);
        wallet->SetHeartModifyTime(r.HeartModifyTimeSec);
        wallet->SetEndWingFreeTime(r.EndWingFreeTimeSec);
        wallet->SetEndMaxUpHeartTime(r.EndMaxUpHeartTimeSec);
      }
      // Covers only the items that the server lists; the other lines keep what the table rebuild
      // gave them.
      if (items != nullptr)
        for (const PacketItemCount& item : r.ItemList) items->SetItem(item.ItemUID, item.Count, item.IsNew);
      if (equip != nullptr) equip->SetEquipWeaponUID(r.EquipWeaponUID);
      if (quests != nullptr) {
        // Must come first: it empties the list, so that groups the server no longer sends
        // disappear, and it also clears the end time and the flag written on the next two lines.
        quests->Reset();
        quests->QuestEndTimeSec = r.QuestEndTimeSec;
        quests->IsQuestCompleteAll = r.IsQuestCompleteAll;
        SetQuests(quests, r.QuestList);
      }
      if (tutorials != nullptr)
        for (const PacketTutorialState& t : r.TutorialList)
          tutorials->SetState(t.TutorialUID, t.State);
      if (mailbox != nullptr) {
        mailbox->ClearMails();
        for (const PacketMailItem& m : r.MailList)
          mailbox->SetMail(m.ID, m.Type, m.Count, m.SendTimeSec, m.LifeTimeSec, m.Text);
        // Taken from the server as it stands and not derived from the list, so the flag and the
        // number of mails are independent.
        mailbox->HasNewMail = r.ExistNewMailItem;
      }
      // The listed decorations are the owned ones. An id without an entry is passed over, and no
      // entry is set back to unowned here.
      if (kitchen != nullptr)
        for (const PacketKitchenDeco& d : r.KitchenDecoList)
          if (BFKitchenDecoModule::Entry* entry = kitchen->Find(d.ID)) {
            entry->IsOwned = true;
            entry->SelectItemOrder = d.SelectItemOrder;
          }
      if (chest != nullptr)
        chest->SetAll(r.StarChestNormalAccumUseStar, r.StarChestTicketAccumUseStar, r.StarChestTicket,
                      r.StarChestSeason, r.NormalStarChestIndex, r.TicketStarChestIndex);
      BFPlayerEvents::Log("usr_Login", {{"UserID", r.UserID},
                                        {"AuthID", BFAccountSync::AuthUserId()},
                                        {"AppVersion", BFAppEnvironment::AppVersion},
                                        {"BuildVersion", BFAppEnvironment::BuildVersion},
                                        {"CreatedVersionNumber", Num(r.CreateVersionNumber)},
                                        {"CreatedVersion", r.CreateVersion},
                                        {"UtcTimeSec", Num(BFTimeUtil::UtcNowSeconds())},
                                        {"OffsetSec", Num(BFTimeUtil::UtcOffsetSeconds())}});
      break;
    }
    case BFPacketType::CreateAccount: {
      auto& r = static_cast<CreateAccountResponse&>(response);
      // Only reports the new account; the player state is left for the login response to fill.
      BFPlayerEvents::Log("usr_CreateGuest", {{"UserID", r.ID},
                                              {"AppVersion", BFAppEnvironment::AppVersion},
                                              {"BuildVersion", BFAppEnvironment::BuildVersion},
                                              {"BuildNumber", Num(BFAppEnvironment::BuildNumber)}});
      BFPlayerEvents::LogAttribution("account_created");
      break;
    }
    case BFPacketType::UpdateDailyContents: {
      auto& r = static_cast<UpdateDailyContentsResponse&>(response);
      if (session != nullptr)
        session->SetDailyRewardState(r.TodayDailyRewardIdx, r.EndDailyRewardTimeSec, r.DailyRewardAccepted);
      // Without a quest list, the flag and the end time in the response are ignored as well, and
      // the quests stay as they were.
      if (quests != nullptr && r.QuestStateList) {
        quests->IsQuestCompleteAll = r.IsQuestCompleteAll;
        quests->QuestEndTimeSec = r.QuestEndTimeSec;
        SetQuests(quests, *r.QuestStateList);
      }
      break;
    }
    case BFPacketType::GetMailList: {
      auto& r = static_cast<GetMailListResponse&>(response);
      if (mailbox == nullptr) break;
      // The response holds the whole mailbox, so the old mails go first and ones deleted on the
      // server do not linger.
      mailbox->ClearMails();
      for (const PacketMailItem& m : r.MailList)
        mailbox->SetMail(m.ID, m.Type, m.Count, m.SendTimeSec, m.LifeTimeSec, m.Text);
      mailbox->HasNewMail = r.MailListFlag;
      break;
    }
    // Takes out just the listed mails; the new mail flag is not touched.
    case BFPacketType::RemoveMail:
      if (mailbox != nullptr)
        for (int32_t id : static_cast<RemoveMailResponse&>(response).MailIDList) mailbox->RemoveMail(id);
      break;
    case BFPacketType::UpdateQuest: {
      auto& r = static_cast<UpdateQuestResponse&>(response);
      if (quests == nullptr) break;
      // Unlike at login, the records are not cleared first, so groups that the response leaves out
      // keep their progress.
      quests->QuestEndTimeSec = r.QuestEndTimeSec;
      quests->IsQuestCompleteAll = r.IsQuestCompleteAll;
      SetQuests(quests, r.QuestStateList);
      break;
    }
    case BFPacketType::ClearQuest: {
      auto& r = static_cast<ClearQuestResponse&>(response);
      // The reward is granted first, then the quest's new state goes through the same path as a
      // list, here with one element.
      BFGameUtil::ApplyRewardSummary(r.GrantResult);
      SetQuests(quests, {r.QuestState});
      break;
    }
    case BFPacketType::CompleteQuestAll:
      BFGameUtil::ApplyRewardSummary(static_cast<CompleteQuestAllResponse&>(response).GrantResult);
      // Set here directly, because the branch takes nothing but the reward from the response.
      if (quests != nullptr) quests->IsQuestCompleteAll = true;
      BFPlayerEvents::LogAttribution("DailyQuest_success");
      break;
    case BFPacketType::GetDailyReward: {
      auto& r = static_cast<GetDailyRewardResponse&>(response);
      BFGameUtil::ApplyRewardSummary(r.DailyReward);
      if (session != nullptr)
        session->SetDailyRewardState(r.DailyRewardState.TodayDailyRewardIdx, r.DailyRewardState.EndDailyRewardTimeSec,
                                     r.DailyRewardState.DailyRewardAccepted);
      // The key serves both as the once-flag and as the name of the reported event, so each reward
      // index has its own. The report depends on MarkOnce answering true.
      const std::string key = BFOnceFlags::DailyRewardKey(r.RewardIndex);
      if (BFOnceFlags::MarkOnce(key)) BFPlayerEvents::LogAttribution(key);
      break;
    }
    case BFPacketType::ClearTutorial:
      // The response names only the tutorial, and receiving it means that the tutorial is
      // complete.
      if (tutorials != nullptr) tutorials->SetState(static_cast<ClearTutorialResponse&>(response).TutorialUID, TutorialState::Complete);
      break;
    case BFPacketType::SelectIngameSkill: {
      const uint32_t uid = static_cast<SelectIngameSkillResponse&>(response).WeaponUID;
      if (equip != nullptr) equip->ChangeEquipWeapon(uid);
      // Choosing a weapon counts as having seen it, so the new mark goes. The entry branches for
      // normal and infinite stages do the same.
      if (ItemCount* line = items != nullptr ? items->GetItem(uid) : nullptr) line->IsNew = false;
      break;
    }
    case BFPacketType::EnterNormalStage: {
      auto& r = static_cast<EnterNormalStageResponse&>(response);
      // Comes before the boosters, so the weapon is equipped even when a missing booster line ends
      // the branch early.
      if (equip != nullptr) equip->ChangeEquipWeapon(r.WeaponUID);
      if (ItemCount* line = items != nullptr ? items->GetItem(r.WeaponUID) : nullptr) line->IsNew = false;
      if (!UseBoosters(items, r.BoostUIDList, r.FreeBoostUID)) break;
      SetHeartTime(wallet, r.HeartModifyTimeSec);
      // The level in the event comes from the stage's field data; the stage number from the
      // response is used when there is none.
      std::shared_ptr<BFFieldData> field = BFAccountLogic::GetLevelField(r.StageLevel);
      const int32_t level = field != nullptr ? field->Level : r.StageLevel;
      // Entries that cost no heart are not reported, except at level 1. Level 1 is logged without
      // a heart, level 37 only with one, and level 100001 not at all.
      if ((r.UsedHeart || level == 1) && level <= kReportedLevelCut)
        BFPlayerEvents::Log(
            r.IsRetry ? "lvlg_RetryGeneralStage" : "lvlg_EnterGeneralStage",
            {{"FieldLevel", D4(level)}, {"WeaponID", Num(r.WeaponUID)}, {"FreeBoostID", Num(r.FreeBoostUID)}});
      break;
    }
    case BFPacketType::EnterDailyStage: {
      auto& r = static_cast<EnterDailyStageResponse&>(response);
      // A daily entry changes neither the equipped weapon nor the heart time; only the boosters
      // are used up.
      if (!UseBoosters(items, r.BoostUIDList, r.FreeBoostUID)) break;
      if (r.FieldLevel <= kReportedLevelCut)
        BFPlayerEvents::Log(r.IsRetry ? "lvld_RetryDailyStage" : "lvld_EnterDailyStage",
                            {{"FieldLevel", D4(r.FieldLevel)},
                             {"WeaponID", Num(r.WeaponUID)},
                             {"BestClearFieldLevel", D4(BestClearStageLevel())},
                             {"FreeBoostID", Num(r.FreeBoostUID)},
                             {"DailyFieldType", DailyFieldName(r.DailyFieldType)}});
      // The false switches the level cut off, so this first entry is logged for test levels too.
      // It is separate from the event above, which does obey the cut.
      FirstTime(&BFLocalFlags::IsFirstEnterDailyStage, &BFLocalFlags::MarkFirstEnterDailyStage,
                BFLocalFlags::FirstEnterDailyStageEvent, false);
      break;
    }
    case BFPacketType::EnterInfiniteStage: {
      auto& r = static_cast<EnterInfiniteStageResponse&>(response);
      if (equip != nullptr) equip->ChangeEquipWeapon(r.WeaponUID);
      if (ItemCount* line = items != nullptr ? items->GetItem(r.WeaponUID) : nullptr) line->IsNew = false;
      if (!UseBoosters(items, r.BoostUIDList, r.FreeBoostUID)) break;
      SetHeartTime(wallet, r.HeartModifyTimeSec);
      // Infinite stages have no level cut, so every entry that gets past the boosters is reported.
      BFPlayerEvents::Log(
          r.IsRetry ? "lvli_RetryInfiniteStage" : "lvli_EnterInfiniteStage",
          {{"FieldLevel", D4(r.FieldLevel)}, {"WeaponID", Num(r.WeaponUID)}, {"FreeBoostID", Num(r.FreeBoostUID)}});
      break;
    }
    case BFPacketType::ClearNormalStage: {
      auto& r = static_cast<ClearNormalStageResponse&>(response);
      SetHeartTime(wallet, r.HeartModifyTimeSec);
      // Added without a test for 0, unlike in a reward summary, because adding nothing changes
      // nothing.
      if (wallet != nullptr) wallet->AddGold(r.RewardGold);
      // Hands the same gold and stars to the lobby record. The gold is already in the wallet by
      // then, so whoever reads the record must not add it again.
      if (StageClearRewardDirect* direct = clearDirect()) direct->AddClearReward(r.RewardGold, r.RewardStar);
      // A clear resets the counters that the failed branches increment, in each of the three stage
      // kinds.
      BFLocalFlags::ResetCounters();
      SetQuests(quests, r.QuestStateList);
      if (r.FieldLevel <= kReportedLevelCut)
        BFPlayerEvents::Log("lvlg_ClearGeneralStage", {{"FieldLevel", D4(r.FieldLevel)},
                                                       {"WeaponID", Num(r.PlayWeaponUID)},
                                                       {"RemainMoveCount", Num(r.RemainMoveCount)},
                                                       {"UseSkillCount", Num(r.UseSkillCount)},
                                                       {"PlayTimeSec", PlayTime(r.PlayTimeSec)}});
      // Stands outside the level cut: whether a stage is a milestone is decided by BFOnceFlags
      // alone.
      if (BFOnceFlags::IsMilestoneStage(r.FieldLevel))
        BFPlayerEvents::LogAttribution(BFOnceFlags::StageKey(r.FieldLevel));
      break;
    }
    case BFPacketType::ClearDailyStage: {
      auto& r = static_cast<ClearDailyStageResponse&>(response);
      if (wallet != nullptr) wallet->AddGold(r.RewardGold);
      // Daily stages pass 0 stars, so the lobby record receives gold only.
      if (StageClearRewardDirect* direct = clearDirect()) direct->AddClearReward(r.RewardGold, 0);
      BFLocalFlags::ResetCounters();
      SetQuests(quests, r.QuestStateList);
      if (r.FieldLevel <= kReportedLevelCut)
        BFPlayerEvents::Log("lvld_ClearDailyStage", {{"FieldLevel", D4(r.FieldLevel)},
                                                     {"WeaponID", Num(r.PlayWeaponUID)},
                                                     {"RemainMoveCount", Num(r.RemainMoveCount)},
                                                     {"UseSkillCount", Num(r.UseSkillCount)},
                                                     {"PlayTimeSec", PlayTime(r.PlayTimeSec)},
                                                     {"DailyFieldType", DailyFieldName(r.DailyFieldType)}});
      break;
    }
    case BFPacketType::ClearInfiniteStage: {
      auto& r = static_cast<ClearInfiniteStageResponse&>(response);
      SetHeartTime(wallet, r.HeartModifyTimeSec);
      if (wallet != nullptr) wallet->AddGold(r.RewardGold);
      if (StageClearRewardDirect* direct = clearDirect()) direct->AddClearReward(r.RewardGold, r.RewardStar);
      BFLocalFlags::ResetCounters();
      SetQuests(quests, r.QuestStateList);
      BFPlayerEvents::Log("lvli_ClearInfiniteStage", {{"FieldLevel", D4(r.FieldLevel)},
                                                      {"WeaponID", Num(r.PlayWeaponUID)},
                                                      {"RemainMoveCount", Num(r.RemainMoveCount)}});
      break;
    }
    case BFPacketType::FailedNormalStage: {
      auto& r = static_cast<FailedNormalStageResponse&>(response);
      SetHeartTime(wallet, r.HeartModifyTimeSec);
      // Giving up counts as a failure as well, since both arrive as this response and differ only
      // in the event's name.
      BFLocalFlags::IncrementCounter();
      if (r.FieldLevel <= kReportedLevelCut)
        BFPlayerEvents::Log(r.IsGiveUp ? "lvlg_GiveupGeneralStage" : "lvlg_FailedGeneralStageIncludeRevival",
                            {{"FieldLevel", D4(r.FieldLevel)},
                             {"WeaponID", Num(r.PlayWeaponUID)},
                             {"RemainMissionCount01", Num(r.RemainMissionCount01)},
                             {"RemainMissionCount02", Num(r.RemainMissionCount02)},
                             {"RemainMissionCount03", Num(r.RemainMissionCount03)},
                             {"UseSkillCount", Num(r.UseSkillCount)},
                             {"PlayTimeSec", PlayTime(r.PlayTimeSec)}});
      break;
    }
    case BFPacketType::FailedDailyStage: {
      auto& r = static_cast<FailedDailyStageResponse&>(response);
      // No heart time is applied for a daily stage, in line with its entry and clear branches.
      BFLocalFlags::IncrementCounter();
      if (r.FieldLevel <= kReportedLevelCut)
        BFPlayerEvents::Log(r.IsGiveUp ? "lvld_GiveupDailyStage" : "lvld_FailedDailyStage",
                            {{"FieldLevel", D4(r.FieldLevel)},
                             {"WeaponID", Num(r.PlayWeaponUID)},
                             {"RemainMissionCount01", Num(r.RemainMissionCount01)},
                             {"RemainMissionCount02", Num(r.RemainMissionCount02)},
                             {"RemainMissionCount03", Num(r.RemainMissionCount03)},
                             {"UseSkillCount", Num(r.UseSkillCount)},
                             {"PlayTimeSec", PlayTime(r.PlayTimeSec)},
                             {"DailyFieldType", DailyFieldName(r.DailyFieldType)}});
      break;
    }
    case BFPacketType::FailedInfiniteStage: {
      auto& r = static_cast<FailedInfiniteStageResponse&>(response);
      SetHeartTime(wallet, r.HeartModifyTimeSec);
      BFLocalFlags::IncrementCounter();
      BFPlayerEvents::Log(r.IsGiveUp ? "lvli_GiveupInfiniteStage" : "lvli_FailedInfiniteStage",
                          {{"FieldLevel", D4(r.FieldLevel)},
                           {"WeaponID", Num(r.PlayWeaponUID)},
                           {"RemainMissionCount01", Num(r.RemainMissionCount01)},
                           {"RemainMissionCount02", Num(r.RemainMissionCount02)},
                           {"RemainMissionCount03", Num(r.RemainMissionCount03)}});
      break;
    }
    case BFPacketType::RevivalNormalStage: {
      auto& r = static_cast<RevivalNormalStageResponse&>(response);
      // The final true asks for the gold attribution, which the daily and infinite revivals leave
      // out.
      Revived(wallet, r.ChangeGold, r.ChangeContinueTicket, r.IsAdsRevival, "lvlg_{}GeneralStage",
              {{"FieldLevel", D4(r.FieldLevel)}, {"WeaponID", Num(r.PlayWeaponUID)}}, true);
      break;
    }
    case BFPacketType::RevivalDailyStage: {
      auto& r = static_cast<RevivalDailyStageResponse&>(response);
      Revived(wallet, r.ChangeGold, r.ChangeContinueTicket, r.IsAdsRevival, "lvld_{}DailyStage",
              {{"FieldLevel", D4(r.FieldLevel)},
               {"WeaponID", Num(r.PlayWeaponUID)},
               {"DailyFieldType", DailyFieldName(r.DailyFieldType)}},
              false);
      break;
    }
    case BFPacketType::RevivalInfiniteStage: {
      auto& r = static_cast<RevivalInfiniteStageResponse&>(response);
      Revived(wallet, r.ChangeGold, r.ChangeContinueTicket, r.IsAdsRevival, "lvli_{}InfiniteStage",
              {{"FieldLevel", D4(r.FieldLevel)}, {"WeaponID", Num(r.PlayWeaponUID)}}, false);
      break;
    }
    case BFPacketType::GetClearBonusReward: {
      const int32_t gold = static_cast<GetClearBonusRewardResponse&>(response).RewardGold;
      if (wallet != nullptr) wallet->AddGold(gold);
      // Kept apart from the clear reward in the lobby record, while the wallet receives it as
      // ordinary gold.
      if (StageClearRewardDirect* direct = clearDirect()) direct->AddClearBonusGold(gold);
      break;
    }
    case BFPacketType::GetAdsReward:
      BFGameUtil::ApplyRewardSummary(static_cast<GetAdsRewardResponse&>(response).Reward);
      break;
    case BFPacketType::GetStarChestReward: {
      auto& r = static_cast<GetStarChestRewardResponse&>(response);
      // The order matters: the summary may add star tickets, and the totals written next then
      // settle the count. The other way round, the reward would be added on top of a total from
      // the server.
      BFGameUtil::ApplyRewardSummary(r.GrantResult);
      if (chest != nullptr)
        chest->SetAll(r.StarChestNormalAccumUseStar, r.StarChestTicketAccumUseStar, r.StarChestTicket,
                      r.StarChestSeason, r.NormalStarChestIndex, r.TicketStarChestIndex);
      FirstTime(&BFLocalFlags::IsFirstStarChestReward, &BFLocalFlags::MarkFirstStarChestReward,
                BFLocalFlags::FirstStarChestRewardEvent);
      break;
    }
    case BFPacketType::RewardRoulette: {
      auto& r = static_cast<RewardRouletteResponse&>(response);
      BFGameUtil::ApplyRewardSummary(r.Reward);
      SetQuests(quests, r.QuestStateList);
      // Uses the default level cut, so players whose best level is above 100000 send no event, yet
      // their flag is set.
      FirstTime(&BFLocalFlags::IsFirstRouletteReward, &BFLocalFlags::MarkFirstRouletteReward,
                BFLocalFlags::FirstRouletteRewardEvent);
      break;
    }
    case BFPacketType::BuyWeapon: {
      auto& r = static_cast<BuyWeaponResponse&>(response);
      // The count grows on an existing line; without a line no weapon is added, while the gold
      // change below still applies.
      if (ItemCount* line = items != nullptr ? items->GetItem(r.EquipItemUID) : nullptr) {
        line->AddCount(1);
        line->IsNew = true;
      }
      if (wallet != nullptr) wallet->AddGold(r.ChangeGold);
      break;
    }
    case BFPacketType::GetEquipment: {
      auto& r = static_cast<GetEquipmentResponse&>(response);
      if (ItemCount* line = items != nullptr ? items->GetItem(r.EquipItemUID) : nullptr) {
        // Here the response carries the total, so the count is replaced; a purchase above adds one
        // to it.
        line->SetCount(r.Count);
        line->IsNew = true;
      }
      break;
    }
    case BFPacketType::BuyKitchenDeco: {
      auto& r = static_cast<BuyKitchenDecoResponse&>(response);
      if (BFKitchenDecoModule::Entry* entry = kitchen != nullptr ? kitchen->Find(r.KitchenDecoID) : nullptr) {
        entry->IsOwned = true;
        entry->SelectItemOrder = r.SelectItemOrder;
      }
      // The price is added to the stars spent so far, which is what lowers SpendableStars: with 50
      // earned and 20 spent, a price of 8 brings the balance from 30 to 22.
      if (wallet != nullptr) wallet->AddKitchenDecoAccumUseStar(r.UseStar);
      break;
    }
    case BFPacketType::RewardByMail:
      BFGameUtil::ApplyRewardSummary(static_cast<RewardByMailResponse&>(response).Reward);
      break;
    case BFPacketType::RewardDropItemByMail:
      BFGameUtil::ApplyRewardSummary(static_cast<RewardDropItemByMailResponse&>(response).Reward);
      break;
    case BFPacketType::BuyHeart: {
      auto& r = static_cast<BuyHeartResponse&>(response);
      if (wallet != nullptr) {
        wallet->AddGold(r.ChangeGold);
        // Written directly, so 0 is stored as well, whereas SetHeartTime would skip it.
        wallet->SetHeartModifyTime(r.HeartModifyTimeSec);
      }
      break;
    }
    case BFPacketType::BuyCashItem:
      BFGameUtil::ApplyRewardSummary(static_cast<BuyCashItemResponse&>(response).Reward);
      // Marks the first successful purchase on this device; later ones only apply their reward.
      FirstTime(&BFLocalFlags::IsFirstBuySuccess, &BFLocalFlags::MarkFirstBuySuccess,
                BFLocalFlags::FirstBuySuccessEvent);
      break;
    case BFPacketType::BuyShopItem: {
      auto& r = static_cast<BuyShopItemResponse&>(response);
      // The price and the reward are separate: this is the signed change of gold, and the summary
      // may bring gold of its own.
      if (wallet != nullptr) wallet->AddGold(r.ChangeGold);
      BFGameUtil::ApplyRewardSummary(r.Reward);
      break;
    }
    case BFPacketType::BuyFreeGoldItem: {
      auto& r = static_cast<BuyFreeGoldItemResponse&>(response);
      BFGameUtil::ApplyRewardSummary(r.Reward);
      SetQuests(quests, r.QuestStateList);
      break;
    }
    case BFPacketType::RewardAdsHeart:
      if (wallet != nullptr)
        wallet->SetHeartModifyTime(static_cast<RewardAdsHeartResponse&>(response).HeartModifyTimeSec);
      break;
    case BFPacketType::UseConsumeItem: {
      auto& r = static_cast<UseConsumeItemResponse&>(response);
      // Tests for the line first, so an item that the module does not hold is ignored.
      if (items != nullptr && items->GetItem(r.ConsumeItemUID) != nullptr) items->UseItem(r.ConsumeItemUID, 1);
      break;
    }
    case BFPacketType::CheatKey: {
      auto& r = static_cast<CheatKeyResponse&>(response);
      // CheatValue has no fixed meaning: depending on the kind it is a time or an amount of gold,
      // and a reward comes in its own field.
      switch (r.CheatKind) {
        case CheatCommand::GetFullHeart:
          if (wallet != nullptr) wallet->SetHeartModifyTime(r.CheatValue);
          break;
        case CheatCommand::AddGold:
          // The value is 64 bits wide for the times, so it is narrowed for the gold amount.
          if (wallet != nullptr) wallet->AddGold(static_cast<int32_t>(r.CheatValue));
          break;
        case CheatCommand::StartFreeHeartTime:
          if (wallet != nullptr) wallet->SetEndWingFreeTime(r.CheatValue);
          break;
        case CheatCommand::EndFreeHeartTime:
          // Ends the free time by storing 0 and ignores the value sent along.
          if (wallet != nullptr) wallet->SetEndWingFreeTime(0);
          break;
        case CheatCommand::GetReward:
          BFGameUtil::ApplyRewardSummary(r.CheatReward);
          break;
        default:
          break;
      }
      break;
    }
    // Other packet types change nothing here; their callback still receives the response from
    // ApplyResponse.
    default:
      break;
  }
}
