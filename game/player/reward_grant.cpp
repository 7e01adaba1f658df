/*
 * Rolls reward drops into concrete amounts, writes them to the local account, and advances and
 * reports quest progress. A roll only fills a RewardBundle and leaves the account alone, so any
 * scaling with MultiplyBundle has to happen before GrantReward books the bundle and returns a
 * summary of what was added. GrantDrop joins roll and grant in one call. The quest functions work
 * directly on the account's QuestList and append the changed states to the caller's list. The
 * remaining helpers look up slots, prices, chests and roulette slots from the data tables, falling
 * back to an empty, 0 or -1 result when a table or row is missing.
 */
#include "game/player/reward_grant.h"

#include <algorithm>
#include <map>
#include <span>

#include "engine/core/shared_random.h"
#include "game/core/game_constants.h"
#include "game/core/math_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/content_records.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"

namespace {

// Gives the position of the first match, or -1 when the uid is not in the list.
int32_t IndexIn(const std::vector<uint32_t>& list, uint32_t uid) {
  auto it = std::find(list.begin(), list.end(), uid);
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

std::shared_ptr<BFItemData> ItemRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  return items != nullptr ? items->GetItemByUID(uid) : nullptr;
}

// [min, max) with the engine's generator; min when the two are equal.
int32_t CountIn(int32_t min, int32_t max) { return max <= min ? min : engine::SharedRandom::Range(min, max); }

// The list is created on the first entry, so an unset optional means that nothing of that kind was
// rolled or granted.
void Append(std::optional<std::vector<PacketItemCount>>& list, uint32_t uid, int32_t count) {
  if (!list) list.emplace();
  list->push_back({uid, count, 0, false});
}

// Weighted pick: with rates 1 and 3 the total is 4, and a draw of 2.5 passes the running sum 1 but
// not 4, so index 1 wins. The list must not be empty, since the last return would wrap around;
// callers check this first.
size_t PickAssign(const std::vector<std::shared_ptr<BFRewardDropAssignItem>>& items) {
  float total = 0.0f;
  for (const auto& item : items) total += item ? item->Rate : 0.0f;
  // Without any positive weight the items are equally likely.
  if (total <= 0.0f) return static_cast<size_t>(engine::SharedRandom::Range(0, static_cast<int>(items.size())));
  const float r = engine::SharedRandom::Range(0.0f, total);
  float sum = 0.0f;
  for (size_t i = 0; i < items.size(); ++i) {
    sum += items[i] ? items[i]->Rate : 0.0f;
    if (sum >= r) return i;
  }
  // Reached only if float rounding leaves the running sum just below the draw.
  return items.size() - 1;
}

// Takes one item from each usable group, so a drop with three groups can give up to three rewards.
// An item without a row in the item table is dropped silently.
void RollAssign(const BFRewardDropAssign& drop, RewardBundle& bundle) {
  for (const auto& group : drop.Datas) {
    if (group == nullptr || group->Datas.empty()) continue;
    const auto& item = group->Datas[PickAssign(group->Datas)];
    if (item == nullptr) continue;
    const int32_t count = CountIn(item->MinCount, item->MaxCount);
    std::shared_ptr<BFItemData> row = ItemRow(item->ItemRefUID);
    if (row == nullptr) continue;
    // Tested before the currencies: gold marked as mail stays a mail item and is not added to the
    // Gold total. The currencies below become plain totals, and everything else goes into the item
    // list.
    if (item->PaymentsType == BFPaymentsType::Mail) {
      Append(bundle.MailItemList, row->UID, count);
    } else if (row->UID == GameConstants::GoldItemUID) {
      bundle.Gold += count;
    } else if (row->UID == GameConstants::StaminaItemUID) {
      bundle.Heart += count;
    } else if (row->UID == GameConstants::StarTicketItemUID) {
      bundle.StarTicket += count;
    } else if (row->UID == GameConstants::ContinueTicketItemUID) {
      bundle.ContinueTicket += count;
    } else {
      Append(bundle.ItemList, row->UID, count);
    }
  }
}

// Works in three draws per group: first the entry, then its count and grade, and last one
// consumable of that grade. The drop names no concrete item; it is found in the item table at roll
// time.
void RollRandom(const BFRewardDropRandom& drop, RewardBundle& bundle) {
  for (const auto& group : drop.Datas) {
    if (group == nullptr || group->Datas.empty()) continue;
    std::vector<float> rates;
    // A null entry gets weight 0 instead of being skipped, so that the drawn index still fits
    // group->Datas.
    for (const auto& entry : group->Datas) rates.push_back(entry ? entry->Rate : 0.0f);
    const int index = BFMathUtil::WeightedRandomIndex(rates);
    if (index < 0 || static_cast<size_t>(index) >= group->Datas.size()) continue;
    const auto* consume = dynamic_cast<const BFRewardDropRandomItemConsume*>(group->Datas[index].get());
    if (consume == nullptr) continue;
    // With a CriRate of 0.25, a draw of 0.1 is critical and takes the count from the critical
    // range.
    const bool critical = engine::SharedRandom::Range(0.0f, 1.0f) < consume->CriRate;
    const int32_t count =
        critical ? CountIn(consume->CriMinCount, consume->CriMaxCount) : CountIn(consume->MinCount, consume->MaxCount);
    // Grades count from 1 while the rate list counts from 0: index 2 means grade 3.
    const int32_t grade = BFMathUtil::WeightedRandomIndex(consume->GradeRateList) + 1;
    const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
    if (items == nullptr) continue;
    std::vector<uint32_t> candidates;
    for (const auto& row : items->GetItemListByType(BFItemType::Consume))
      if (const auto* c = dynamic_cast<const BFItemData_Consume*>(row.get()); c != nullptr && c->Grade == grade)
        candidates.push_back(c->UID);
    // No consumable has the drawn grade, so this group gives nothing.
    if (candidates.empty()) continue;
    const uint32_t uid =
        candidates[static_cast<size_t>(engine::SharedRandom::Range(0, static_cast<int>(candidates.size())))];
    Append(consume->PaymentsType == BFPaymentsType::Mail ? bundle.MailItemList : bundle.ItemList, uid, count);
  }
}

}  // namespace

int32_t BFItemHelper::GetWeaponSlotIndex(uint32_t uid) { return IndexIn(GameConstants::WeaponItemUIDList, uid); }
int32_t BFItemHelper::GetConsumeSlotIndex(uint32_t uid) { return IndexIn(GameConstants::ConsumeItemUIDList, uid); }
// The slot is also the index passed to UserData.BoostCount, so the order of BoostItemUIDList
// decides which stored count a booster uses.
int32_t BFItemHelper::GetBoostSlotIndex(uint32_t uid) { return IndexIn(GameConstants::BoostItemUIDList, uid); }

// An unknown id or a null row gives an empty bundle, which callers can grant without a special
// case.
RewardBundle BFGameUtil::RollRewardDrop(uint32_t rewardDropId) {
  RewardBundle bundle;
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  const std::shared_ptr<BFRewardDropBase>* found = drops != nullptr ? drops->Datas.Find(rewardDropId) : nullptr;
  if (found == nullptr || *found == nullptr) return bundle;
  const auto& drop = *found;
  if (const auto* assign = dynamic_cast<const BFRewardDropAssign*>(drop.get())) RollAssign(*assign, bundle);
  if (const auto* random = dynamic_cast<const BFRewardDropRandom*>(drop.get())) RollRandom(*random, bundle);
  return bundle;
}

// Scales the rolled result instead of rolling again: a bundle of 50 gold and 2 of an item becomes
// 150 and 6 with factor 3. It must run before the grant to have an effect on the account.
void BFGameUtil::MultiplyBundle(RewardBundle& bundle, int32_t factor) {
  bundle.Gold *= factor;
  bundle.StarTicket *= factor;
  bundle.ContinueTicket *= factor;
  bundle.Heart *= factor;
  for (auto* list : {&bundle.ItemList, &bundle.MailItemList})
    if (*list)
      for (PacketItemCount& item : **list) item.Count *= factor;
}

// The summary repeats the amounts that were booked, plus the timer values as they stand after the
// change. Without a store nothing is booked and the summary stays empty.
RewardSummary BFRewardGrant::GrantReward(const RewardBundle& bundle) {
  RewardSummary summary;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return summary;
  BFLocalData_Account& a = store->Account();
  if (bundle.Gold != 0) {
    a.UserData.Gold += bundle.Gold;
    summary.Gold += bundle.Gold;
  }
  if (bundle.StarTicket != 0) {
    a.UserData.StarChestTicket += bundle.StarTicket;
    summary.StarTicket += bundle.StarTicket;
  }
  if (bundle.ContinueTicket != 0) {
    a.UserData.ContinueTicket += bundle.ContinueTicket;
    summary.ContinueTicket += bundle.ContinueTicket;
  }
  if (bundle.Heart != 0) {
    // ChangeHearts must come before the time is read below, so that the summary carries the value
    // after the change.
    BFAccountLogic::ChangeHearts(bundle.Heart);
    summary.Heart = bundle.Heart;
    summary.HeartModifyTimeSec = a.UserData.HeartModifyTimeSec;
  }
  if (bundle.ItemList && !bundle.ItemList->empty()) {
    for (const PacketItemCount& item : *bundle.ItemList) {
      BFAccountLogic::AddItemByUid(item.ItemUID, item.Count);
      Append(summary.ItemList, item.ItemUID, item.Count);
      // Event items run on timers, so the end time is read back after AddItemByUid. Any event type
      // other than Maxup_Heart reports the wing timer.
      if (const auto* event = dynamic_cast<const BFItemData_Event*>(ItemRow(item.ItemUID).get())) {
        if (event->EventItemType == BFEventItemType::Maxup_Heart)
          summary.EndMaxUpHeartTimeSec = a.UserData.EndMaxUpHeartTimeSec;
        else
          summary.EndWingFreeTimeSec = a.OnlyClientData.EndWingFreeTimeSec;
      }
    }
  }
  if (bundle.HasMailItems()) {
    const BFContentsCommonCategory* contents = BFSingleton<BFContentsCommonCategory>::Instance();
    // Each entry becomes a mail of its own, even when two entries name the same item.
    for (const PacketItemCount& item : *bundle.MailItemList) {
      BFLocalMailItemData mail;
      mail.ID = a.MailData.NextMailID();
      mail.Type = BFMailItemType::RewardItem;
      mail.SendTimeSec = BFTimeUtil::UnixTimeSeconds();
      mail.LifeTimeSec = contents != nullptr ? contents->MailLifeTime : 0;
      mail.Count = item.Count;
      // The mail has the item's UID as decimal text in Text, so a reader has to parse it back into
      // a number.
      mail.Text = std::to_string(item.ItemUID);
      a.MailData.AddMail(mail);
      a.OnlyClientData.ExistNewMailItem = true;
      Append(summary.MailItemList, item.ItemUID, item.Count);
    }
  }
  store->MarkDirty();
  return summary;
}

// The caller can pass null for rolled if the summary is enough. The bundle is moved out only after
// the grant has read it.
RewardSummary BFRewardGrant::GrantDrop(uint32_t rewardDropId, RewardBundle* rolled) {
  RewardBundle bundle = BFGameUtil::RollRewardDrop(rewardDropId);
  RewardSummary summary = GrantReward(bundle);
  if (rolled != nullptr) *rolled = std::move(bundle);
  return summary;
}

// Amounts are added up, while the three times are taken from b alone. Item lists are joined end to
// end without merging equal items: two entries of 1 stay two entries.
void BFRewardGrant::MergeSummary(RewardSummary& a, const RewardSummary& b) {
  a.Gold += b.Gold;
  a.StarTicket += b.StarTicket;
  a.ContinueTicket += b.ContinueTicket;
  a.Heart += b.Heart;
  a.HeartModifyTimeSec = b.HeartModifyTimeSec;
  a.EndWingFreeTimeSec = b.EndWingFreeTimeSec;
  a.EndMaxUpHeartTimeSec = b.EndMaxUpHeartTimeSec;
  for (auto [from, to] : {std::pair{&b.ItemList, &a.ItemList}, std::pair{&b.MailItemList, &a.MailItemList}}) {
    if (!*from) continue;
    // The list in a is created only when b has one, so unset stays unset if neither has entries.
    if (!*to) to->emplace();
    (*to)->insert((*to)->end(), (*from)->begin(), (*from)->end());
  }
}

// All or nothing: with one A in stock, a request for A, A and B returns false and takes neither A
// nor B. The free booster is left out of the count, however often it is named.
bool BFRewardGrant::UseBoosts(const std::vector<uint32_t>& boosts, uint32_t freeBoost) {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return false;
  BFLocalData_Account* a = &store->Account();
  // How many of each are needed: a booster named twice takes two.
  std::map<int32_t, int32_t> needed;
  for (uint32_t uid : boosts) {
    if (uid == freeBoost) continue;
    const int32_t slot = BFItemHelper::GetBoostSlotIndex(uid);
    // Refusing a missing count here is what allows both loops below to dereference the pointer
    // unchecked.
    if (a->UserData.BoostCount(slot) == nullptr) return false;
    ++needed[slot];
  }
  for (const auto& [slot, n] : needed)
    if (*a->UserData.BoostCount(slot) < n) return false;
  // Kept apart from the check above, since subtracting while checking could leave a refused
  // request half paid.
  for (const auto& [slot, n] : needed) *a->UserData.BoostCount(slot) -= n;
  return true;
}

std::vector<PacketQuestState> BFRewardGrant::BuildQuestStateList() {
  std::vector<PacketQuestState> list;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return list;
  // The last two fields are false and 0 because this is a plain snapshot; Advance fills them when
  // a quest moves.
  for (const BFLocalQuestData& q : store->Account().OnlyClientData.QuestList)
    list.push_back({q.QuestGroupID, q.DuringQuestID, q.QuestValue, q.IsComplete, false, 0});
  return list;
}

// A null row still yields an empty slot, which keeps the indexes equal to those of SlotDataList.
// The items come from a weighted pick, so a drop with several items can show a different one on
// the next call.
std::vector<RouletteSlotInfo> BFRewardGrant::BuildRouletteSlots() {
  std::vector<RouletteSlotInfo> slots;
  if (const BFRouletteCategory* roulette = BFSingleton<BFRouletteCategory>::Instance())
    for (const auto& row : roulette->SlotDataList)
      slots.push_back(row != nullptr ? BFGameUtil::PeekAssignDrop(row->RewardID) : RouletteSlotInfo{});
  return slots;
}

bool BFRewardGrant::IsStarChestSeasonDone() {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  if (store == nullptr || chests == nullptr) return false;
  const BFLocalUserData& u = store->Account().UserData;
  const int32_t last = chests->GetLastStarChestMaxStarCount(u.StarChestSeason);
  // Stars alone are not enough while tickets remain. With last at 100, 120 stars and 2 tickets,
  // the season is done only once the ticket star count has reached 100 too.
  return BFAccountLogic::StarChestNormalSeasonStars() >= last &&
         (u.StarChestTicket <= 0 || u.StarChestTicketAccumUseStar >= last);
}

namespace {

const BFQuestData* QuestRow(uint32_t uid) {
  const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
  return quests != nullptr ? quests->GetQuestDataByUID(uid).get() : nullptr;
}

// The value is not capped at the goal: 8 plus 5 with a goal of 10 is stored as 13 and reported as
// reached, with 8 as the value before. Only the reported state says complete; the quest's own
// IsComplete is left unchanged.
void Advance(BFLocalQuestData& q, const BFQuestData& row, int32_t amount, bool markNew,
             std::vector<PacketQuestState>& list) {
  const int32_t before = q.QuestValue;
  q.QuestValue += amount;
  const bool reached = q.QuestValue >= row.CompleteValue01;
  // When markNew is false the flag keeps its earlier value.
  if (markNew) q.IsNewCanGetReward = reached;
  list.push_back({q.QuestGroupID, q.DuringQuestID, q.QuestValue, reached, reached, before});
}

}  // namespace

// One stage result can move several quests, as each reads the counter for its own ComplementType.
void BFRewardGrant::AdvanceStageQuests(std::vector<PacketQuestState>& list, const PacketQuestCounter& counter) {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr || !BFAccountLogic::IsQuestActive()) return;
  for (BFLocalQuestData& q : store->Account().OnlyClientData.QuestList) {
    const BFQuestData* row = q.IsComplete ? nullptr : QuestRow(q.DuringQuestID);
    // A quest already at its goal but not yet complete is skipped, so it is not reported as
    // reached a second time.
    if (row == nullptr || q.QuestValue >= row->CompleteValue01) continue;
    const int32_t v = counter.GetValue(row->ComplementType);
    if (v <= 0) continue;
    Advance(q, *row, v, true, list);
    store->MarkDirty();
  }
}

void BFRewardGrant::AdvanceDailyWeaponQuest(std::vector<PacketQuestState>& list, uint32_t weaponUid) {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  // The zero test keeps "no weapon" from matching a daily weapon that is itself 0.
  if (store == nullptr || weaponUid == 0 || !BFAccountLogic::IsQuestActive()) return;
  if (weaponUid != store->Account().OnlyClientData.DailyFreeWeaponUID) return;
  AdvanceQuests(list, BFQuestComplementType::UseDailyWeapon, 1);
}

void BFRewardGrant::AdvanceQuests(std::vector<PacketQuestState>& list, BFQuestComplementType condition,
                                  int32_t amount) {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr || amount <= 0) return;
  const bool active = BFAccountLogic::IsQuestActive();
  // FreeGift quests advance even while quests are inactive. In that case active is false, so
  // Advance does not touch their new-reward flag.
  if (!active && condition != BFQuestComplementType::FreeGift) return;
  for (BFLocalQuestData& q : store->Account().OnlyClientData.QuestList) {
    const BFQuestData* row = q.IsComplete ? nullptr : QuestRow(q.DuringQuestID);
    if (row == nullptr || row->ComplementType != condition || q.QuestValue >= row->CompleteValue01) continue;
    Advance(q, *row, amount, active, list);
    store->MarkDirty();
  }
}

// Looks only at the first group of an assign drop and grants nothing. The slot shows the item's
// MaxCount, not a rolled count.
RouletteSlotInfo BFGameUtil::PeekAssignDrop(uint32_t rewardDropId) {
  RouletteSlotInfo slot;
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  const std::shared_ptr<BFRewardDropBase>* found = drops != nullptr ? drops->Datas.Find(rewardDropId) : nullptr;
  const auto* assign = found != nullptr ? dynamic_cast<const BFRewardDropAssign*>(found->get()) : nullptr;
  if (assign == nullptr || assign->Datas.empty() || assign->Datas[0] == nullptr || assign->Datas[0]->Datas.empty())
    return slot;
  const auto& item = assign->Datas[0]->Datas[PickAssign(assign->Datas[0]->Datas)];
  if (item == nullptr) return slot;
  return {rewardDropId, item->ItemRefUID, item->MaxCount};
}

// Only weapons can be unusable: they need a legacy account that does not own them yet. An id that
// leads to no item row counts as usable.
bool BFGameUtil::IsRewardItemUsable(uint32_t rewardDropId) {
  const uint32_t uid = BFItemHelper::GetAssignDropFirstItemUid(rewardDropId);
  std::shared_ptr<BFItemData> row = ItemRow(uid);
  if (dynamic_cast<const BFItemData_Weapon*>(row.get()) == nullptr) return true;
  return BFAccountLogic::IsLegacyAccount() && !BFAccountLogic::IsWeaponOwned(uid);
}

// Returns 0 when there is no such chest, and the replacement reward when the normal one is a
// weapon this player can't use.
uint32_t BFGameUtil::GetChestRewardId(uint32_t chestIndex) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  std::shared_ptr<BFChestData> chest =
      chests != nullptr ? chests->GetNewStarChestByIndex(static_cast<int32_t>(chestIndex)) : nullptr;
  if (chest == nullptr) return 0;
  return IsRewardItemUsable(chest->NormalRewardID) ? chest->NormalRewardID : chest->ReplaceRewardID;
}

void BFGameUtil::RequestQuestUpdateIfExpired() {
  if (BFAccountLogic::IsQuestUnlocked() && BFAccountLogic::IsQuestPeriodOver()) BFRequestApi::UpdateQuest();
}

// Takes the first item of the first group without a draw, so the answer is the same on each call
// for the same data, unlike PeekAssignDrop. Random drops have no fixed item and give 0.
uint32_t BFItemHelper::GetAssignDropFirstItemUid(uint32_t rewardDropId) {
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  const std::shared_ptr<BFRewardDropBase>* found = drops != nullptr ? drops->Datas.Find(rewardDropId) : nullptr;
  const auto* assign = found != nullptr ? dynamic_cast<const BFRewardDropAssign*>(found->get()) : nullptr;
  if (assign == nullptr || assign->Datas.empty() || assign->Datas[0] == nullptr || assign->Datas[0]->Datas.empty() ||
      assign->Datas[0]->Datas[0] == nullptr)
    return 0;
  return assign->Datas[0]->Datas[0]->ItemRefUID;
}

// A price of 0 can also mean that the shop has no row for the item.
int32_t BFItemHelper::GetShopItemPrice(uint32_t shopItemUid) {
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  std::shared_ptr<BFShopItemData> row = shops != nullptr ? shops->GetShopItemDataByItemUID(shopItemUid) : nullptr;
  return row != nullptr ? row->BuyPriceAmount : 0;
}

int32_t BFItemHelper::SeasonStarBase(int32_t season) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  return chests != nullptr ? season * chests->GetLastStarChestMaxStarCount(season) : 0;
}

// The comparison is strict: with maximums of 10, 20 and 30, 9 stars give index 0 and exactly 10
// give index 1. From 30 stars on the last index is returned, and an empty list gives -1.
int32_t BFItemHelper::GetStarChestIndexForStars(int32_t stars, int32_t season) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  if (chests == nullptr) return -1;
  const auto& list = chests->NewStarChestList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] != nullptr && list[i]->GetMaxStarCount(season) > stars) return static_cast<int32_t>(i);
  return static_cast<int32_t>(list.size()) - 1;
}

int32_t BFItemHelper::NextReadyStarChestIndex(int32_t spent, int32_t stars, int32_t season) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  if (chests == nullptr) return -1;
  const auto& list = chests->NewStarChestList;
  // The search starts at the chest that the spent stars fall into; the clamp to 0 covers the -1 of
  // an empty list before the index is cast to size_t.
  for (int32_t i = std::max(0, GetStarChestIndexForStars(spent, season)); i < static_cast<int32_t>(list.size()); ++i)
    if (list[static_cast<size_t>(i)] != nullptr && list[static_cast<size_t>(i)]->GetMaxStarCount(season) > stars)
      return i;
  return -1;
}
