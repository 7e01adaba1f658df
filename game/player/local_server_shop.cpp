// The handlers of the on-device server for daily contents, weapons, the kitchen, chests, the
// roulette, shops, purchases, advert rewards, the rating record and the developer commands.
#include <algorithm>
#include <cmath>

#include "game/core/game_constants.h"
#include "game/core/prefs.h"
#include "game/core/random.h"
#include "game/data/content_records.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/player/local_server_internal.h"
#include "game/player/progress_query.h"
#include "game/player/reward_grant.h"

using namespace bf_server;

namespace {

// The start level of what a new account never gets.
constexpr int32_t kNeverUnlocks = 9999999;
// Stands for "no previous daily free weapon" in the sale rule.
constexpr uint32_t kPlaceholderPrevDailyFreeWeapon = 868867;

// Linear scan over the shops that returns the first row with this uid, skipping null shops and
// null rows. The type is written only on a match, so on a miss the caller's variable keeps the
// value it was initialised with.
std::shared_ptr<BFShopItemData> FindShopItem(uint32_t uid, BFShopType* type = nullptr) {
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  if (shops == nullptr) return nullptr;
  for (const auto& [shopUid, shop] : shops->Datas) {
    if (shop == nullptr) continue;
    for (const auto& row : shop->ShopItemDatas)
      if (row != nullptr && row->UID == uid) {
        if (type != nullptr) *type = shop->ShopType;
        return row;
      }
  }
  return nullptr;
}

// Opens a new quest period ending at the next nine o'clock. It changes only the account data in
// memory, so the caller must hold an AccountChange and commit it.
void StartQuestPeriod(BFLocalOnlyClientData& c) {
  c.IsQuestCompleteAll = false;
  c.QuestEndTimeSec = NextNineOClock();
  for (BFLocalQuestData& q : c.QuestList) {
    // Progress is cleared before the new quest is put in, so what was counted for the old quest
    // cannot carry over to its successor.
    q.ResetQuestProgress();
    q.DuringQuestID = BFAccountLogic::PickQuestForGroup(q.QuestGroupID);
  }
}

}  // namespace

// Rolls over whatever has expired: the free weapon, the daily reward, the daily puzzle and the
// quests. The four deadlines are tested separately against one reading of the clock, so a single
// request may renew none, some or all of them. The account is committed in either case.
void BFLocalServer::HandleUpdateDailyContents(const UpdateDailyContentsRequest&, const BFResponseCallback& callback) {
  UpdateDailyContentsResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  // These references stay usable after a failed commit, because the undo assigns the old contents
  // into the same account object.
  BFLocalData_Account& a = store->Account();
  BFLocalOnlyClientData& c = a.OnlyClientData;
  const int64_t t = BFTimeUtil::LocalNowSeconds();

  // For an account that is not a legacy one the start level becomes 9999999, a level the test
  // below is not expected to reach, so its free weapon fields are left alone.
  const int32_t startLevel =
      BFAccountLogic::IsLegacyAccount() ? Contents().UseDailyFreeWeaponStartLevel : kNeverUnlocks;
  if (a.UserData.BestClearStageLevel >= startLevel &&
      (c.EndDailyFreeWeaponTimeSec == 0 || c.EndDailyFreeWeaponTimeSec <= t)) {
    // Both values are taken from the current weapon before it is overwritten below; the successor
    // is derived from the weapon that is now ending.
    uint32_t next = BFAccountLogic::NextDailyFreeWeapon(c.DailyFreeWeaponUID);
    uint32_t previous = c.DailyFreeWeaponUID;
    // While the best cleared level is exactly the start level, the rotation begins at the front of
    // the list, whatever weapon was stored. An empty list gives 0 instead of reading a front
    // element that does not exist.
    if (a.UserData.BestClearStageLevel == startLevel) {
      next = GameConstants::DailyFreeWeaponUIDList.empty() ? 0 : GameConstants::DailyFreeWeaponUIDList.front();
      previous = kPlaceholderPrevDailyFreeWeapon;
    }
    // Covers an account already past the start level on its first roll: there is no earlier weapon
    // and no earlier deadline. It must run before the deadline is set below, or the zero test
    // could not hold.
    if (previous == 0 && c.EndDailyFreeWeaponTimeSec == 0) previous = kPlaceholderPrevDailyFreeWeapon;
    c.PrevDailyFreeWeaponUID = previous;
    c.DailyFreeWeaponUID = next;
    c.EndDailyFreeWeaponTimeSec = NextNineOClock();
  }
  if (c.EndDailyRewardTimeSec == 0 || c.EndDailyRewardTimeSec <= t) {
    // The index moves on only if the current reward was accepted; an unclaimed reward is offered
    // again the next day. With 7 rows, index 6 becomes (6 + 1) % 7 = 0, so the list repeats. An
    // empty or absent table gives index 0 and avoids a modulo by zero.
    if (c.DailyRewardAccepted) {
      const BFDailyRewardCategory* rewards = BFSingleton<BFDailyRewardCategory>::Instance();
      const int32_t rows = rewards != nullptr ? static_cast<int32_t>(rewards->RewardList.size()) : 0;
      c.TodayDailyRewardIdx = rows > 0 ? (c.TodayDailyRewardIdx + 1) % rows : 0;
    }
    c.EndDailyRewardTimeSec = NextNineOClock();
    // Cleared only after the index step above has read it; clearing it earlier would keep the
    // player on the same reward for good.
    c.DailyRewardAccepted = false;
  }
  if (c.NextDailyPuzzleTimeSec == 0 || c.NextDailyPuzzleTimeSec <= t) {
    // A puzzle that was entered counts as used even if it was not cleared. One that was never
    // opened keeps its level for the next day. The flags are reset below, after this test has used
    // them.
    if (c.DailyPuzzleEnter || c.DailyPuzzleClear) ++c.CurrDailyPuzzleLevel;
    c.NextDailyPuzzleTimeSec = NextNineOClock();
    c.DailyPuzzleEnter = false;
    c.DailyPuzzleClear = false;
  }
  // The quest fields of the response are filled only when a new period starts. The list is built
  // after StartQuestPeriod, so it shows the newly picked quests and not the expired ones.
  if (t >= c.QuestEndTimeSec) {
    StartQuestPeriod(c);
    response.QuestEndTimeSec = c.QuestEndTimeSec;
    response.IsQuestCompleteAll = c.IsQuestCompleteAll;
    response.QuestStateList = BFRewardGrant::BuildQuestStateList();
  }
  response.TodayDailyRewardIdx = c.TodayDailyRewardIdx;
  response.DailyRewardAccepted = c.DailyRewardAccepted;
  response.EndDailyRewardTimeSec = c.EndDailyRewardTimeSec;
  // When the write fails the fields filled above are still in the response, since Refuse changes
  // only the reason and IsSuccess. A caller has to look at IsSuccess before using them.
  CommitAndDeliver(change, response, callback);
}

// Changes the equipped weapon. The requested uid is copied into the response before the checks, so
// a refusal carries it too. Choosing the weapon that is already equipped is refused, which also
// spares a write that would change nothing.
void BFLocalServer::HandleSelectIngameSkill(const SelectIngameSkillRequest& request,
                                            const BFResponseCallback& callback) {
  SelectIngameSkillResponse response;
  response.WeaponUID = request.WeaponUID;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr || !BFAccountLogic::CanUseWeapon(request.WeaponUID) ||
      store->Account().OnlyClientData.EquipWeaponUID == request.WeaponUID)
    return Refuse(response, callback);
  AccountChange change(*store);
  store->Account().OnlyClientData.EquipWeaponUID = request.WeaponUID;
  CommitAndDeliver(change, response, callback, false);
}

namespace {

// Gives null for an absent item table, for an unknown uid and for an item that is not a weapon, so
// callers need a single null test for all three.
std::shared_ptr<BFItemData_Weapon> WeaponRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  return std::dynamic_pointer_cast<BFItemData_Weapon>(items != nullptr ? items->GetItemByUID(uid) : nullptr);
}

}  // namespace

// Sells a weapon for gold. The reasons are 1 for a weapon already owned, 2 for a uid that is no
// weapon or whose listed price is negative, and 3 for too little gold. All checks come before the
// AccountChange, so a refusal by them leaves nothing to undo.
void BFLocalServer::HandleBuyWeapon(const BuyWeaponRequest& request, const BFResponseCallback& callback) {
  BuyWeaponResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  if (BFAccountLogic::IsWeaponOwned(request.EquipItemUID)) return Refuse(response, callback, 1);
  std::shared_ptr<BFItemData_Weapon> weapon = WeaponRow(request.EquipItemUID);
  if (weapon == nullptr) return Refuse(response, callback, 2);
  // A weapon without a shop row is not refused: it goes on with a listed price of 0 and a RewardID
  // of 0, and GetWeaponPrice has the last word on what is charged.
  std::shared_ptr<BFShopItemData> shopRow = FindShopItem(weapon->GetterShopItemUID());
  const int32_t listed = shopRow != nullptr ? BFItemHelper::GetShopItemPrice(shopRow->UID) : 0;
  // A broken row's negative price would pay the player for buying.
  if (listed < 0) return Refuse(response, callback, 2);
  const int32_t price = BFProgressQuery::GetWeaponPrice(request.EquipItemUID, listed);
  BFLocalData_Account& a = store->Account();
  if (a.UserData.Gold < price) return Refuse(response, callback, 3);
  // The snapshot must be taken before the first mutation. Taken after the item is added, a failed
  // write would restore an account that already has the weapon.
  AccountChange change(*store);
  BFAccountLogic::AddItemByUid(request.EquipItemUID, 1);
  a.UserData.Gold -= price;
  a.OnlyClientData.AddNewWeapon(request.EquipItemUID);
  // A signed difference, not a balance: a price of 500 is reported as -500.
  response.ChangeGold = -price;
  response.RewardID = shopRow != nullptr ? shopRow->RewardID : 0;
  response.EquipItemUID = request.EquipItemUID;
  CommitAndDeliver(change, response, callback);
}

// Gives a weapon without payment, with the same ownership and weapon checks and the same reasons 1
// and 2 as HandleBuyWeapon.
void BFLocalServer::HandleGetEquipment(const GetEquipmentRequest& request, const BFResponseCallback& callback) {
  GetEquipmentResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  if (BFAccountLogic::IsWeaponOwned(request.EquipItemUID)) return Refuse(response, callback, 1);
  if (WeaponRow(request.EquipItemUID) == nullptr) return Refuse(response, callback, 2);
  AccountChange change(*store);
  BFAccountLogic::AddItemByUid(request.EquipItemUID, 1);
  store->Account().OnlyClientData.AddNewWeapon(request.EquipItemUID);
  response.EquipItemUID = request.EquipItemUID;
  // Read after the weapon was added, so the count includes it.
  response.Count = BFAccountLogic::GetWeaponCountByUid(request.EquipItemUID);
  CommitAndDeliver(change, response, callback);
}

// Sells a decoration for kitchen stars. Here reason 0 is passed on purpose, as it names the star
// shortage; 1 means already owned. The balance is tested first, so a player who owns the
// decoration but lacks the stars gets 0.
void BFLocalServer::HandleBuyKitchenDeco(const BuyKitchenDecoRequest& request, const BFResponseCallback& callback) {
  BuyKitchenDecoResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const BFKitchenDecoDataCategory* decos = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  std::shared_ptr<BFKitchenDecoData> row =
      decos != nullptr ? decos->GetKitchenDecoData(request.KitchenDecoID) : nullptr;
  // A decoration the table does not know has no price: it is not sold.
  if (store == nullptr) return Refuse(response, callback);
  if (row == nullptr) return Refuse(response, callback, BFLocalServer::RequestUnknownResultCode);
  if (BFAccountLogic::KitchenStarBalance() < row->Price) return Refuse(response, callback, 0);
  BFLocalKitchenData& kitchen = store->Account().KitchenData;
  if (kitchen.HasKitchenDeco(request.KitchenDecoID)) return Refuse(response, callback, 1);
  AccountChange change(*store);
  // The decoration and the star payment belong to one AccountChange, so a failed write takes back
  // both and never leaves one without the other.
  kitchen.AddKitchenDeco({request.KitchenDecoID, 0});
  BFAccountLogic::UseKitchenStars(row->Price);
  response.KitchenDecoID = request.KitchenDecoID;
  response.SelectItemOrder = 0;
  response.UseStar = row->Price;
  CommitAndDeliver(change, response, callback);
}

// Grants the bundle that the request itself carries, once per transaction id. An empty id is
// refused, because without one a repeated request could not be recognised.
void BFLocalServer::HandleGetAdsReward(const GetAdsRewardRequest& request, const BFResponseCallback& callback) {
  GetAdsRewardResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr || request.TransactionID.empty()) return Refuse(response, callback);
  BFLocalData_Account& a = store->Account();
  // A repeat is answered with AlreadyGranted instead of a refusal, so the caller can tell it from
  // a failure. No reward is granted on this path.
  if (a.OnlyClientData.IsTransactionGranted(request.TransactionID)) {
    response.AlreadyGranted = true;
    return DeliverResponse(response, callback);
  }
  AccountChange change(*store);
  response.Reward = BFRewardGrant::GrantReward(request.RewardBundle);
  // The id is recorded in the same commit as the reward. If the write fails both are undone, and
  // the same transaction can be sent again.
  a.OnlyClientData.AddGrantedTransaction(request.TransactionID);
  CommitAndDeliver(change, response, callback);
}

// Opens the next normal or ticket star chest and, when that finishes the season, moves the account
// to the following one. Reason 0 means there is no chest at the index, 2 that the season's stars
// do not reach the chest's maximum.
void BFLocalServer::HandleGetStarChestReward(const GetStarChestRewardRequest& request,
                                             const BFResponseCallback& callback) {
  GetStarChestRewardResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  if (store == nullptr) return Refuse(response, callback);
  if (chests == nullptr) return Refuse(response, callback, BFLocalServer::RequestUnknownResultCode);
  BFLocalUserData& u = store->Account().UserData;
  // A kind other than Ticket or Normal falls to index 0 and matches neither grant branch below, so
  // it gets no drop, though the season test and the commit still run.
  const int32_t index = request.StarChestKind == StarChestKind::Ticket   ? BFAccountLogic::TicketStarChestIndex()
                        : request.StarChestKind == StarChestKind::Normal ? BFAccountLogic::NormalStarChestIndex()
                                                                         : 0;
  std::shared_ptr<BFChestData> chest = chests->GetNewStarChestByIndex(index);
  if (chest == nullptr) return Refuse(response, callback, 0);
  if (BFAccountLogic::TotalStarsInSeason() < chest->GetMaxStarCount(u.StarChestSeason))
    return Refuse(response, callback, 2);
  AccountChange change(*store);
  // Computed before anything changes, because the season number may be raised further down and the
  // gap belongs to the season in which the chest was earned.
  const int32_t gap = chests->GetStarChestPrevStarMaxCountGap(index, u.StarChestSeason);
  if (request.StarChestKind == StarChestKind::Normal) {
    response.GrantResult =
        BFRewardGrant::GrantDrop(BFGameUtil::GetChestRewardId(static_cast<uint32_t>(index)), &response.RewardBundle);
    u.StarChestNormalAccumUseStar += gap;
  } else if (request.StarChestKind == StarChestKind::Ticket) {
    response.GrantResult = BFRewardGrant::GrantDrop(chest->TicketRewardID, &response.RewardBundle);
    u.StarChestTicketAccumUseStar += gap;
  }
  // Tested after the gap has been added, so the chest just opened can be the one that ends the
  // season. The ticket count and ticket stars start again from zero; the accumulated normal stars
  // are not reset here.
  if (BFRewardGrant::IsStarChestSeasonDone()) {
    ++u.StarChestSeason;
    u.StarChestTicket = 0;
    u.StarChestTicketAccumUseStar = 0;
    response.IsSeasonEnd = true;
  }
  // Copied after the possible season change, so the caller gets the counters and next chest
  // indexes of the season now in force.
  response.StarChestNormalAccumUseStar = u.StarChestNormalAccumUseStar;
  response.StarChestTicketAccumUseStar = u.StarChestTicketAccumUseStar;
  response.StarChestTicket = u.StarChestTicket;
  response.StarChestSeason = u.StarChestSeason;
  response.NormalStarChestIndex = BFAccountLogic::NormalStarChestIndex();
  response.TicketStarChestIndex = BFAccountLogic::TicketStarChestIndex();
  CommitAndDeliver(change, response, callback);
}

// Draws a slot with a chance proportional to its Rate and grants its drop. An empty table is
// refused at the start, which keeps the size() - 1 below from wrapping around.
void BFLocalServer::HandleRewardRoulette(const RewardRouletteRequest&, const BFResponseCallback& callback) {
  RewardRouletteResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const BFRouletteCategory* roulette = BFSingleton<BFRouletteCategory>::Instance();
  if (store == nullptr || roulette == nullptr || roulette->SlotDataList.empty()) return Refuse(response, callback);
  // The quest roll-over is a request of its own that writes and answers: it goes first, so this
  // change and its undo never include half of it, nor a write of this one's half.
  BFGameUtil::RequestQuestUpdateIfExpired();
  AccountChange change(*store);
  float total = 0.0f;
  // The rates need not add up to 1 or 100, because the draw is scaled to their sum. A null slot
  // weighs nothing but keeps its position, so indexes still match the table.
  for (const auto& row : roulette->SlotDataList) total += row != nullptr ? row->Rate : 0.0f;
  BFRandom random;
  random.SetSeed(0);  // from the clock
  const float x = random.NextFloat(total);
  // The last slot is the fallback, should float rounding leave the running sum just below the
  // drawn number.
  size_t winner = roulette->SlotDataList.size() - 1;
  float sum = 0.0f;
  for (size_t i = 0; i < roulette->SlotDataList.size(); ++i) {
    sum += roulette->SlotDataList[i] != nullptr ? roulette->SlotDataList[i]->Rate : 0.0f;
    // With rates 10, 30 and 60 the total is 100. A draw of 35 passes over slot 0 at sum 10 and
    // stops at slot 1, where the sum reaches 40.
    if (sum >= x) {
      winner = i;
      break;
    }
  }
  BFRewardGrant::AdvanceQuests(response.QuestStateList, BFQuestComplementType::UseRoulette, 1);
  const auto& row = roulette->SlotDataList[winner];
  response.Reward = BFRewardGrant::GrantDrop(row != nullptr ? row->RewardID : 0);
  response.RewardIndex = static_cast<int32_t>(winner);
  BFAccountLogic::UseAdsRoulette();
  CommitAndDeliver(change, response, callback);
}

void BFLocalServer::HandleGetRouletteInfo(const GetRouletteInfoRequest&, const BFResponseCallback& callback) {
  GetRouletteInfoResponse response;
  response.SlotList = BFRewardGrant::BuildRouletteSlots();
  DeliverResponse(response, callback);
}

// Lists the rows of in-app shops, using the same shop type test that ProcessCashItem applies
// before it sells one.
void BFLocalServer::HandleGetCashShopItemList(const GetCashShopItemListRequest&, const BFResponseCallback& callback) {
  GetCashShopItemListResponse response;
  if (const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance())
    for (const auto& [uid, shop] : shops->Datas)
      if (shop != nullptr && shop->ShopType == BFShopType::InApp)
        for (const auto& row : shop->ShopItemDatas)
          if (row != nullptr) response.ShopItemUIDList.push_back(row->UID);
  DeliverResponse(response, callback, false);
}

void BFLocalServer::HandleBuyCashItem(const BuyCashItemRequest& request, const BFResponseCallback& callback) {
  ProcessCashItem(request, callback);
}

// Grants a purchase made with money, once per transaction id. The product ids are copied first so
// that refusals carry them too and the caller can match the answer to its purchase.
void BFLocalServer::ProcessCashItem(const BuyCashItemRequest& request, const BFResponseCallback& callback) {
  BuyCashItemResponse response;
  response.ProductUID = request.ProductUID;
  response.ShopItemUID = request.ShopItemUID;
  response.ProductID = request.ProductID;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  BFShopType shopType = BFShopType::Stamina;
  std::shared_ptr<BFShopItemData> row = FindShopItem(request.ShopItemUID, &shopType);
  // Only a row of the in-app shop is sold for money, and only under its transaction id.
  if (store == nullptr) return Refuse(response, callback);
  if (request.TransactionID.empty() || row == nullptr || shopType != BFShopType::InApp)
    return Refuse(response, callback, BFLocalServer::RequestUnknownResultCode);
  BFLocalData_Account& a = store->Account();
  // Must come before any grant: a purchase delivered a second time is acknowledged here without
  // giving its reward again.
  if (a.OnlyClientData.IsTransactionGranted(request.TransactionID)) {
    response.AlreadyGranted = true;
    return DeliverResponse(response, callback);
  }
  AccountChange change(*store);
  // The account flag is raised by the first Once row bought, and IsFirstOncePurchase is true only
  // in that answer. A later purchase with a new transaction id still receives its drop below.
  if (row->ItemBuyType == BFItemBuyType::Once && a.UserData.OnlyonePurchase01 != 1) {
    a.UserData.OnlyonePurchase01 = 1;
    response.IsFirstOncePurchase = true;
  }
  response.Reward = BFRewardGrant::GrantDrop(row->RewardID);
  // A period event row grants its drop twice through two separate calls, and the summaries are
  // merged so that the answer shows the total.
  if (row->InAppShopType == GoldShopItemKind::PeriodEvent)
    BFRewardGrant::MergeSummary(response.Reward, BFRewardGrant::GrantDrop(row->RewardID));
  BFAccountLogic::IncreasePurchaseCount();
  a.OnlyClientData.AddGrantedTransaction(request.TransactionID);
  // Written out instead of using CommitAndDeliver because the preferences are saved in between:
  // only after the account has reached the disk, and before the caller hears of success.
  if (!change.Commit()) return Refuse(response, callback);
  BFPrefs::Save();
  DeliverResponse(response, callback);
}

// Marks the once-only purchase as made again. Unlike ProcessCashItem it grants no drop and does
// not look up a shop row; only the flag and the transaction id change.
void BFLocalServer::HandleRestoreCashItem(const RestoreCashItemRequest& request, const BFResponseCallback& callback) {
  RestoreCashItemResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  if (request.TransactionID.empty()) return Refuse(response, callback, BFLocalServer::RequestUnknownResultCode);
  BFLocalData_Account& a = store->Account();
  if (a.OnlyClientData.IsTransactionGranted(request.TransactionID)) {
    response.AlreadyGranted = true;
    return DeliverResponse(response, callback);
  }
  AccountChange change(*store);
  a.UserData.OnlyonePurchase01 = 1;
  a.OnlyClientData.AddGrantedTransaction(request.TransactionID);
  if (!change.Commit()) return Refuse(response, callback);
  BFPrefs::Save();
  DeliverResponse(response, callback);
}

// Sells a shop row for gold. An unknown row, an in-app row and too little gold are all refused
// with the same default reason, so the caller cannot tell them apart by code.
void BFLocalServer::HandleBuyShopItem(const BuyShopItemRequest& request, const BFResponseCallback& callback) {
  BuyShopItemResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  BFShopType shopType = BFShopType::Stamina;
  std::shared_ptr<BFShopItemData> row = FindShopItem(request.ShopItemUID, &shopType);
  // Rows of the in-app shop are paid in money, never in gold.
  if (store == nullptr || row == nullptr || shopType == BFShopType::InApp) return Refuse(response, callback);
  const int32_t price = BFItemHelper::GetShopItemPrice(row->UID);
  BFLocalData_Account& a = store->Account();
  // A broken row's negative price would pay the player for buying.
  if (price < 0 || a.UserData.Gold < price) return Refuse(response, callback);
  AccountChange change(*store);
  a.UserData.Gold -= price;
  // Holds only the price paid. Whatever the drop contains is reported separately in Reward, even
  // if it includes gold.
  response.ChangeGold = -price;
  response.RewardID = row->RewardID;
  response.ShopItemUID = request.ShopItemUID;
  response.GoldSpendKind = request.GoldSpendKind;
  response.Reward = BFRewardGrant::GrantDrop(row->RewardID);
  CommitAndDeliver(change, response, callback);
}

// Gives the free present by one of two ways: after an advert, limited by its transaction id, or
// without one, limited by the stored time. Both then share the roll, the bonus and the quest step.
void BFLocalServer::HandleBuyFreeGoldItem(const BuyFreeGoldItemRequest& request, const BFResponseCallback& callback) {
  BuyFreeGoldItemResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  std::shared_ptr<BFShopItemData> row = FindShopItem(request.FreeGoldShopItemUID);
  if (store == nullptr) return Refuse(response, callback);
  if (row == nullptr) return Refuse(response, callback, 0);
  BFLocalData_Account& a = store->Account();
  BFLocalOnlyClientData& c = a.OnlyClientData;
  // The advert way neither checks nor moves the waiting time, so watching an advert does not use
  // up the day's free present. A repeat returns the stored time along with AlreadyGranted.
  if (request.IsAds) {
    if (request.TransactionID.empty()) return Refuse(response, callback, BFLocalServer::RequestUnknownResultCode);
    if (c.IsTransactionGranted(request.TransactionID)) {
      response.AlreadyGranted = true;
      response.NextFreeGoldAdsTimeSec = c.NextFreeGoldAdsTimeSec;
      return DeliverResponse(response, callback);
    }
  } else if (BFTimeUtil::LocalNowSeconds() < c.NextFreeGoldAdsTimeSec) {
    return Refuse(response, callback, 0);
  }
  // First, as in the roulette: the roll-over writes and answers on its own.
  BFGameUtil::RequestQuestUpdateIfExpired();
  AccountChange change(*store);
  // Each way records its own limit inside the change: the id for an advert, the next nine o'clock
  // otherwise. A failed write undoes it together with the reward.
  if (request.IsAds)
    c.AddGrantedTransaction(request.TransactionID);
  else
    c.NextFreeGoldAdsTimeSec = NextNineOClock();
  response.NextFreeGoldAdsTimeSec = c.NextFreeGoldAdsTimeSec;
  // Rolling and granting are separate steps here, so that the bonus factor can be applied to the
  // rolled bundle before it reaches the account and the summary.
  RewardBundle bundle = BFGameUtil::RollRewardDrop(row->RewardID);
  if (request.IsBonus) BFGameUtil::MultiplyBundle(bundle, Contents().FreePresentBonusMulFactor);
  response.Reward = BFRewardGrant::GrantReward(bundle);
  BFRewardGrant::AdvanceQuests(response.QuestStateList, BFQuestComplementType::FreeGift, 1);
  CommitAndDeliver(change, response, callback);
}

// Refuses without looking at the request or the account, always with the default reason.
void BFLocalServer::HandleGetMailFreeCoinReward(const GetMailFreeCoinRewardRequest&,
                                                const BFResponseCallback& callback) {
  GetMailFreeCoinRewardResponse response;
  Refuse(response, callback);
}

// Gives hearts for an advert, once per transaction id, with the same empty id and repeat handling
// as HandleGetAdsReward.
void BFLocalServer::HandleRewardAdsHeart(const RewardAdsHeartRequest& request, const BFResponseCallback& callback) {
  RewardAdsHeartResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr || request.TransactionID.empty()) return Refuse(response, callback);
  BFLocalData_Account& a = store->Account();
  if (a.OnlyClientData.IsTransactionGranted(request.TransactionID)) {
    response.AlreadyGranted = true;
    return DeliverResponse(response, callback);
  }
  AccountChange change(*store);
  // During free heart time the count is left alone, but the transaction is still recorded below,
  // so the same advert cannot be turned in again later.
  if (!BFAccountLogic::IsFreeHeartTime()) BFAccountLogic::ChangeHearts(Contents().RewardAdsStaminaRewardCount);
  // Read after the heart change, so the answer carries the time as it stands in the account now.
  response.HeartModifyTimeSec = a.UserData.HeartModifyTimeSec;
  response.AddHeartCount = Contents().RewardAdsStaminaRewardCount;
  a.OnlyClientData.AddGrantedTransaction(request.TransactionID);
  CommitAndDeliver(change, response, callback);
}

// Writes the account on request. Only the AppEvaluation kind changes a field, and only from 0 to
// 1, so another non-zero value is kept; the remaining kinds just cause the commit.
void BFLocalServer::HandleSaveLocalData(const SaveLocalDataRequest& request, const BFResponseCallback& callback) {
  SaveLocalDataResponse response;
  response.SaveKind = request.SaveKind;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  if (request.SaveKind == SaveKind::AppEvaluation && store->Account().UserData.AppEvaluation == 0)
    store->Account().UserData.AppEvaluation = 1;
  CommitAndDeliver(change, response, callback);
}

// Runs one developer command on the account. In a build without the developer tools the body ends
// in a refusal, and the switch is not compiled at all.
void BFLocalServer::HandleCheatKey(const CheatKeyRequest& request, const BFResponseCallback& callback) {
  CheatKeyResponse response;
  response.CheatKind = request.CheatKind;
#if !VELMIRA_DEV_TOOLS
  // Developer commands give anything for nothing: only a build with the developer tools has them
  // (an optimised development build too, so the test is on the option, not on NDEBUG).
  (void)request;
  return Refuse(response, callback);
#else
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  BFLocalData_Account& a = store->Account();
  // Unix time serves the mail and free heart stamps below, while the daily deadlines in the other
  // handlers use LocalNowSeconds. Keep each stamp on its own clock.
  const int64_t now = BFTimeUtil::UnixTimeSeconds();
  switch (request.CheatKind) {
    case CheatCommand::OpenAllStage: {
      std::shared_ptr<BFFieldData> top = BFAccountLogic::GetLevelField(GameConstants::MaxStageLevel);
      // Takes the level from the field row when one exists for the maximum and falls back to the
      // constant otherwise.
      a.UserData.BestClearStageLevel = top != nullptr ? top->Level : GameConstants::MaxStageLevel;
      response.CheatValue = a.UserData.BestClearStageLevel;
      break;
    }
    case CheatCommand::GetFullHeart: {
      // Only tops up: with a maximum of 5 and 3 hearts it adds 2, while a count at or above the
      // maximum is left as it is.
      const int32_t missing = BFAccountLogic::MaxHeartCount() - BFAccountLogic::HeartCount();
      if (missing > 0) BFAccountLogic::ChangeHearts(missing);
      response.CheatValue = a.UserData.HeartModifyTimeSec;
      break;
    }
    case CheatCommand::GetConsumeItemAll:
      for (int32_t i = 0; i < 3; ++i) {
        *a.UserData.RuneCount(i) += static_cast<int32_t>(request.CheatValue);
        *a.UserData.BoostCount(i) += static_cast<int32_t>(request.CheatValue);
      }
      response.CheatValue = request.CheatValue;
      break;
    case CheatCommand::GetHeartMail: {
      BFLocalMailItemData mail;
      mail.ID = a.MailData.NextMailID();
      mail.Type = BFMailItemType::RewardItem;
      mail.SendTimeSec = now;
      mail.LifeTimeSec = Contents().MailLifeTime;
      mail.Count = 1;
      // The mail carries its item as the decimal text of the uid, so whatever reads the mail must
      // turn it back into a number.
      mail.Text = std::to_string(GameConstants::StaminaItemUID);
      a.MailData.AddMail(mail);
      break;
    }
    case CheatCommand::AddGold:
      a.UserData.Gold += static_cast<int32_t>(request.CheatValue);
      response.CheatValue = request.CheatValue;
      break;
    case CheatCommand::GetAllWeapon:
      for (uint32_t uid : GameConstants::WeaponItemUIDList)
        if (BFAccountLogic::GetWeaponCountByUid(uid) < 1) {
          BFAccountLogic::AddItemByUid(uid, 1);
          a.OnlyClientData.AddNewWeapon(uid);
        }
      break;
    case CheatCommand::StartFreeHeartTime:
      // Running free time is extended, not replaced: with 600 seconds left the new end is 4200
      // seconds from now. Otherwise it is one hour from now.
      a.OnlyClientData.EndWingFreeTimeSec =
          (BFAccountLogic::IsFreeHeartTime() ? a.OnlyClientData.EndWingFreeTimeSec : now) + 3600;
      response.CheatValue = a.OnlyClientData.EndWingFreeTimeSec;
      break;
    case CheatCommand::EndFreeHeartTime:
      a.OnlyClientData.EndWingFreeTimeSec = 0;
      break;
    case CheatCommand::GetReward: {
      const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
      // Returning without a commit is enough here: nothing has been changed yet, and an
      // AccountChange that goes out of scope does nothing by itself.
      if (drops == nullptr || drops->Datas.Find(request.CheatValue) == nullptr) return Refuse(response, callback);
      response.CheatReward = BFRewardGrant::GrantDrop(request.CheatValue, &response.RewardBundle);
      break;
    }
    // An unhandled command changes nothing but still goes through the commit and is answered like
    // the others.
    default:
      break;
  }
  CommitAndDeliver(change, response, callback);
#endif
}
