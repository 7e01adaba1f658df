/*
 * Connects the gold shop to the purchase manager: it turns catalogue offers into store products,
 * lists them for display and takes a purchase through to its result. Products have to be built
 * before they can be listed or bought. Popups, result windows and texts go through one shared set
 * of optional hooks, so each use tests its hook first. Purchases started by a tap and those the
 * store delivers by itself end in the same success handler.
 */
#include "game/services/purchase_helper.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/online/store_service.h"
#include "game/core/game_constants.h"
#include "game/core/input_locker.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_server.h"
#include "game/services/online_services.h"

namespace {
// The desktop's stand-in store sells what it has a price for; a real store has its prices from
// its console. The stand-in takes the table's list price of each offer, so the gold shop offers
// what the table sells.
void PriceLocalStore(const std::vector<StoreProductEntry>& entries) {
  // The cast gives null for an empty slot and for any store other than the local one, so those get
  // no prices from here.
  auto* local = dynamic_cast<engine::LocalStore*>(BFOnlineServices::Current().Store.get());
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  if (local == nullptr || shops == nullptr) return;
  for (const StoreProductEntry& entry : entries) {
    std::shared_ptr<BFShopItemData> row = shops->GetShopItemDataByItemUID(entry.ShopItemUID);
    // Only the first price string is used. An offer without a row or with an empty price is passed
    // over and the loop goes on.
    if (row == nullptr || row->BuyPriceValueList.empty() || row->BuyPriceValueList[0].empty()) continue;
    local->SetPrice(entry.ProductId, {row->BuyPriceValueList[0], 0.0, "", ""});
  }
}

BFPurchaseHelper::Hooks& StoredHooks() {
  static BFPurchaseHelper::Hooks hooks;
  return hooks;
}

// Returns the catalogue by value, from the hook or else from the tables. Offer pointers taken from
// it are valid only while the caller keeps its copy.
BFShopCatalog Catalog() {
  const auto& hooks = StoredHooks();
  return hooks.Catalog ? hooks.Catalog() : BFShopCatalog::FromTables();
}

// Without the hook, the once-only purchase counts as not done.
bool OnlyonePurchaseDone() {
  const auto& hooks = StoredHooks();
  return hooks.IsOnlyonePurchaseDone && hooks.IsOnlyonePurchaseDone();
}

// Without a text hook the id itself becomes the text, so 1234 gives "1234".
std::string Text(int32_t id) {
  const auto& hooks = StoredHooks();
  return hooks.GetText ? hooks.GetText(id) : std::to_string(id);
}

void ReleaseBuyLock() {
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->NetUnLock(BFIAPManager::BuyLockKey);
}
}  // namespace

void BFPurchaseHelper::SetHooks(Hooks hooks) { StoredHooks() = std::move(hooks); }
const BFPurchaseHelper::Hooks& BFPurchaseHelper::GetHooks() { return StoredHooks(); }

// Creates the manager on first use, so there is one to refer to. IsStoreReady and the listing
// methods ask the singleton directly and create nothing.
BFIAPManager& BFPurchaseHelper::Manager() {
  if (!BFSingleton<BFIAPManager>::Instance()) BFSingleton<BFIAPManager>::Create();
  return *BFSingleton<BFIAPManager>::Instance();
}

// Translates the manager's request into the game server's packet and its response back into a
// result. With no account store it replies at once with NetworkOffline; otherwise the reply waits
// for the response.
BFIAPManager::CashItemSender BFPurchaseHelper::ServerSender() {
  return [](const BFCashItemRequest& request, std::function<void(const BFCashItemResult&)> reply) {
    BFCashItemResult result;
    result.ShopUID = request.ShopUID;
    result.ShopItemUID = request.ShopItemUID;
    if (BFAccountLogic::Store() == nullptr) {
      result.Reason = PurchaseFailReason::NetworkOffline;
      reply(result);
      return;
    }
    BuyCashItemRequest sent;
    sent.ProductUID = request.ShopUID;
    sent.ShopItemUID = request.ShopItemUID;
    sent.ProductID = request.ProductId;
    sent.Receipt = request.Receipt;
    sent.ProductType = static_cast<int32_t>(request.ProductType);
    sent.PurchaseText1 = request.Signature;
    sent.PurchaseText2 = request.Json;
    sent.TransactionID = request.TransactionId;
    // The response may arrive after this function has returned, so the callback owns its data: a
    // copy of result with both ids filled in, and reply moved in. mutable lets it complete that
    // copy.
    BFRequestApi::BuyCashItem(sent, [result, reply = std::move(reply)](BFPacket& packet) mutable {
      // static_cast makes no run-time check, so this callback belongs to BuyCashItem alone.
      const auto& response = static_cast<const BuyCashItemResponse&>(packet);
      result.IsSuccess = response.IsSuccess;
      if (!response.IsSuccess) result.Reason = PurchaseFailReason::GameServerDataError;
      result.AlreadyGranted = response.AlreadyGranted;
      result.IsFirstPurchase = response.IsFirstOncePurchase;
      result.Reward = response.Reward;
      reply(result);
    });
  };
}

bool BFPurchaseHelper::IsStoreReady() {
  BFIAPManager* manager = BFSingleton<BFIAPManager>::Instance();
  return manager && manager->IsInitialized();
}

void BFPurchaseHelper::RequestStoreProductsIfNeeded() {
  if (!IsStoreReady()) RequestStoreProducts();
}

void BFPurchaseHelper::RequestStoreProducts() { BuildStoreProducts(CashShopItemList(Catalog())); }

// Keeps the catalogue's order, which BuildStoreEntries relies on when it numbers the Editor
// products by position.
std::vector<uint32_t> BFPurchaseHelper::CashShopItemList(const BFShopCatalog& catalog) {
  std::vector<uint32_t> uids;
  for (const auto& shop : catalog.Shops()) {
    if (shop.ShopType != BFShopType::InApp) continue;
    for (const auto& offer : shop.Offers)
      if (offer.IsUseable) uids.push_back(offer.UID);
  }
  return uids;
}

std::vector<StoreProductEntry> BFPurchaseHelper::BuildStoreEntries(const BFShopCatalog& catalog,
                                                                   const std::vector<uint32_t>& shopItemUids,
                                                                   StoreKind kind) {
  std::vector<StoreProductEntry> entries;
  for (std::size_t i = 0; i < shopItemUids.size(); ++i) {
    const BFShopOffer* row = nullptr;
    uint32_t shopUid = 0;
    // An unknown uid is passed over. row points into the catalogue, and the entry copies what it
    // needs from it.
    if (!catalog.GetShopItemDataAndShopIDByItemUID(shopItemUids[i], row, shopUid)) continue;
    StoreProductEntry entry;
    entry.ShopUID = shopUid;
    entry.ShopItemUID = row->UID;
    if (kind == StoreKind::Editor) {
      // The number follows the position in the request, skipped uids included: for three uids with
      // the second unknown, the ids are dummyProduct_01 and dummyProduct_03.
      entry.ProductId = fmt::format("dummyProduct_{:02d}", i + 1);
    } else {
      entry.ProductId = row->KeyFor(static_cast<int32_t>(kind));
      // An offer without a key for this store is logged and left out; the remaining offers are
      // still built.
      if (entry.ProductId.empty()) {
        engine::LogError("shop: offer {} has no store key for store kind {}", row->UID, static_cast<int32_t>(kind));
        continue;
      }
      // Once-only offers become NonConsumable on the iOS store alone, the one store kind
      // RestorePurchases goes on with. Elsewhere the entry keeps its default type.
      if (kind == StoreKind::IosStore && row->IsOnce()) entry.ProductType = engine::StoreProductType::NonConsumable;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void BFPurchaseHelper::BuildStoreProducts(const std::vector<uint32_t>& shopItemUids) {
  BFIAPManager& manager = Manager();
  manager.SetOnlyonePurchaseQuery(OnlyonePurchaseDone);
  // The temporary catalogue lives to the end of this statement, which is enough because the
  // entries keep no pointers into it.
  std::vector<StoreProductEntry> entries = BuildStoreEntries(Catalog(), shopItemUids, BFStoreUtil::GetStoreKind());
  // Pricing has to come before BuildProduct, which takes the entries by move and leaves nothing
  // here to read.
  PriceLocalStore(entries);
  // These callbacks serve purchases the store delivers without a tap (open ones of earlier runs).
  manager.BuildProduct(std::move(entries), OnInAppPurchaseSuccess, [](const std::string&) {});
}

// Starts from the manager's products and keeps those the catalogue still has as useable in-app
// offers. Without a manager the list is empty.
std::vector<GoldShopItemInfo> BFPurchaseHelper::BuildGoldShopItemInfos() {
  std::vector<GoldShopItemInfo> infos;
  infos.reserve(32);
  BFIAPManager* manager = BFSingleton<BFIAPManager>::Instance();
  if (!manager) return infos;
  BFShopCatalog catalog = Catalog();
  bool onceDone = OnlyonePurchaseDone();
  for (const auto& product : manager->Products()) {
    const BFShop* shop = catalog.GetByID(product.ShopUID());
    if (!shop || shop->ShopType != BFShopType::InApp) continue;
    const BFShopOffer* row = shop->GetShopItemDataByID(product.ShopItemUID());
    // Once the once-only purchase is done, once-only offers drop out of the list and the others
    // stay.
    if (!row || !row->IsUseable || (row->IsOnce() && onceDone)) continue;
    if (row->InAppShopType == GoldShopItemKind::PeriodEvent || row->InAppShopType == GoldShopItemKind::StarTicket)
      continue;
    GoldShopItemInfo info;
    info.ShopUID = shop->UID;
    info.ShopItemUID = row->UID;
    info.RewardDropID = row->RewardID;
    info.PriceText = product.GetLocalizedPrice();
    info.IsRecommand = row->IsRecommand;
    // The row's BonusGoldAmount is taken over unchanged; no percentage is worked out here.
    info.BonusPercent = row->BonusGoldAmount;
    info.IsOnce = row->IsOnce();
    info.Kind = row->InAppShopType;
    infos.push_back(std::move(info));
  }
  return infos;
}

// Calls back before it returns. A store that is not ready gives false with an empty list, which
// differs from true with nothing to sell.
void BFPurchaseHelper::GetGoldShopItemInfos(
    const std::function<void(bool, const std::vector<GoldShopItemInfo>&)>& callback) {
  if (!callback) return;
  if (IsStoreReady())
    callback(true, BuildGoldShopItemInfos());
  else
    callback(false, {});
}

void BFPurchaseHelper::BuyInAppItem(uint32_t shopUid, uint32_t shopItemUid) {
  (void)shopUid;
  if (!IsStoreReady()) {
    if (StoredHooks().ShowErrorPopup) StoredHooks().ShowErrorPopup(ErrorTitleTextId, Text(StoreNotReadyTextId));
    return;
  }
  // The lock is taken before BuyProduct, so that a failure reported during that call finds it in
  // place to release.
  if (BFInputLocker* locker = BFInputLocker::Instance())
    locker->NetLock(
        BFIAPManager::BuyLockKey, [] {}, BuyLockCancelDelay);
  Manager().BuyProduct(shopItemUid, OnInAppPurchaseSuccess, [shopItemUid](const std::string& reason) {
    // Released before the popup, so the failure message does not come up under the buy lock.
    ReleaseBuyLock();
    ShowPurchaseFailedPopup(shopItemUid, reason);
  });
}

void BFPurchaseHelper::OnInAppPurchaseSuccess(const BFCashItemResult& result) {
  const auto& hooks = StoredHooks();
  // A star ticket goes straight to the finish. So does any purchase without a result hook, since
  // nothing else would then call FinishInAppPurchase.
  if (result.ShopItemUID == GameConstants::StarTicketShopItemUID || !hooks.ShowCashShopResult) {
    FinishInAppPurchase(result);
    return;
  }
  // The continuation holds its own copy of result, because it may run after this call has returned
  // and the reference has ended.
  hooks.ShowCashShopResult(result, [result] { FinishInAppPurchase(result); });
}

void BFPurchaseHelper::FinishInAppPurchase(const BFCashItemResult& result) {
  if (StoredHooks().PurchaseDone) StoredHooks().PurchaseDone(result);
}

void BFPurchaseHelper::ShowPurchaseFailedPopup(uint32_t shopItemUid, const std::string& reason) {
  const auto& hooks = StoredHooks();
  // Stays "Error" when the offer is not found, the name hook is unset or the display name is
  // empty.
  std::string name = "Error";
  // The row points into the catalogue, which must outlive it.
  const BFShopCatalog catalog = Catalog();
  if (const BFShopOffer* row = catalog.GetShopItemDataByItemUID(shopItemUid)) {
    std::string display = hooks.RewardDisplayName ? hooks.RewardDisplayName(row->RewardID) : "";
    if (!display.empty()) name = display;
  }
  if (hooks.ShowErrorCodePopup) hooks.ShowErrorCodePopup(name, reason);
}

void BFPurchaseHelper::RestorePurchases() {
  const auto& hooks = StoredHooks();
  // Tested ahead of the store kind, so the already-bought toast appears on every store.
  if (OnlyonePurchaseDone()) {
    if (hooks.ShowToast) hooks.ShowToast(OnceAlreadyBoughtTextId);
    return;
  }
  // On other stores the call ends here without a message or a lock.
  if (BFStoreUtil::GetStoreKind() != StoreKind::IosStore) return;
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->NetLock(RestoreLockKey, {}, 0.0f);
  // The locker is looked up again inside the callback, since the one seen above may be gone when
  // the answer comes. The restore key is separate from the buy key, so unlocking names only this
  // lock.
  Manager().RestoreTransactions([](bool ok) {
    if (BFInputLocker* locker = BFInputLocker::Instance()) locker->NetUnLock(RestoreLockKey);
    if (!ok && StoredHooks().ShowToast) StoredHooks().ShowToast(RestoreFailedTextId);
  });
}

// Gives the first product whose offer is once-only, or null without a manager or a match. The
// pointer refers to the manager's own product, not a copy, so use it before the products are built
// again.
const BFPurchasableProduct* BFPurchaseHelper::FindOnceProduct() {
  BFIAPManager* manager = BFSingleton<BFIAPManager>::Instance();
  if (!manager) return nullptr;
  BFShopCatalog catalog = Catalog();
  for (const auto& product : manager->Products())
    if (const BFShopOffer* row = catalog.GetShopItemDataByItemUID(product.ShopItemUID()); row && row->IsOnce())
      return &product;
  return nullptr;
}
