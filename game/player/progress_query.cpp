/*
 * Answers questions by combining the saved account, the modules of the player state and the data
 * tables, and computes each answer anew on every call. Where a store, module or table is absent,
 * the methods fall back to a neutral value such as 0, false or the unchanged price. The weapon
 * choices all rest on IsWeaponUsable, and the decoration purchase check rests on SpendableStars.
 * TryEquipWeapon is the one method that asks a module to change.
 */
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
  // Chest numbers start at 1 while the table index starts at 0, so chest 1 is looked up at index
  // 0.
  std::shared_ptr<BFChestData> chest = chests != nullptr ? chests->GetNewStarChestByIndex(chestNumber - 1) : nullptr;
  return chest != nullptr ? chest->GetMaxStarCount(season) : 0;
}

float BFProgressQuery::StarChestProgress(const BFPlayerState& player, int32_t stars, int32_t max, int32_t chestNumber) {
  const BFStarChestModule* module = player.GetModule<BFStarChestModule>();
  // The number passed on is that of the chest before the one being filled, so its maximum is where
  // the bar starts.
  const int32_t prev = GetStarChestMaxStars(chestNumber, module != nullptr ? module->StarChestSeason : 0);
  // An empty span would divide by zero: it reads as reached once the stars are there.
  if (max == prev) return stars >= max ? 1.0f : 0.0f;
  // With prev 20, max 50 and 35 stars this gives 15 / 30 = 0.5. The result is not clamped: 10
  // stars give a negative value and 65 give 1.5.
  return static_cast<float>(stars - prev) / static_cast<float>(max - prev);
}

bool BFProgressQuery::IsQuestActive(const BFPlayerState& player) {
  const BFQuestModule* quests = player.GetModule<BFQuestModule>();
  return quests != nullptr && quests->IsUnlockedByLevel && !quests->IsPeriodOver;
}

bool BFProgressQuery::IsWeaponOnSale(uint32_t uid) {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  // Ownership is tested first, so it overrules both sale rules below.
  if (store == nullptr || BFAccountLogic::IsWeaponOwned(uid)) return false;
  if (uid == store->Account().OnlyClientData.PrevDailyFreeWeaponUID) return true;
  // A true answer here ends the check, so membership in the constant list counts only once this
  // call answers false.
  if (BFAccountLogic::HasUnownedDailyWeapons()) return false;
  const auto& list = GameConstants::DailyFreeWeaponUIDList;
  return std::find(list.begin(), list.end(), uid) != list.end();
}

int32_t BFProgressQuery::GetWeaponPrice(uint32_t uid, int32_t price) {
  if (!IsWeaponOnSale(uid)) return price;
  const BFContentsCommonCategory* contents = BFSingleton<BFContentsCommonCategory>::Instance();
  const float sale = contents != nullptr ? contents->BuyWeaponSaleValue : 0.0f;
  // The discount is rounded, not the final price. A sale of 0.5 on a price of 25 is 12.5, which
  // rounds to the even 12 and leaves 13. Without the table the sale is 0 and the price stays as it
  // was.
  return price - static_cast<int32_t>(std::nearbyint(sale * static_cast<float>(price)));
}

BFProgressQuery::Offset BFProgressQuery::GetKitchenDecoOffset(uint32_t decoId,
                                                              const std::function<Offset(uint32_t)>& localPosition) {
  Offset sum;
  const BFKitchenDecoDataCategory* decos = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  if (decos == nullptr || !localPosition) return sum;
  std::shared_ptr<BFKitchenDecoData> row = decos->GetKitchenDecoData(decoId);
  // Climbs from the decoration to its root, adding X and Y and leaving Z at 0. A child at (1, 2)
  // under a root at (10, 20) gives (11, 22). An unknown parent makes the row null and ends the
  // walk with the sum so far.
  for (size_t steps = 0; row != nullptr && steps < decos->KitchenDecoDataList.size(); ++steps) {
    const Offset own = localPosition(row->UID);
    sum.X += own.X;
    sum.Y += own.Y;
    if (row->ParentUID == 0) break;
    row = decos->GetKitchenDecoData(row->ParentUID);
  }
  return sum;
}

namespace {

// Null without a save store, so every reader below tests it and supplies its own default.
const BFLocalData_Account* Acc() {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  return store != nullptr ? &store->Account() : nullptr;
}

const BFContentsCommonCategory& Contents() {
  // Static, because the method returns a reference that must stay valid after the call. It stands
  // in with default values when the table is absent.
  static const BFContentsCommonCategory kNone;
  const BFContentsCommonCategory* t = BFSingleton<BFContentsCommonCategory>::Instance();
  return t != nullptr ? *t : kNone;
}

// The start level of what is never unlocked.
constexpr int32_t kNever = 9999999;

}  // namespace

int32_t BFProgressQuery::BestClearStageLevel() { return Acc() != nullptr ? Acc()->UserData.BestClearStageLevel : 0; }

// A best level of 0 gives level 1; at MaxStageLevel the result stays there instead of moving past
// the end.
int32_t BFProgressQuery::NextStageLevel() { return std::min(BestClearStageLevel() + 1, GameConstants::MaxStageLevel); }

int32_t BFProgressQuery::TotalStarCount() { return Acc() != nullptr ? Acc()->UserData.TotalStarCount : 0; }

int32_t BFProgressQuery::TotalStarsInSeason() { return BFAccountLogic::TotalStarsInSeason(); }

int32_t BFProgressQuery::SpendableStars(const BFPlayerState& player) {
  const BFHeartWalletModule* wallet = player.GetModule<BFHeartWalletModule>();
  // The save keeps the stars ever earned and the wallet those spent: 50 earned and 20 spent leave
  // 20 fewer, so 30.
  return TotalStarCount() - (wallet != nullptr ? wallet->KitchenDecoAccumUseStar : 0);
}

bool BFProgressQuery::HasStarChestTicket() { return Acc() != nullptr && Acc()->UserData.StarChestTicket > 0; }

bool BFProgressQuery::IsOnlyonePurchaseDone() { return Acc() != nullptr && Acc()->UserData.OnlyonePurchase01 == 1; }

bool BFProgressQuery::IsBoostUnlocked() { return BestClearStageLevel() >= Contents().UseBoostStartLevel; }

int32_t BFProgressQuery::SkillStartLevel() {
  return BFAccountLogic::IsLegacyAccount() ? Contents().UseZoveSkillStartLevel : kNever;
}

// For an account that is not legacy this compares against kNever, so the answer stays false at any
// playable level.
bool BFProgressQuery::IsSkillUnlocked() { return BestClearStageLevel() >= SkillStartLevel(); }

int32_t BFProgressQuery::DailyFreeWeaponStartLevel() {
  return BFAccountLogic::IsLegacyAccount() ? Contents().UseDailyFreeWeaponStartLevel : kNever;
}

bool BFProgressQuery::CanShowDailyReward(const BFPlayerState& player) {
  const BFSessionModule* session = player.GetModule<BFSessionModule>();
  // Both conditions must hold: the session allows the reward, and the best level has reached the
  // table's start level.
  return session != nullptr && session->CanTakeDailyReward() &&
         BestClearStageLevel() >= Contents().DailyRewardStartStageLevel;
}

bool BFProgressQuery::IsQuestIdle(const BFPlayerState& player) {
  const BFQuestModule* quests = player.GetModule<BFQuestModule>();
  // Stays true until the reward for all quests is taken, whatever the state of the individual
  // quests. The unlock comes from the account here, whereas IsQuestActive reads the module's flag.
  return BFAccountLogic::IsQuestUnlocked() && quests != nullptr && !quests->IsQuestCompleteAll;
}

bool BFProgressQuery::HasQuestReward(const BFPlayerState& player) {
  const BFQuestModule* quests = player.GetModule<BFQuestModule>();
  // Two rewards can be waiting: that of a single quest, and that for completing them all. Either
  // is enough, but only while quests are active.
  return BFAccountLogic::IsQuestActive() &&
         ((quests != nullptr && quests->HasRewardToTake()) || BFAccountLogic::CanCompleteQuestAll());
}

uint32_t BFProgressQuery::DailyFreeWeaponUid() {
  return Acc() != nullptr ? Acc()->OnlyClientData.DailyFreeWeaponUID : 0;
}

bool BFProgressQuery::IsDailyFreeWeapon(uint32_t uid) { return uid == DailyFreeWeaponUid(); }

bool BFProgressQuery::IsWeaponUsable(const BFPlayerState& player, uint32_t uid) {
  const BFItemModule* items = player.GetModule<BFItemModule>();
  // Zero is ruled out before the lookup because DailyFreeWeaponUid() also answers 0 without an
  // account, and the two must not match.
  const ItemCount* line = uid != 0 && items != nullptr ? items->GetItem(uid) : nullptr;
  return line != nullptr && (line->IsOwnedWeapon() || uid == DailyFreeWeaponUid());
}

bool BFProgressQuery::TryEquipWeapon(BFPlayerState& player, uint32_t uid) {
  BFEquipWeaponModule* equip = player.GetModule<BFEquipWeaponModule>();
  if (equip == nullptr || !IsWeaponUsable(player, uid)) return false;
  equip->ChangeEquipWeapon(uid);
  return true;
}

uint32_t BFProgressQuery::EquipWeaponUid(const BFPlayerState& player) {
  const BFEquipWeaponModule* equip = player.GetModule<BFEquipWeaponModule>();
  const uint32_t uid = equip != nullptr ? equip->EquipWeaponUID : 0;
  // The default weapon is returned without passing through IsWeaponUsable, so it ends the chain of
  // fallbacks.
  return uid != 0 && IsWeaponUsable(player, uid) ? uid : BFAccountLogic::GetDefaultWeaponUid();
}

uint32_t BFProgressQuery::SavedEquipWeaponUid(const BFPlayerState& player) {
  const uint32_t saved = Acc() != nullptr ? Acc()->OnlyClientData.EquipWeaponUID : 0;
  // Tries the saved weapon, then the equipped one, then the default, the last two through
  // EquipWeaponUid.
  return saved != 0 && IsWeaponUsable(player, saved) ? saved : EquipWeaponUid(player);
}

uint32_t BFProgressQuery::EnterPopupWeaponUid(const BFPlayerState& player) {
  const uint32_t saved = Acc() != nullptr ? Acc()->OnlyClientData.EquipWeaponUID : 0;
  if (saved != 0 && IsWeaponUsable(player, saved)) return saved;
  const uint32_t daily = DailyFreeWeaponUid();
  // The daily weapon replaces a saved choice that can no longer be used, such as a free weapon of
  // an earlier day. When nothing was saved, this step is skipped and the equipped weapon is taken.
  if (saved != 0 && daily != 0 && IsWeaponUsable(player, daily)) return daily;
  return EquipWeaponUid(player);
}

bool BFProgressQuery::CanBuyKitchenDeco(const BFPlayerState& player) {
  const BFKitchenDecoModule* kitchen = player.GetModule<BFKitchenDecoModule>();
  if (kitchen == nullptr) return false;
  // Zero means that no price has been found yet.
  int32_t cheapest = 0;
  for (const BFKitchenDecoModule::Entry& d : kitchen->Decorations) {
    // For sale: not owned, and its parent (if any) owned.
    if (d.IsOwned || d.Data == nullptr) continue;
    // The cast is needed because Find is called on a non-const module; the entry is only read
    // here.
    const BFKitchenDecoModule::Entry* parent =
        d.Data->ParentUID != 0 ? const_cast<BFKitchenDecoModule*>(kitchen)->Find(d.Data->ParentUID) : nullptr;
    if (d.Data->ParentUID != 0 && (parent == nullptr || !parent->IsOwned)) continue;
    cheapest = cheapest == 0 ? d.Data->Price : std::min(cheapest, d.Data->Price);
  }
  // The first test also covers an empty offer, where cheapest is still 0 and a balance of 0 would
  // otherwise pass.
  return cheapest > 0 && SpendableStars(player) >= cheapest;
}

int32_t BFProgressQuery::OpenDecorationCount(const BFPlayerState& player) {
  const BFKitchenDecoModule* kitchen = player.GetModule<BFKitchenDecoModule>();
  if (kitchen == nullptr) return 0;
  int32_t n = 0;
  for (const BFKitchenDecoModule::Entry& d : kitchen->Decorations) n += d.IsOwned ? 1 : 0;
  return n;
}
