#include "game/player/local_server.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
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
