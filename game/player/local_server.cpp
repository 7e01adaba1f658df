/*
 * Answers account requests inside the process, from the one live account held by the local save
 * manager. The BFRequestApi senders fill a request record and pass it to HandleRequest, which
 * picks the handler by packet type. A handler first tests the request against the account and the
 * data tables; when it means to edit, it opens an AccountChange, makes its edits and ends in
 * CommitAndDeliver, while a rejected request ends in Refuse with a result code. DeliverResponse
 * hands the answer first to the one installed applier and then to the caller's callback. Login
 * comes before play: it also repairs the saved account against the loaded tables.
 */
#include "game/player/local_server.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/game_constants.h"
#include "game/core/prefs.h"
#include "game/core/random.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/account_sync.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server_internal.h"
#include "game/player/player_modules.h"
#include "game/player/reward_grant.h"

using namespace bf_server;

namespace {

// A function-local static, so it is built on first use and does not depend on the order in which
// other globals start. It stays empty until SetApplier runs, which is why DeliverResponse tests it
// before the call.
BFLocalServer::Applier& CurrentApplier() {
  static BFLocalServer::Applier applier;
  return applier;
}

// Turns the base packet into the record its handler expects. The packet type is only a number set
// on the packet, so the cast checks the real class: a packet that says BuyHeart but is not a
// BuyHeartRequest throws here, before a handler could read fields that do not exist. The exception
// leaves HandleRequest, and the callback is not run in that case.
template <class Request>
const Request& As(const BFPacket& request) {
  const auto* typed = dynamic_cast<const Request*>(&request);
  if (typed == nullptr)
    throw std::invalid_argument(
        fmt::format("request of type {} is not its request record", static_cast<int32_t>(request.PacketType)));
  return *typed;
}

}  // namespace

// One applier serves the whole process: a second call replaces the first, and an empty one
// switches the step off.
void BFLocalServer::SetApplier(Applier applier) { CurrentApplier() = std::move(applier); }

// Routes a packet to its handler. A type needs both a case here and a record class that matches
// it, since As checks the class again. The callback may be empty.
void BFLocalServer::HandleRequest(const BFPacket* request, const BFResponseCallback& callback) {
  // A request the server has no handler for is refused, not dropped: its caller waits for an
  // answer.
  auto refuseUnknown = [&] {
    // A null request has no type to echo, so the refusal then carries None.
    BFPacket response(request != nullptr ? request->PacketType : BFPacketType::None);
    bf_server::Refuse(response, callback, RequestUnknownResultCode);
  };
  // Tested before the type is read, since the next line dereferences the pointer.
  if (request == nullptr) return refuseUnknown();
  const auto type = static_cast<int32_t>(request->PacketType);
  // Types outside 1 to 45 are turned away before the switch: 0 and 46 are refused here. A number
  // inside the range that has no case ends in the default branch with the same answer. A packet
  // type numbered above 45 needs this bound raised as well as a case.
  if (type < 1 || type > 45) return refuseUnknown();
  switch (request->PacketType) {
    case BFPacketType::Login:
      return HandleLogin(As<LoginRequest>(*request), callback);
    case BFPacketType::CreateAccount:
      return HandleCreateAccount(As<CreateAccountRequest>(*request), callback);
    case BFPacketType::UpdateQuest:
      return HandleUpdateQuest(As<UpdateQuestRequest>(*request), callback);
    case BFPacketType::ClearQuest:
      return HandleClearQuest(As<ClearQuestRequest>(*request), callback);
    case BFPacketType::CompleteQuestAll:
      return HandleCompleteQuestAll(As<CompleteQuestAllRequest>(*request), callback);
    case BFPacketType::GetDailyReward:
      return HandleGetDailyReward(As<GetDailyRewardRequest>(*request), callback);
    case BFPacketType::StartTutorial:
      return HandleStartTutorial(As<StartTutorialRequest>(*request), callback);
    case BFPacketType::ClearTutorial:
      return HandleClearTutorial(As<ClearTutorialRequest>(*request), callback);
    case BFPacketType::EnterNormalStage:
      return HandleEnterNormalStage(As<EnterNormalStageRequest>(*request), callback);
    case BFPacketType::FailedNormalStage:
      return HandleFailedNormalStage(As<FailedNormalStageRequest>(*request), callback);
    case BFPacketType::RevivalNormalStage:
      return HandleRevivalNormalStage(As<RevivalNormalStageRequest>(*request), callback);
    case BFPacketType::EnterInfiniteStage:
      return HandleEnterInfiniteStage(As<EnterInfiniteStageRequest>(*request), callback);
    case BFPacketType::GetMailList:
      return HandleGetMailList(As<GetMailListRequest>(*request), callback);
    case BFPacketType::RemoveMail:
      return HandleRemoveMail(As<RemoveMailRequest>(*request), callback);
    case BFPacketType::RewardByMail:
      return HandleRewardByMail(As<RewardByMailRequest>(*request), callback);
    case BFPacketType::RewardDropItemByMail:
      return HandleRewardDropItemByMail(As<RewardDropItemByMailRequest>(*request), callback);
    case BFPacketType::BuyHeart:
      return HandleBuyHeart(As<BuyHeartRequest>(*request), callback);
    case BFPacketType::UpdateDailyContents:
      return HandleUpdateDailyContents(As<UpdateDailyContentsRequest>(*request), callback);
    case BFPacketType::SelectIngameSkill:
      return HandleSelectIngameSkill(As<SelectIngameSkillRequest>(*request), callback);
    case BFPacketType::ClearNormalStage:
      return HandleClearNormalStage(As<ClearNormalStageRequest>(*request), callback);
    case BFPacketType::EnterDailyStage:
      return HandleEnterDailyStage(As<EnterDailyStageRequest>(*request), callback);
    case BFPacketType::ClearDailyStage:
      return HandleClearDailyStage(As<ClearDailyStageRequest>(*request), callback);
    case BFPacketType::FailedDailyStage:
      return HandleFailedDailyStage(As<FailedDailyStageRequest>(*request), callback);
    case BFPacketType::RevivalDailyStage:
      return HandleRevivalDailyStage(As<RevivalDailyStageRequest>(*request), callback);
    case BFPacketType::ClearInfiniteStage:
      return HandleClearInfiniteStage(As<ClearInfiniteStageRequest>(*request), callback);
    case BFPacketType::FailedInfiniteStage:
      return HandleFailedInfiniteStage(As<FailedInfiniteStageRequest>(*request), callback);
    case BFPacketType::RevivalInfiniteStage:
      return HandleRevivalInfiniteStage(As<RevivalInfiniteStageRequest>(*request), callback);
    case BFPacketType::GetClearBonusReward:
      return HandleGetClearBonusReward(As<GetClearBonusRewardRequest>(*request), callback);
    case BFPacketType::GetAdsReward:
      return HandleGetAdsReward(As<GetAdsRewardRequest>(*request), callback);
    case BFPacketType::GetStarChestReward:
      return HandleGetStarChestReward(As<GetStarChestRewardRequest>(*request), callback);
    case BFPacketType::RewardRoulette:
      return HandleRewardRoulette(As<RewardRouletteRequest>(*request), callback);
    case BFPacketType::GetRouletteInfo:
      return HandleGetRouletteInfo(As<GetRouletteInfoRequest>(*request), callback);
    case BFPacketType::BuyWeapon:
      return HandleBuyWeapon(As<BuyWeaponRequest>(*request), callback);
    case BFPacketType::GetEquipment:
      return HandleGetEquipment(As<GetEquipmentRequest>(*request), callback);
    case BFPacketType::BuyKitchenDeco:
      return HandleBuyKitchenDeco(As<BuyKitchenDecoRequest>(*request), callback);
    case BFPacketType::GetCashShopItemList:
      return HandleGetCashShopItemList(As<GetCashShopItemListRequest>(*request), callback);
    case BFPacketType::BuyCashItem:
      return HandleBuyCashItem(As<BuyCashItemRequest>(*request), callback);
    case BFPacketType::RestoreCashItem:
      return HandleRestoreCashItem(As<RestoreCashItemRequest>(*request), callback);
    case BFPacketType::BuyShopItem:
      return HandleBuyShopItem(As<BuyShopItemRequest>(*request), callback);
    case BFPacketType::BuyFreeGoldItem:
      return HandleBuyFreeGoldItem(As<BuyFreeGoldItemRequest>(*request), callback);
    case BFPacketType::GetMailFreeCoinReward:
      return HandleGetMailFreeCoinReward(As<GetMailFreeCoinRewardRequest>(*request), callback);
    case BFPacketType::RewardAdsHeart:
      return HandleRewardAdsHeart(As<RewardAdsHeartRequest>(*request), callback);
    case BFPacketType::UseConsumeItem:
      return HandleUseConsumeItem(As<UseConsumeItemRequest>(*request), callback);
    case BFPacketType::SaveLocalData:
      return HandleSaveLocalData(As<SaveLocalDataRequest>(*request), callback);
    case BFPacketType::CheatKey:
      return HandleCheatKey(As<CheatKeyRequest>(*request), callback);
    default:
      return refuseUnknown();
  }
}

// The order is part of the contract: the account sync (when asked for), then the applier, then the
// caller's callback. The callback therefore runs when the applier is done with the same response
// object. Both are optional.
void BFLocalServer::DeliverResponse(BFPacket& response, const BFResponseCallback& callback, bool withSync) {
  if (withSync) BFAccountSync::SyncAfterResponse();
  if (CurrentApplier()) CurrentApplier()(response);
  if (callback) callback(response);
}

// One line for each stored mail, in stored order; lifetimes are not filtered, so a mail past its
// time is listed too. Without a store the list is empty, which looks the same as an empty mailbox.
// HandleLogin and HandleGetMailList both answer with it.
std::vector<PacketMailItem> BFLocalServer::BuildMailList() {
  std::vector<PacketMailItem> list;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return list;
  for (const BFLocalMailItemData& m : store->Account().MailData.MailItemList)
    list.push_back({m.ID, m.SendTimeSec, m.LifeTimeSec, static_cast<int32_t>(m.Type), m.Count, m.Text});
  return list;
}

namespace {

// After the device clock was set back every timer restarts, and a refill time in the future is
// pulled back to now (it would freeze its counter).
void RepairTimers(BFLocalSaveManager& store) {
  BFLocalData_Account& a = store.Account();
  const int64_t now = BFTimeUtil::UnixTimeSeconds();
  // The flag is read but not cleared here, so a further login while it is still set restarts the
  // timers again.
  if (store.IsHackingTimeData()) {
    a.UserData.HeartModifyTimeSec = now;
    BFAccountLogic::ChangeHearts(1);
    // An end time of 0 lies before the present whatever the clock now shows, so what was running
    // under the old clock does not outlast the change.
    a.OnlyClientData.EndWingFreeTimeSec = 0;
    a.UserData.EndMaxUpHeartTimeSec = 0;
    a.OnlyClientData.RewardAdsRevivalModifyTimeSec = now;
    a.OnlyClientData.RewardAdsHeartModifyTimeSec = now;
    a.OnlyClientData.RewardAdsRouletteCount = 0;
    a.OnlyClientData.NextRewardAdsRoulettePlayTimeSec = 0;
    // These two wait for the boundary from NextNineOClock, the same one that ends a quest period,
    // instead of starting from now.
    a.OnlyClientData.NextRewardAdsRouletteCountResetTimeSec = NextNineOClock();
    a.OnlyClientData.NextFreeGoldAdsTimeSec = NextNineOClock();
    store.MarkDirty();
  }
  // With now at 1000, a stored 1600 becomes 1000, while a stored 900 stays and keeps the 100
  // seconds already waited. The account is marked dirty only when a value really moved.
  for (int64_t* t : {&a.UserData.HeartModifyTimeSec, &a.OnlyClientData.RewardAdsRevivalModifyTimeSec,
                     &a.OnlyClientData.RewardAdsHeartModifyTimeSec})
    if (*t > now) {
      *t = now;
      store.MarkDirty();
    }
}

// The stock in a slot; 0 for slots past the account's counters.
int32_t CountAt(size_t i, int32_t* (BFLocalUserData::*slot)(int32_t), BFLocalUserData& user) {
  // The getter comes in as a member pointer, so weapons, runes and boosters share this one test.
  // The getter's null marks a slot without a counter and must be tested before the read.
  const int32_t* count = (user.*slot)(static_cast<int32_t>(i));
  return count != nullptr ? *count : 0;
}

}  // namespace

namespace {

// Quest records for exactly the table's groups, each with a quest the table knows, and a new
// period once the old one is over.
void RepairQuests(BFLocalSaveManager& store) {
  const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
  // Without quest rows the group range means nothing: the saved quests are left as they are.
  if (quests == nullptr || quests->QuestList.empty()) return;
  BFLocalOnlyClientData& c = store.Account().OnlyClientData;
  const int32_t low = GameConstants::MinQuestGroupID;
  const int32_t high = GameConstants::MaxQuestGroupID;
  // Groups outside the range go first, so that the loop below has to deal only with groups that
  // are missing and with quests that are unknown. Both ends of the range belong to it.
  if (std::erase_if(c.QuestList,
                    [&](const BFLocalQuestData& q) { return q.QuestGroupID < low || q.QuestGroupID > high; }) > 0)
    store.MarkDirty();
  for (int32_t group = low; group <= high; ++group) {
    // Looked up afresh for each group, because the push_back below may move the records; q is not
    // used again after it.
    BFLocalQuestData* q = c.FindQuest(group);
    if (q == nullptr) {
      BFLocalQuestData added;
      added.QuestGroupID = group;
      added.DuringQuestID = BFAccountLogic::PickQuestForGroup(group);
      c.QuestList.push_back(added);
      store.MarkDirty();
    } else if (q->DuringQuestID != 0 && quests->GetQuestDataByUID(q->DuringQuestID) == nullptr) {
      // Progress counted towards a quest that has left the table says nothing about the next one,
      // so it is cleared before the new pick. A DuringQuestID of 0 is not treated as unknown: such
      // a record waits for the new period below.
      q->ResetQuestProgress();
      q->DuringQuestID = BFAccountLogic::PickQuestForGroup(group);
      store.MarkDirty();
    }
  }
  // The end second already belongs to the new period: with now equal to the end time the quests
  // turn over. The test comes after the loop, so records just added are picked again together with
  // the rest. The time is compared with the local clock, as in HandleUpdateQuest; the two must
  // stay in step.
  if (BFTimeUtil::LocalNowSeconds() >= c.QuestEndTimeSec) {
    // While this flag is set HandleCompleteQuestAll refuses, so clearing it opens that reward
    // again for the new period.
    c.IsQuestCompleteAll = false;
    c.QuestEndTimeSec = NextNineOClock();
    for (BFLocalQuestData& q : c.QuestList) {
      q.ResetQuestProgress();
      q.DuringQuestID = BFAccountLogic::PickQuestForGroup(q.QuestGroupID);
    }
    store.MarkDirty();
  }
}

// Spent stars never above the stars earned, the ticket chests within a season, and the season
// recomputed from the normal chests where it no longer fits.
void RepairStars(BFLocalSaveManager& store) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  BFLocalUserData& u = store.Account().UserData;
  // The star count of the last chest is used as the length of a season. It is 0 when there is no
  // chest table.
  const int32_t last = chests != nullptr ? chests->GetLastStarChestMaxStarCount(0) : 0;
  // With a season of 100 stars and 250 spent, the season is 250 / 100 = 2. A length of 0 gives
  // season 0 and avoids the division by zero.
  auto recomputeSeason = [&] { u.StarChestSeason = last != 0 ? u.StarChestNormalAccumUseStar / last : 0; };
  // Cuts a value to its limit and tells whether it did: 50 with limit 30 becomes 30 and returns
  // true, while 30 stays and returns false. The caller uses the result to decide whether values
  // derived from it must follow.
  auto lower = [&](int32_t& value, int32_t limit) {
    if (value <= limit) return false;
    value = limit;
    store.MarkDirty();
    return true;
  };
  lower(u.KitchenDecoAccumUseStar, u.TotalStarCount);
  // The season is derived from this count, so it is worked out again only when the count was cut.
  // The other counts have no such dependant.
  if (lower(u.StarChestNormalAccumUseStar, u.TotalStarCount)) recomputeSeason();
  lower(u.StarChestTicketAccumUseStar, u.TotalStarCount);
  // Together with the line above this leaves the smaller of the two limits: 80, with 60 stars
  // earned and a season of 50, goes to 60 and then to 50.
  lower(u.StarChestTicketAccumUseStar, last);
  // Asked after the cuts, so that it judges the repaired counts. The next season starts without
  // tickets and with no ticket stars spent.
  if (BFRewardGrant::IsStarChestSeasonDone()) {
    recomputeSeason();
    u.StarChestTicket = 0;
    u.StarChestTicketAccumUseStar = 0;
    store.MarkDirty();
  }
  // A count below the first star of the stored season means that the season is ahead of the stars
  // spent, so the season follows the count, not the other way round.
  if (u.StarChestNormalAccumUseStar < BFItemHelper::SeasonStarBase(u.StarChestSeason)) {
    recomputeSeason();
    store.MarkDirty();
  }
}

}  // namespace

// Repairs the account and describes it to the client in one pass. It refuses when there is no
// store or no valid user data, so a fresh account needs CreateAccount first. Repairs and response
// fields are interleaved: each value is copied after the repair that can change it, and a new
// field must keep to that, or the client would show a value the account no longer holds.
void BFLocalServer::HandleLogin(const LoginRequest&, const BFResponseCallback& callback) {
  LoginResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr || !store->Account().IsValidUserData()) return Refuse(response, callback);
  // The repairs reach the disk before the game starts on them.
  AccountChange change(*store);
  BFLocalData_Account& a = store->Account();
  BFLocalUserData& u = a.UserData;
  BFLocalOnlyClientData& c = a.OnlyClientData;

  RepairTimers(*store);
  // The level repairs need the stage levels of loaded tables: without them (0) every level
  // would look out of range and the player's progress would be cut to nothing.
  const bool levelsKnown = GameConstants::MaxStageLevel > 0;
  // 0 is the value HandleEnterInfiniteStage reads as "no level chosen yet", so a level beyond the
  // tables leads to a fresh pick there and not to a missing field.
  if (levelsKnown && c.InfiniteStageLevel > GameConstants::MaxStageLevel) c.InfiniteStageLevel = 0;
  c.LastLoginGlobalUtcNowTimeSec = BFTimeUtil::UtcNowSeconds();

  response.UserID = u.UserID;
  response.Gold = u.Gold;
  response.ContinueTicket = u.ContinueTicket;
  response.HeartModifyTimeSec = u.HeartModifyTimeSec;
  response.EndWingFreeTimeSec = c.EndWingFreeTimeSec;
  response.EndMaxUpHeartTimeSec = u.EndMaxUpHeartTimeSec;
  response.DailyRewardState = {c.TodayDailyRewardIdx, c.EndDailyRewardTimeSec, c.DailyRewardAccepted};

  // Progress is cut to the last level and not cleared: with a maximum of 500, a saved 620 becomes
  // 500, which still counts as having cleared everything. HandleEnterInfiniteStage compares
  // against the same maximum, so infinite stages stay open for such an account.
  if (levelsKnown && u.BestClearStageLevel > GameConstants::MaxStageLevel) {
    u.BestClearStageLevel = GameConstants::MaxStageLevel;
    store->MarkDirty();
  }

  const uint32_t defaultWeapon = BFAccountLogic::GetDefaultWeaponUid();
  if (BFAccountLogic::HasNoWeapon()) BFAccountLogic::AddItemByUid(defaultWeapon, 1);
  // Counted again after the grant above, so nothing is added twice where that grant already raised
  // the count. This line also covers an account that owns other weapons but not the default one.
  if (BFAccountLogic::GetWeaponCountByUid(defaultWeapon) < 1) BFAccountLogic::AddItemByUid(defaultWeapon, 1);
  // After the grants and before the item list is built, so the counts sent are the clamped ones.
  BFAccountLogic::ClampWeaponCounts();
  // 0 means nothing is equipped. The default weapon can be put in its place because the lines
  // above made sure that it is owned.
  if (c.EquipWeaponUID == 0) c.EquipWeaponUID = defaultWeapon;
  response.EquipWeaponUID = c.EquipWeaponUID;

  const auto& weapons = GameConstants::WeaponItemUIDList;
  // The position in the UID list is also the counter slot: entry 2 is paired with WeaponCount(2).
  // Reordering the list would hand saved counts to other weapons. A weapon is listed even when its
  // count is 0, so the client learns about the ones not owned.
  for (size_t i = 0; i < weapons.size(); ++i)
    response.ItemList.push_back(
        {weapons[i], CountAt(i, &BFLocalUserData::WeaponCount, u), 0, c.IsNewWeapon(weapons[i])});
  // Here a UID of 0 marks an unused slot. It is skipped, but the index still advances, so what
  // follows keeps its own counter: in a list of 11, 0, 13 the item 13 reads slot 2. The boosters
  // below work the same way.
  const auto& consumes = GameConstants::ConsumeItemUIDList;
  for (size_t i = 0; i < consumes.size(); ++i)
    if (consumes[i] != 0)
      response.ItemList.push_back({consumes[i], CountAt(i, &BFLocalUserData::RuneCount, u), 0, false});
  const auto& boosts = GameConstants::BoostItemUIDList;
  for (size_t i = 0; i < boosts.size(); ++i)
    if (boosts[i] != 0) response.ItemList.push_back({boosts[i], CountAt(i, &BFLocalUserData::BoostCount, u), 0, false});
  // Pieces are stored with their own UID, so they need no slot lookup and only the ones on record
  // are sent.
  for (const BFLocalPieceItemData& piece : u.PieceItemList)
    response.ItemList.push_back({piece.ItemUID, piece.Count, 0, false});

  // Without the tutorial table the finished tutorials are left alone. Treating them all as unknown
  // would erase them and make the player go through them again.
  if (const BFTutorialCategory* tutorials = BFSingleton<BFTutorialCategory>::Instance()) {
    auto& done = a.TutorialData.CompleteTutorialIDList;
    const size_t before = done.size();
    std::erase_if(done, [&](uint32_t id) { return tutorials->GetDataByUID(id) == nullptr; });
    if (done.size() != before) store->MarkDirty();
  }
  for (uint32_t id : a.TutorialData.CompleteTutorialIDList)
    response.TutorialList.push_back({id, TutorialState::Complete});

  response.MailList = BuildMailList();
  // This step can lower the flag but not raise it. It stays up while at least one mail has 300
  // seconds or more to live: a mail sent at 1000 with a lifetime of 600 has 300 left at 1300 and
  // counts, but 299 left at 1301 and does not. An empty mailbox lowers the flag as well.
  if (c.ExistNewMailItem) {
    const int64_t now = BFTimeUtil::UnixTimeSeconds();
    const auto& mails = a.MailData.MailItemList;
    if (std::none_of(mails.begin(), mails.end(),
                     [&](const BFLocalMailItemData& m) { return m.SendTimeSec + m.LifeTimeSec - now > 299; }))
      c.ExistNewMailItem = false;
  }
  response.ExistNewMailItem = c.ExistNewMailItem;
  response.CreateVersion = u.CreateVersion;
  response.CreateVersionNumber = u.CreateVersionNumber;

  // Without the table no deco can be judged, so the saved ones are kept, and none are sent.
  if (const BFKitchenDecoDataCategory* decos = BFSingleton<BFKitchenDecoDataCategory>::Instance()) {
    BFLocalKitchenData& kitchen = a.KitchenData;
    // A root UID of 0 means that none is set, and nothing is added. The root is added before the
    // loop, so it is checked and sent like the others.
    if (GameConstants::RootKitchenDecoUID != 0 && !kitchen.HasKitchenDeco(GameConstants::RootKitchenDecoUID)) {
      kitchen.AddKitchenDeco({GameConstants::RootKitchenDecoUID, 0});
      store->MarkDirty();
    }
    for (BFLocalKitchenDecoData& d : kitchen.KitchenDecoList) {
      std::shared_ptr<BFKitchenDecoData> row = decos->GetKitchenDecoData(d.ID);
      // Decos the table does not know are neither repaired nor sent. They are erased after the
      // loop, because erasing inside it would break the iteration.
      if (row == nullptr) continue;
      // The order is an index into the row's items: with 3 items 0 to 2 are kept, while -1 and 3
      // fall back to 0.
      if (d.SelectItemOrder < 0 || d.SelectItemOrder >= static_cast<int32_t>(row->KitchenDecoItemDataList.size())) {
        d.SelectItemOrder = 0;
        store->MarkDirty();
      }
      response.KitchenDecoList.push_back({d.ID, d.SelectItemOrder});
    }
    const size_t before = kitchen.KitchenDecoList.size();
    std::erase_if(kitchen.KitchenDecoList,
                  [&](const BFLocalKitchenDecoData& d) { return decos->GetKitchenDecoData(d.ID) == nullptr; });
    if (kitchen.KitchenDecoList.size() != before) store->MarkDirty();
  }

  // Has to run before the three quest fields are copied, since it may start a new period and so
  // change the end time, the flag and the list at once.
  RepairQuests(*store);
  response.QuestEndTimeSec = c.QuestEndTimeSec;
  response.IsQuestCompleteAll = c.IsQuestCompleteAll;
  response.QuestList = BFRewardGrant::BuildQuestStateList();

  RepairStars(*store);
  // Sent after the repair: the lobby spends from what the player sees.
  response.KitchenDecoAccumUseStar = u.KitchenDecoAccumUseStar;
  response.StarChestNormalAccumUseStar = u.StarChestNormalAccumUseStar;
  response.StarChestTicketAccumUseStar = u.StarChestTicketAccumUseStar;
  response.StarChestTicket = u.StarChestTicket;
  response.StarChestSeason = u.StarChestSeason;
  response.NormalStarChestIndex = BFAccountLogic::NormalStarChestIndex();
  response.TicketStarChestIndex = BFAccountLogic::TicketStarChestIndex();

  // Raised before the commit, so that it belongs to the same change as the repairs.
  c.NeedSyncFromServer = true;
  CommitAndDeliver(change, response, callback);
  BFPrefs::Save();
}

// Makes the ID first and builds the account from it, so the ID in the answer is the one the
// account carries.
void BFLocalServer::HandleCreateAccount(const CreateAccountRequest&, const BFResponseCallback& callback) {
  CreateAccountResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  response.ID = BFAccountLogic::MakeUserID();
  BFAccountLogic::CreateLocalAccount(response.ID);
  CommitAndDeliver(change, response, callback, false);
}

// Starts the next quest period when the old one ran out during play; RepairQuests does the same
// turn at login. Unlike the login repair it adds and drops no records, and only gives the existing
// ones a new quest.
void BFLocalServer::HandleUpdateQuest(const UpdateQuestRequest&, const BFResponseCallback& callback) {
  UpdateQuestResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  BFLocalOnlyClientData& c = store->Account().OnlyClientData;
  // Too early is answered with code 0, before a change is opened, so a client that asks ahead of
  // time alters nothing. A request in the end second itself is accepted.
  if (BFTimeUtil::LocalNowSeconds() < c.QuestEndTimeSec) return Refuse(response, callback, 0);
  AccountChange change(*store);
  c.IsQuestCompleteAll = false;
  c.QuestEndTimeSec = NextNineOClock();
  for (BFLocalQuestData& q : c.QuestList) {
    q.ResetQuestProgress();
    q.DuringQuestID = BFAccountLogic::PickQuestForGroup(q.QuestGroupID);
  }
  response.QuestEndTimeSec = c.QuestEndTimeSec;
  response.IsQuestCompleteAll = c.IsQuestCompleteAll;
  response.QuestStateList = BFRewardGrant::BuildQuestStateList();
  CommitAndDeliver(change, response, callback, false);
}

// Grants the reward of one finished quest. Refusals: 0 for a group without a record, 2 when the
// reward was already taken, 1 when the quest is not finished or its row is unknown. Taken is
// tested before progress, so a repeated request gets 2 whatever the table says.
void BFLocalServer::HandleClearQuest(const ClearQuestRequest& request, const BFResponseCallback& callback) {
  ClearQuestResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
  if (store == nullptr) return Refuse(response, callback);
  BFLocalQuestData* quest = store->Account().OnlyClientData.FindQuest(request.QuestGroupID);
  if (quest == nullptr) return Refuse(response, callback, 0);
  if (quest->IsComplete) return Refuse(response, callback, 2);
  std::shared_ptr<BFQuestData> row = quests != nullptr ? quests->GetQuestDataByUID(quest->DuringQuestID) : nullptr;
  // Reaching the target is enough: with a CompleteValue01 of 10, a value of 9 is refused and 10
  // passes.
  if (row == nullptr || quest->QuestValue < row->CompleteValue01) return Refuse(response, callback, 1);
  AccountChange change(*store);
  // Taken before the grant, so the reward cannot be granted twice.
  quest->IsComplete = true;
  quest->IsNewCanGetReward = false;
  // Filled before the grant, which works on the same account; the quest pointer is not used after
  // this line.
  response.QuestState = {quest->QuestGroupID, quest->DuringQuestID, quest->QuestValue, true, true, 0};
  response.GrantResult = BFRewardGrant::GrantDrop(row->RewardID, &response.RewardBundle);
  CommitAndDeliver(change, response, callback, false);
}

// Grants the one extra reward of a quest period. Code 1 means already taken, 0 that the conditions
// are not met yet, and a missing quest table gets the code for unknown requests. The reward
// belongs to the quest category itself, not to a quest row. As in HandleClearQuest, the flag is
// set before the grant; it falls when a new period starts.
void BFLocalServer::HandleCompleteQuestAll(const CompleteQuestAllRequest&, const BFResponseCallback& callback) {
  CompleteQuestAllResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
  if (store == nullptr) return Refuse(response, callback);
  if (quests == nullptr) return Refuse(response, callback, BFLocalServer::RequestUnknownResultCode);
  BFLocalOnlyClientData& c = store->Account().OnlyClientData;
  if (c.IsQuestCompleteAll) return Refuse(response, callback, 1);
  if (!BFAccountLogic::CanCompleteQuestAll()) return Refuse(response, callback, 0);
  AccountChange change(*store);
  c.IsQuestCompleteAll = true;
  response.GrantResult = BFRewardGrant::GrantDrop(quests->RewardID, &response.RewardBundle);
  CommitAndDeliver(change, response, callback);
}

// Grants the reward of the current day. Code 0 says it was already accepted. A day without a row
// still counts as accepted and grants an empty bundle, so the client gets a normal answer.
void BFLocalServer::HandleGetDailyReward(const GetDailyRewardRequest& request, const BFResponseCallback& callback) {
  GetDailyRewardResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const BFDailyRewardCategory* rewards = BFSingleton<BFDailyRewardCategory>::Instance();
  if (store == nullptr) return Refuse(response, callback);
  BFLocalOnlyClientData& c = store->Account().OnlyClientData;
  if (c.DailyRewardAccepted) return Refuse(response, callback, 0);
  std::shared_ptr<BFDailyRewardData> row =
      rewards != nullptr ? rewards->GetDailyRewardAt(c.TodayDailyRewardIdx) : nullptr;
  AccountChange change(*store);
  c.DailyRewardAccepted = true;
  RewardBundle bundle = row != nullptr ? BFGameUtil::RollRewardDrop(row->RewardID) : RewardBundle{};
  // Doubling acts on the rolled result and does not roll again: a roll of 50 gold is granted as
  // 100. It has to come before GrantReward, which books the bundle.
  if (request.IsDouble) BFGameUtil::MultiplyBundle(bundle, 2);
  response.DailyReward = BFRewardGrant::GrantReward(bundle);
  response.RewardIndex = c.TodayDailyRewardIdx;
  // Copied after the flag was set, so the client sees the day as accepted.
  response.DailyRewardState = {c.TodayDailyRewardIdx, c.EndDailyRewardTimeSec, c.DailyRewardAccepted};
  CommitAndDeliver(change, response, callback);
}

// Only checks that the tutorial exists. It edits nothing, so it opens no change and delivers
// straight away; progress is recorded by HandleClearTutorial.
void BFLocalServer::HandleStartTutorial(const StartTutorialRequest& request, const BFResponseCallback& callback) {
  StartTutorialResponse response;
  const BFTutorialCategory* tutorials = BFSingleton<BFTutorialCategory>::Instance();
  if (tutorials == nullptr || tutorials->GetDataByUID(request.TutorialUID) == nullptr)
    return Refuse(response, callback);
  DeliverResponse(response, callback, false);
}

// The tutorial UID is echoed before the first test, so a refusal names it too. The ID is not
// looked up in the table here; HandleLogin drops finished tutorials that the table does not know.
void BFLocalServer::HandleClearTutorial(const ClearTutorialRequest& request, const BFResponseCallback& callback) {
  ClearTutorialResponse response;
  response.TutorialUID = request.TutorialUID;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  // On disk before the answer, so a finished tutorial never runs again after a crash.
  AccountChange change(*store);
  store->Account().TutorialData.AddCompleteTutorial(request.TutorialUID);
  CommitAndDeliver(change, response, callback, false);
}

// Tests, then charges, then records the attempt. Refusals: 0 for want of a heart, 1 for a level
// that has no field or is not open yet, 2 for the weapon or the boosters. Level and weapon are
// echoed first, so a refused answer carries them as well. The client tells the reasons apart by
// these codes, so they must keep their meaning.
void BFLocalServer::HandleEnterNormalStage(const EnterNormalStageRequest& request, const BFResponseCallback& callback) {
  EnterNormalStageResponse response;
  response.StageLevel = request.FieldLevel;
  response.WeaponUID = request.WeaponUID;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  BFLocalData_Account& a = store->Account();
  if (request.UseHeart && NeedsHeartAndHasNone()) return Refuse(response, callback, 0);
  std::shared_ptr<BFFieldData> field = BFAccountLogic::GetLevelField(request.FieldLevel);
  if (field != nullptr && !request.IgnoreOpenLevel) {
    // The next level after the best one is open, up to the last: with 200 levels and a best of 37
    // this is 38, and with a best of 200 it stays 200. The levels of the two fields found are
    // compared, not the number in the request.
    const int32_t open = std::min(GameConstants::MaxStageLevel, a.UserData.BestClearStageLevel + 1);
    std::shared_ptr<BFFieldData> openField = BFAccountLogic::GetLevelField(open);
    if (openField == nullptr || field->Level > openField->Level) field = nullptr;
  }
  if (field == nullptr) return Refuse(response, callback, 1);
  AccountChange change(*store);
  // The weapon is tested first, so one that cannot be used takes no boosters. The change is opened
  // just before, because UseBoosts edits the account.
  if (!BFAccountLogic::CanUseWeapon(request.WeaponUID) ||
      !BFRewardGrant::UseBoosts(request.BoostUIDList, request.FreeBoostUID))
    return Refuse(response, callback, 2);

  a.OnlyClientData.EquipWeaponUID = request.WeaponUID;
  response.BoostUIDList = request.BoostUIDList;
  response.FreeBoostUID = request.FreeBoostUID;
  response.UsedHeart = request.UseHeart;
  response.IgnoreOpenLevel = request.IgnoreOpenLevel;
  response.IsRetry = request.IsRetry;
  // Paid only after the last refusal, so a refused entry costs no heart. During free heart time
  // nothing is taken.
  if (request.UseHeart && !BFAccountLogic::IsFreeHeartTime()) BFAccountLogic::ChangeHearts(-1);
  // Marks an attempt as under way; HandleFailedNormalStage sets it back to 0.
  a.OnlyClientData.LastTryStageLevel = field->Level;
  // Read after the heart was paid, so the client gets the refill time as it stands now.
  response.HeartModifyTimeSec = a.UserData.HeartModifyTimeSec;
  response.StageMapUID = field->StageMapUID;
  // Once taken into a stage the weapon no longer counts as new, so later logins list it without
  // the mark.
  a.OnlyClientData.RemoveNewWeapon(request.WeaponUID);
  CommitAndDeliver(change, response, callback);
}

// Ends an attempt that was lost or given up. The figures of the run are only echoed for the
// client; the account itself changes in the attempt marker and, in one case, the hearts.
void BFLocalServer::HandleFailedNormalStage(const FailedNormalStageRequest& request,
                                            const BFResponseCallback& callback) {
  FailedNormalStageResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  store->Account().OnlyClientData.LastTryStageLevel = 0;
  response.IsGiveUp = request.IsGiveUp;
  response.FieldLevel = request.FieldLevel;
  response.PlayWeaponUID = request.PlayWeaponUID;
  response.RemainMissionCount01 = request.RemainMissionCount01;
  response.RemainMissionCount02 = request.RemainMissionCount02;
  response.RemainMissionCount03 = request.RemainMissionCount03;
  response.MaxMoveCount = request.MaxMoveCount;
  response.UseSkillCount = request.UseSkillCount;
  response.PlayTimeSec = request.PlayTimeSec;
  // Giving up before the first move costs no heart.
  if (request.IsGiveUp && !request.HasMoved && !BFAccountLogic::IsFreeHeartTime()) {
    // Needs both a give-up and no move made: giving up after the first move, or simply losing,
    // returns nothing. The refill time in the answer is filled only in this branch.
    BFAccountLogic::ChangeHearts(1);
    response.HeartModifyTimeSec = store->Account().UserData.HeartModifyTimeSec;
  }
  CommitAndDeliver(change, response, callback);
}

// Infinite stages open once the best level has reached the maximum. Refusals: 0 for want of a
// heart, 2 when they are still closed or no field is found, 3 for the weapon or the boosters. The
// numbers differ from those of HandleEnterNormalStage, so a client must read them by request type.
void BFLocalServer::HandleEnterInfiniteStage(const EnterInfiniteStageRequest& request,
                                             const BFResponseCallback& callback) {
  EnterInfiniteStageResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  BFLocalData_Account& a = store->Account();
  if (NeedsHeartAndHasNone()) return Refuse(response, callback, 0);
  if (a.UserData.BestClearStageLevel < GameConstants::MaxStageLevel) return Refuse(response, callback, 2);
  if (!BFAccountLogic::CanUseWeapon(request.WeaponUID)) return Refuse(response, callback, 3);
  // The field is found before any booster is taken, so a refusal for want of a field takes none.
  std::shared_ptr<BFFieldData> field;
  // A level kept from an earlier entry is offered again, so leaving and coming back does not
  // change the stage. 0 means none is kept.
  if (a.OnlyClientData.InfiniteStageLevel != 0)
    field = BFAccountLogic::GetLevelField(a.OnlyClientData.InfiniteStageLevel);
  // Used when no level is kept, and also when the kept one has no field any more.
  if (field == nullptr) field = BFAccountLogic::PickRandomInfiniteField();
  if (field == nullptr) return Refuse(response, callback, 2);
  AccountChange change(*store);
  if (!BFRewardGrant::UseBoosts(request.BoostUIDList, request.FreeBoostUID)) return Refuse(response, callback, 3);

  // Kept for the next entry, which reads it in the lookup above.
  a.OnlyClientData.InfiniteStageLevel = field->Level;
  a.OnlyClientData.LastTryStageLevel = field->Level;
  response.FieldLevel = field->Level;
  response.WeaponUID = request.WeaponUID;
  a.OnlyClientData.EquipWeaponUID = request.WeaponUID;
  response.BoostUIDList = request.BoostUIDList;
  response.FreeBoostUID = request.FreeBoostUID;
  response.IsRetry = request.IsRetry;
  // There is no UseHeart option here: outside free heart time each entry costs a heart.
  if (!BFAccountLogic::IsFreeHeartTime()) BFAccountLogic::ChangeHearts(-1);
  response.HeartModifyTimeSec = a.UserData.HeartModifyTimeSec;
  response.StageMapUID = field->StageMapUID;
  a.OnlyClientData.RemoveNewWeapon(request.WeaponUID);
  CommitAndDeliver(change, response, callback);
}

// Opening the list counts as having seen the mail, so this query edits the account: it lowers the
// flag that HandleLogin reports.
void BFLocalServer::HandleGetMailList(const GetMailListRequest&, const BFResponseCallback& callback) {
  GetMailListResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  response.MailList = BuildMailList();
  store->Account().OnlyClientData.ExistNewMailItem = false;
  CommitAndDeliver(change, response, callback, false);
}

// The answer lists the mails that were really removed, not the ones asked for. An empty request is
// refused with code 0, while a request whose mails are all gone already succeeds with an empty
// list and opens no change.
void BFLocalServer::HandleRemoveMail(const RemoveMailRequest& request, const BFResponseCallback& callback) {
  RemoveMailResponse response;
  response.MailIDList = request.MailIDList;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  if (response.MailIDList.empty()) return Refuse(response, callback, 0);
  BFLocalMailData& mail = store->Account().MailData;
  std::vector<int32_t>& ids = response.MailIDList;
  // Runs from the back, so an erase does not shift the entries still to be visited: 3, 7, 9 with 7
  // unknown becomes 3, 9. The test i-- > 0 ends the loop at 0 without the unsigned index wrapping
  // round.
  for (size_t i = ids.size(); i-- > 0;)
    if (!mail.HasMail(ids[i])) ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
  if (ids.empty()) return DeliverResponse(response, callback);
  AccountChange change(*store);
  for (int32_t id : ids) mail.RemoveMail(id);
  CommitAndDeliver(change, response, callback, false);
}

// Grants the item of a mail. The mail's text holds the item UID as a decimal number and its Count
// the amount. All refusals come before the change is opened, so a mail that cannot be read stays
// in the box.
void BFLocalServer::HandleRewardByMail(const RewardByMailRequest& request, const BFResponseCallback& callback) {
  RewardByMailResponse response;
  response.MailID = request.MailID;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  if (store == nullptr || items == nullptr) return Refuse(response, callback);
  BFLocalData_Account& account = store->Account();
  const BFLocalMailItemData* mail = account.MailData.FindMail(request.MailID);
  // Gone already (taken before) or not an item mail: nothing to grant.
  if (mail == nullptr || mail->Type != BFMailItemType::RewardItem || mail->Count <= 0)
    return Refuse(response, callback);
  uint32_t uid = 0;
  // The whole text must be the number: "12" passes, while "12a", an empty text and a number too
  // big for 32 bits do not, and end in the refusal below.
  auto [end, ec] = std::from_chars(mail->Text.data(), mail->Text.data() + mail->Text.size(), uid);
  std::shared_ptr<BFItemData> row =
      ec == std::errc{} && end == mail->Text.data() + mail->Text.size() ? items->GetItemByUID(uid) : nullptr;
  if (row == nullptr) return Refuse(response, callback);
  // Copied now, because mail points into the list from which the entry is removed further down.
  const int32_t count = mail->Count;

  AccountChange change(*store);
  BFAccountLogic::AddItemByUid(uid, count);
  RewardSummary& reward = response.Reward;
  // The class of the row decides how the reward is reported: money fills a single amount, anything
  // else becomes a list with one item.
  const auto* money = dynamic_cast<const BFItemData_Money*>(row.get());
  const auto* event = dynamic_cast<const BFItemData_Event*>(row.get());
  if (money != nullptr) {
    switch (money->MoneyType) {
      case BFMoneyType::Stamina:
        reward.Heart = count;
        reward.HeartModifyTimeSec = account.UserData.HeartModifyTimeSec;
        break;
      case BFMoneyType::Gold:
        account.UserData.Gold += count;
        reward.Gold = count;
        break;
      case BFMoneyType::StarTicket:
        account.UserData.StarChestTicket += count;
        reward.StarTicket = count;
        break;
      case BFMoneyType::ContinueTicket:
        account.UserData.ContinueTicket += count;
        reward.ContinueTicket = count;
        break;
    }
  } else {
    reward.ItemList = std::vector<PacketItemCount>{{uid, count, 0, false}};
    // Read after the grant, so this is the end time as it stands now, not the length that was
    // added.
    if (event != nullptr && event->EventItemType == BFEventItemType::Infinite_Heart)
      reward.EndWingFreeTimeSec = account.OnlyClientData.EndWingFreeTimeSec;
  }
  // The grant and the mail's removal reach the disk in one write: the mail cannot be taken twice.
  account.MailData.RemoveMail(request.MailID);
  CommitAndDeliver(change, response, callback);
}

// The counterpart of HandleRewardByMail for mails whose text is a drop ID instead of an item UID.
// The text has to be a number from end to end here as well, and an unreadable one leaves the mail
// in place.
void BFLocalServer::HandleRewardDropItemByMail(const RewardDropItemByMailRequest& request,
                                               const BFResponseCallback& callback) {
  RewardDropItemByMailResponse response;
  response.MailID = request.MailID;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  BFLocalData_Account& account = store->Account();
  const BFLocalMailItemData* mail = account.MailData.FindMail(request.MailID);
  if (mail == nullptr || mail->Type != BFMailItemType::RewardDropItem) return Refuse(response, callback);
  // Holds the ID on its own, since the mail it is read from is removed before the grant needs it.
  uint32_t dropId = 0;
  auto [end, ec] = std::from_chars(mail->Text.data(), mail->Text.data() + mail->Text.size(), dropId);
  if (ec != std::errc{} || end != mail->Text.data() + mail->Text.size()) return Refuse(response, callback);
  response.RewardDropID = dropId;
  AccountChange change(*store);
  // Removed before the grant adds its own mails, so the new ones cannot take its place.
  account.MailData.RemoveMail(request.MailID);
  response.Reward = BFRewardGrant::GrantDrop(dropId);
  CommitAndDeliver(change, response, callback);
}

// Sells a fixed number of hearts for gold, with cost and number both taken from Contents(). The
// reasons for a refusal share one answer. During free heart time nothing is sold either, since
// entering a stage then costs no heart.
void BFLocalServer::HandleBuyHeart(const BuyHeartRequest&, const BFResponseCallback& callback) {
  BuyHeartResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const int32_t cost = Contents().SteminaImmediateBuyCost;
  // At full hearts the hearts bought would be lost: nothing is sold.
  if (store == nullptr || BFAccountLogic::IsFreeHeartTime() || store->Account().UserData.Gold < cost ||
      BFAccountLogic::HeartCount() >= BFAccountLogic::MaxHeartCount())
    return Refuse(response, callback);
  AccountChange change(*store);
  BFLocalUserData& user = store->Account().UserData;
  // The test above made sure that gold does not fall below 0: at a cost of 100, 99 gold is refused
  // and 100 leaves exactly 0.
  user.Gold -= cost;
  // Reported as a change and not as a price, so a cost of 100 is sent as -100.
  response.ChangeGold = -cost;
  BFAccountLogic::ChangeHearts(Contents().SteminaImmediateBuyReawrdCount);
  response.AddHeartCount = Contents().SteminaImmediateBuyReawrdCount;
  response.HeartModifyTimeSec = user.HeartModifyTimeSec;
  CommitAndDeliver(change, response, callback);
}

// The request lives on the stack and only its address is passed, as in the senders below. It is
// gone when the sender returns, so a handler that keeps work for later must copy what it needs.
void BFRequestApi::Login(const BFResponseCallback& callback) {
  LoginRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::CreateAccount(const BFResponseCallback& callback) {
  CreateAccountRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::UpdateQuest(const BFResponseCallback& callback) {
  UpdateQuestRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}

// Names the group, not the quest: the server itself looks up which quest the group is running.
void BFRequestApi::ClearQuest(int32_t questGroupId, const BFResponseCallback& callback) {
  ClearQuestRequest request;
  request.QuestGroupID = questGroupId;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::CompleteQuestAll(const BFResponseCallback& callback) {
  CompleteQuestAllRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::GetDailyReward(bool isDouble, const BFResponseCallback& callback) {
  GetDailyRewardRequest request;
  request.IsDouble = isDouble;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::StartTutorial(uint32_t tutorialUid, const BFResponseCallback& callback) {
  StartTutorialRequest request;
  request.TutorialUID = tutorialUid;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::ClearTutorial(uint32_t tutorialUid, const BFResponseCallback& callback) {
  ClearTutorialRequest request;
  request.TutorialUID = tutorialUid;
  BFLocalServer::HandleRequest(&request, callback);
}

namespace {
// The enter senders ask the player state first: without a line for the weapon nothing is sent.
bool HasWeaponLine(uint32_t weaponUid) {
  // Looks in the player state, not in the account the server reads. A missing player state or item
  // module counts as having no weapon.
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  const BFItemModule* items = player != nullptr ? player->GetModule<BFItemModule>() : nullptr;
  return items != nullptr && items->GetItem(weaponUid) != nullptr;
}
}  // namespace

// Unlike the plain senders, this one can answer by itself: without a weapon line the refusal goes
// straight to the callback, and neither the server nor the applier sees it.
void BFRequestApi::EnterNormalStage(int32_t fieldLevel, uint32_t weaponUid, bool useHeart, bool isRetry,
                                    bool ignoreOpenLevel, std::vector<uint32_t> boosts, uint32_t freeBoost,
                                    const BFResponseCallback& callback) {
  if (!HasWeaponLine(weaponUid)) {
    EnterNormalStageResponse refused;
    refused.IsSuccess = false;
    // The weapon's reason, as the server gives it: never the hearts' (0), which offers hearts.
    refused.ResultCode = 2;
    if (callback) callback(refused);
    return;
  }
  EnterNormalStageRequest request;
  request.FieldLevel = fieldLevel;
  request.WeaponUID = weaponUid;
  request.UseHeart = useHeart;
  request.IsRetry = isRetry;
  request.IgnoreOpenLevel = ignoreOpenLevel;
  request.BoostUIDList = std::move(boosts);
  request.FreeBoostUID = freeBoost;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::FailedNormalStage(const FailedNormalStageRequest& request, const BFResponseCallback& callback) {
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::RevivalNormalStage(::StageMode mode, ::StageDifficulty difficulty, int32_t fieldLevel,
                                      uint32_t weaponUid, int32_t maxMoveCount, bool isAds,
                                      const BFResponseCallback& callback) {
  RevivalNormalStageRequest request;
  request.StageMode = mode;
  request.StageDifficulty = difficulty;
  request.FieldLevel = fieldLevel;
  request.PlayWeaponUID = weaponUid;
  request.MaxMoveCount = maxMoveCount;
  request.IsAds = isAds;
  BFLocalServer::HandleRequest(&request, callback);
}

// No level is passed: the server keeps or picks the field, and the answer's FieldLevel tells which
// one it was.
void BFRequestApi::EnterInfiniteStage(bool isRetry, uint32_t weaponUid, std::vector<uint32_t> boosts,
                                      uint32_t freeBoost, const BFResponseCallback& callback) {
  if (!HasWeaponLine(weaponUid)) {
    EnterInfiniteStageResponse refused;
    refused.IsSuccess = false;
    // The weapon's reason, as the server gives it: never the hearts' (0), which offers hearts.
    refused.ResultCode = 2;
    if (callback) callback(refused);
    return;
  }
  EnterInfiniteStageRequest request;
  request.IsRetry = isRetry;
  request.WeaponUID = weaponUid;
  request.BoostUIDList = std::move(boosts);
  request.FreeBoostUID = freeBoost;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::GetMailList(const BFResponseCallback& callback) {
  GetMailListRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}

// IDs of mails that no longer exist may be passed; the answer names the ones removed. An empty
// list is refused.
void BFRequestApi::RemoveMail(bool isBulk, std::vector<int32_t> mailIds, const BFResponseCallback& callback) {
  RemoveMailRequest request;
  request.IsBulk = isBulk;
  request.MailIDList = std::move(mailIds);
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::RewardByMail(int32_t mailId, const BFResponseCallback& callback) {
  RewardByMailRequest request;
  request.MailID = mailId;
  BFLocalServer::HandleRequest(&request, callback);
}

// For mails of type RewardDropItem. RewardByMail serves the RewardItem ones, and each handler
// refuses the other's kind.
void BFRequestApi::RewardDropItemByMail(int32_t mailId, const BFResponseCallback& callback) {
  RewardDropItemByMailRequest request;
  request.MailID = mailId;
  BFLocalServer::HandleRequest(&request, callback);
}

// Takes no amount: the server sets both the price and the number of hearts.
void BFRequestApi::BuyHeart(const BFResponseCallback& callback) {
  BuyHeartRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}

namespace {
// Lets a sender pass a temporary: the reference keeps it alive until the call returns, and it has
// a name here, so its address can be taken. The object must be the full record of its packet type,
// because As checks its real class.
template <class Request>
void Send(const Request& request, const BFResponseCallback& callback) {
  BFLocalServer::HandleRequest(&request, callback);
}
}  // namespace

void BFRequestApi::UpdateDailyContents(const BFResponseCallback& callback) {
  Send(UpdateDailyContentsRequest{}, callback);
}

void BFRequestApi::ClearNormalStage(const ClearNormalStageRequest& request, const BFResponseCallback& callback) {
  Send(request, callback);
}

// No weapon is passed, so this enter sender has no weapon line to check before sending.
void BFRequestApi::EnterDailyStage(bool isRetry, std::vector<uint32_t> boosts, uint32_t freeBoost,
                                   const BFResponseCallback& callback) {
  EnterDailyStageRequest request;
  request.IsRetry = isRetry;
  request.BoostUIDList = std::move(boosts);
  request.FreeBoostUID = freeBoost;
  Send(request, callback);
}

void BFRequestApi::ClearDailyStage(const ClearDailyStageRequest& request, const BFResponseCallback& callback) {
  Send(request, callback);
}

void BFRequestApi::FailedDailyStage(const FailedDailyStageRequest& request, const BFResponseCallback& callback) {
  Send(request, callback);
}

void BFRequestApi::RevivalDailyStage(::DailyFieldType type, int32_t fieldLevel, uint32_t weaponUid,
                                     int32_t maxMoveCount, bool isAds, const BFResponseCallback& callback) {
  RevivalDailyStageRequest request;
  request.DailyFieldType = type;
  request.FieldLevel = fieldLevel;
  request.PlayWeaponUID = weaponUid;
  request.MaxMoveCount = maxMoveCount;
  request.IsAds = isAds;
  Send(request, callback);
}

void BFRequestApi::ClearInfiniteStage(const ClearInfiniteStageRequest& request, const BFResponseCallback& callback) {
  Send(request, callback);
}

void BFRequestApi::FailedInfiniteStage(const FailedInfiniteStageRequest& request, const BFResponseCallback& callback) {
  Send(request, callback);
}

void BFRequestApi::RevivalInfiniteStage(::StageMode mode, ::StageDifficulty difficulty, int32_t fieldLevel,
                                        uint32_t weaponUid, int32_t maxMoveCount, bool isAds,
                                        const BFResponseCallback& callback) {
  RevivalInfiniteStageRequest request;
  request.StageMode = mode;
  request.StageDifficulty = difficulty;
  request.FieldLevel = fieldLevel;
  request.PlayWeaponUID = weaponUid;
  request.MaxMoveCount = maxMoveCount;
  request.IsAds = isAds;
  Send(request, callback);
}

void BFRequestApi::GetClearBonusReward(int32_t rewardGold, std::string transactionId,
                                       const BFResponseCallback& callback) {
  GetClearBonusRewardRequest request;
  request.RewardGold = rewardGold;
  request.TransactionID = std::move(transactionId);
  Send(request, callback);
}

// The bundle and the ID are taken by value and moved into the request, so a caller that is done
// with them can hand them over without a copy.
void BFRequestApi::GetAdsReward(RewardBundle bundle, std::string transactionId, const BFResponseCallback& callback) {
  GetAdsRewardRequest request;
  request.RewardBundle = std::move(bundle);
  request.TransactionID = std::move(transactionId);
  Send(request, callback);
}

void BFRequestApi::GetStarChestReward(::StarChestKind kind, const BFResponseCallback& callback) {
  GetStarChestRewardRequest request;
  request.StarChestKind = kind;
  Send(request, callback);
}

void BFRequestApi::RewardRoulette(const BFResponseCallback& callback) { Send(RewardRouletteRequest{}, callback); }

void BFRequestApi::GetRouletteInfo(const BFResponseCallback& callback) { Send(GetRouletteInfoRequest{}, callback); }

// The weapon travels in the field EquipItemUID.
void BFRequestApi::BuyWeapon(uint32_t weaponUid, const BFResponseCallback& callback) {
  BuyWeaponRequest request;
  request.EquipItemUID = weaponUid;
  Send(request, callback);
}

void BFRequestApi::BuyKitchenDeco(uint32_t decoId, const BFResponseCallback& callback) {
  BuyKitchenDecoRequest request;
  request.KitchenDecoID = decoId;
  Send(request, callback);
}

void BFRequestApi::GetCashShopItemList(const BFResponseCallback& callback) {
  Send(GetCashShopItemListRequest{}, callback);
}

// Works on a copy, because the caller's record is const and StoreKind is set to 0 whatever the
// caller filled in.
void BFRequestApi::BuyCashItem(const BuyCashItemRequest& request, const BFResponseCallback& callback) {
  BuyCashItemRequest sent = request;
  sent.StoreKind = 0;
  Send(sent, callback);
}

void BFRequestApi::RestoreCashItem(uint32_t productUid, std::string receipt, std::string transactionId,
                                   const BFResponseCallback& callback) {
  RestoreCashItemRequest request;
  request.RestoreProductUID = productUid;
  request.Receipt = std::move(receipt);
  request.TransactionID = std::move(transactionId);
  Send(request, callback);
}

void BFRequestApi::BuyShopItem(::GoldSpendKind kind, uint32_t shopItemUid, const BFResponseCallback& callback) {
  BuyShopItemRequest request;
  request.GoldSpendKind = kind;
  request.ShopItemUID = shopItemUid;
  Send(request, callback);
}

// Two of the arguments are plain bools, so exchanging isAds and isBonus at a call would still
// compile.
void BFRequestApi::BuyFreeGoldItem(bool isAds, uint32_t shopItemUid, bool isBonus, std::string transactionId,
                                   const BFResponseCallback& callback) {
  BuyFreeGoldItemRequest request;
  request.IsAds = isAds;
  request.FreeGoldShopItemUID = shopItemUid;
  request.IsBonus = isBonus;
  request.TransactionID = std::move(transactionId);
  Send(request, callback);
}

void BFRequestApi::RewardAdsHeart(std::string transactionId, const BFResponseCallback& callback) {
  RewardAdsHeartRequest request;
  request.TransactionID = std::move(transactionId);
  Send(request, callback);
}

// dailyType is sent whatever the mode is, so a caller outside a daily stage still has to pass a
// value.
void BFRequestApi::UseConsumeItem(::StageMode mode, ::StageDifficulty difficulty, ::DailyFieldType dailyType,
                                  int32_t stageLevel, uint32_t consumeUid, const BFResponseCallback& callback) {
  UseConsumeItemRequest request;
  request.StageMode = mode;
  request.StageDifficulty = difficulty;
  request.DailyFieldType = dailyType;
  request.StageLevel = stageLevel;
  request.ConsumeItemUID = consumeUid;
  Send(request, callback);
}

void BFRequestApi::SaveLocalData(::SaveKind kind, const BFResponseCallback& callback) {
  SaveLocalDataRequest request;
  request.SaveKind = kind;
  Send(request, callback);
}

// Command and values are passed on as given; nothing is tested on this side.
void BFRequestApi::CheatKey(CheatCommand kind, uint32_t value, uint32_t value2, const BFResponseCallback& callback) {
  CheatKeyRequest request;
  request.CheatKind = kind;
  request.CheatValue = value;
  request.CheatValue2 = value2;
  Send(request, callback);
}
