#include "game/player/local_server.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/game_constants.h"
#include "game/core/prefs.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/account_sync.h"
#include "game/player/local_save_manager.h"

namespace {

BFLocalServer::Applier& CurrentApplier() {
  static BFLocalServer::Applier applier;
  return applier;
}

void Refuse(BFPacket& response, const BFResponseCallback& callback) {
  response.IsSuccess = false;
  if (callback) callback(response);
}

template <class Request>
const Request& As(const BFPacket& request) {
  const auto* typed = dynamic_cast<const Request*>(&request);
  if (typed == nullptr)
    throw std::invalid_argument(
        fmt::format("request of type {} is not its request record", static_cast<int32_t>(request.PacketType)));
  return *typed;
}

const BFContentsCommonCategory& Contents() {
  static const BFContentsCommonCategory kNone;
  const BFContentsCommonCategory* t = BFSingleton<BFContentsCommonCategory>::Instance();
  return t != nullptr ? *t : kNone;
}

}  // namespace

void BFLocalServer::SetApplier(Applier applier) { CurrentApplier() = std::move(applier); }

void BFLocalServer::HandleRequest(const BFPacket* request, const BFResponseCallback& callback) {
  if (request == nullptr) return;
  const auto type = static_cast<int32_t>(request->PacketType);
  if (type < 1 || type > 45) return;
  switch (request->PacketType) {
    case BFPacketType::Login:
      return HandleLogin(As<LoginRequest>(*request), callback);
    case BFPacketType::CreateAccount:
      return HandleCreateAccount(As<CreateAccountRequest>(*request), callback);
    case BFPacketType::GetMailList:
      return HandleGetMailList(As<GetMailListRequest>(*request), callback);
    case BFPacketType::RemoveMail:
      return HandleRemoveMail(As<RemoveMailRequest>(*request), callback);
    case BFPacketType::RewardByMail:
      return HandleRewardByMail(As<RewardByMailRequest>(*request), callback);
    case BFPacketType::BuyHeart:
      return HandleBuyHeart(As<BuyHeartRequest>(*request), callback);
    default:
      engine::LogWarning("No handler for request type {} in this build", type);
      return;
  }
}

void BFLocalServer::DeliverResponse(BFPacket& response, const BFResponseCallback& callback, bool withSync) {
  if (withSync) BFAccountSync::SyncAfterResponse();
  if (CurrentApplier()) CurrentApplier()(response);
  if (callback) callback(response);
}

std::vector<PacketMailItem> BFLocalServer::BuildMailList() {
  std::vector<PacketMailItem> list;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return list;
  for (const BFLocalMailItemData& m : store->Account().MailData.MailItemList)
    list.push_back({m.ID, m.SendTimeSec, m.LifeTimeSec, static_cast<int32_t>(m.Type), m.Count, m.Text});
  return list;
}

namespace {

int64_t NextNineOClock() { return BFTimeUtil::LocalNowSeconds() + BFTimeUtil::SecondsUntilLocalTime(9, 0, 0); }

// After the device clock was set back every timer restarts, and a refill time in the future is
// pulled back to now (it would freeze its counter).
void RepairTimers(BFLocalSaveManager& store) {
  BFLocalData_Account& a = store.Account();
  const int64_t now = BFTimeUtil::UnixTimeSeconds();
  if (store.IsHackingTimeData()) {
    a.UserData.HeartModifyTimeSec = now;
    BFAccountLogic::ChangeHearts(1);
    a.OnlyClientData.EndWingFreeTimeSec = 0;
    a.UserData.EndMaxUpHeartTimeSec = 0;
    a.OnlyClientData.RewardAdsRevivalModifyTimeSec = now;
    a.OnlyClientData.RewardAdsHeartModifyTimeSec = now;
    a.OnlyClientData.RewardAdsRouletteCount = 0;
    a.OnlyClientData.NextRewardAdsRoulettePlayTimeSec = 0;
    a.OnlyClientData.NextRewardAdsRouletteCountResetTimeSec = NextNineOClock();
    a.OnlyClientData.NextFreeGoldAdsTimeSec = NextNineOClock();
    store.MarkDirty();
  }
  for (int64_t* t : {&a.UserData.HeartModifyTimeSec, &a.OnlyClientData.RewardAdsRevivalModifyTimeSec,
                     &a.OnlyClientData.RewardAdsHeartModifyTimeSec})
    if (*t > now) {
      *t = now;
      store.MarkDirty();
    }
}

// The stock in a slot; 0 for slots past the account's counters.
int32_t CountAt(size_t i, int32_t* (BFLocalUserData::*slot)(int32_t), BFLocalUserData& user) {
  const int32_t* count = (user.*slot)(static_cast<int32_t>(i));
  return count != nullptr ? *count : 0;
}

}  // namespace

void BFLocalServer::HandleLogin(const LoginRequest&, const BFResponseCallback& callback) {
  LoginResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr || !store->Account().IsValidUserData()) return Refuse(response, callback);
  BFLocalData_Account& a = store->Account();
  BFLocalUserData& u = a.UserData;
  BFLocalOnlyClientData& c = a.OnlyClientData;

  RepairTimers(*store);
  if (c.InfiniteStageLevel > GameConstants::MaxStageLevel) c.InfiniteStageLevel = 0;
  c.LastLoginGlobalUtcNowTimeSec = BFTimeUtil::UtcNowSeconds();

  response.UserID = u.UserID;
  response.Gold = u.Gold;
  response.ContinueTicket = u.ContinueTicket;
  response.KitchenDecoAccumUseStar = u.KitchenDecoAccumUseStar;
  response.HeartModifyTimeSec = u.HeartModifyTimeSec;
  response.EndWingFreeTimeSec = c.EndWingFreeTimeSec;
  response.EndMaxUpHeartTimeSec = u.EndMaxUpHeartTimeSec;
  response.DailyRewardState = {c.TodayDailyRewardIdx, c.EndDailyRewardTimeSec, c.DailyRewardAccepted};

  if (u.BestClearStageLevel != 0 && u.BestClearStageLevel > GameConstants::MaxStageLevel) {
    u.BestClearStageLevel = GameConstants::MaxStageLevel;
    store->MarkDirty();
  }

  const uint32_t defaultWeapon = BFAccountLogic::GetDefaultWeaponUid();
  if (BFAccountLogic::HasNoWeapon()) BFAccountLogic::AddItemByUid(defaultWeapon, 1);
  if (BFAccountLogic::GetWeaponCountByUid(defaultWeapon) < 1) BFAccountLogic::AddItemByUid(defaultWeapon, 1);
  BFAccountLogic::ClampWeaponCounts();
  if (c.EquipWeaponUID == 0) c.EquipWeaponUID = defaultWeapon;
  response.EquipWeaponUID = c.EquipWeaponUID;

  const auto& weapons = GameConstants::WeaponItemUIDList;
  for (size_t i = 0; i < weapons.size(); ++i)
    response.ItemList.push_back(
        {weapons[i], CountAt(i, &BFLocalUserData::WeaponCount, u), 0, c.IsNewWeapon(weapons[i])});
  const auto& consumes = GameConstants::ConsumeItemUIDList;
  for (size_t i = 0; i < consumes.size(); ++i)
    if (consumes[i] != 0)
      response.ItemList.push_back({consumes[i], CountAt(i, &BFLocalUserData::RuneCount, u), 0, false});
  const auto& boosts = GameConstants::BoostItemUIDList;
  for (size_t i = 0; i < boosts.size(); ++i)
    if (boosts[i] != 0) response.ItemList.push_back({boosts[i], CountAt(i, &BFLocalUserData::BoostCount, u), 0, false});

  if (const BFTutorialCategory* tutorials = BFSingleton<BFTutorialCategory>::Instance()) {
    auto& done = a.TutorialData.CompleteTutorialIDList;
    const size_t before = done.size();
    std::erase_if(done, [&](uint32_t id) { return tutorials->GetDataByUID(id) == nullptr; });
    if (done.size() != before) store->MarkDirty();
  }
  for (uint32_t id : a.TutorialData.CompleteTutorialIDList)
    response.TutorialList.push_back({id, TutorialState::Complete});

  response.MailList = BuildMailList();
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

  if (const BFKitchenDecoDataCategory* decos = BFSingleton<BFKitchenDecoDataCategory>::Instance()) {
    BFLocalKitchenData& kitchen = a.KitchenData;
    if (GameConstants::RootKitchenDecoUID != 0 && !kitchen.HasKitchenDeco(GameConstants::RootKitchenDecoUID)) {
      kitchen.AddKitchenDeco({GameConstants::RootKitchenDecoUID, 0});
      store->MarkDirty();
    }
    for (BFLocalKitchenDecoData& d : kitchen.KitchenDecoList) {
      std::shared_ptr<BFKitchenDecoData> row = decos->GetKitchenDecoData(d.ID);
      if (row == nullptr) continue;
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

  response.StarChestNormalAccumUseStar = u.StarChestNormalAccumUseStar;
  response.StarChestTicketAccumUseStar = u.StarChestTicketAccumUseStar;
  response.StarChestTicket = u.StarChestTicket;
  response.StarChestSeason = u.StarChestSeason;
  response.QuestEndTimeSec = c.QuestEndTimeSec;
  response.IsQuestCompleteAll = c.IsQuestCompleteAll;

  c.NeedSyncFromServer = true;
  store->MarkDirty();
  DeliverResponse(response, callback);
  BFPrefs::Save();
}

void BFLocalServer::HandleCreateAccount(const CreateAccountRequest&, const BFResponseCallback& callback) {
  CreateAccountResponse response;
  if (BFAccountLogic::Store() == nullptr) return Refuse(response, callback);
  response.ID = BFAccountLogic::MakeUserID();
  BFAccountLogic::CreateLocalAccount(response.ID);
  DeliverResponse(response, callback, false);
}

void BFLocalServer::HandleGetMailList(const GetMailListRequest&, const BFResponseCallback& callback) {
  GetMailListResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  response.MailList = BuildMailList();
  store->Account().OnlyClientData.ExistNewMailItem = false;
  store->MarkDirty();
  DeliverResponse(response, callback, false);
}

void BFLocalServer::HandleRemoveMail(const RemoveMailRequest& request, const BFResponseCallback& callback) {
  RemoveMailResponse response;
  response.MailIDList = request.MailIDList;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr || response.MailIDList.empty()) return Refuse(response, callback);
  BFLocalMailData& mail = store->Account().MailData;
  std::vector<int32_t>& ids = response.MailIDList;
  for (size_t i = ids.size(); i-- > 0;)
    if (!mail.HasMail(ids[i])) ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
  if (ids.empty()) return DeliverResponse(response, callback);
  for (int32_t id : ids) mail.RemoveMail(id);
  store->MarkDirty();
  DeliverResponse(response, callback, false);
}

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
  auto [end, ec] = std::from_chars(mail->Text.data(), mail->Text.data() + mail->Text.size(), uid);
  std::shared_ptr<BFItemData> row =
      ec == std::errc{} && end == mail->Text.data() + mail->Text.size() ? items->GetItemByUID(uid) : nullptr;
  if (row == nullptr) return Refuse(response, callback);
  const int32_t count = mail->Count;

  BFAccountLogic::AddItemByUid(uid, count);
  RewardSummary& reward = response.Reward;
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
    if (event != nullptr && event->EventItemType == BFEventItemType::Infinite_Heart)
      reward.EndWingFreeTimeSec = account.OnlyClientData.EndWingFreeTimeSec;
  }
  // The grant and the mail's removal reach the disk in one write: the mail cannot be taken twice.
  account.MailData.RemoveMail(request.MailID);
  store->MarkDirty();
  store->Flush();
  DeliverResponse(response, callback);
}

void BFLocalServer::HandleBuyHeart(const BuyHeartRequest&, const BFResponseCallback& callback) {
  BuyHeartResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  const int32_t cost = Contents().SteminaImmediateBuyCost;
  // At full hearts the hearts bought would be lost: nothing is sold.
  if (store == nullptr || BFAccountLogic::IsFreeHeartTime() || store->Account().UserData.Gold < cost ||
      BFAccountLogic::HeartCount() >= BFAccountLogic::MaxHeartCount())
    return Refuse(response, callback);
  BFLocalUserData& user = store->Account().UserData;
  user.Gold -= cost;
  response.ChangeGold = -cost;
  BFAccountLogic::ChangeHearts(Contents().SteminaImmediateBuyReawrdCount);
  response.AddHeartCount = Contents().SteminaImmediateBuyReawrdCount;
  response.HeartModifyTimeSec = user.HeartModifyTimeSec;
  store->MarkDirty();
  DeliverResponse(response, callback);
}

void BFRequestApi::Login(const BFResponseCallback& callback) {
  LoginRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::CreateAccount(const BFResponseCallback& callback) {
  CreateAccountRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}

void BFRequestApi::GetMailList(const BFResponseCallback& callback) {
  GetMailListRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}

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

void BFRequestApi::BuyHeart(const BFResponseCallback& callback) {
  BuyHeartRequest request;
  BFLocalServer::HandleRequest(&request, callback);
}
