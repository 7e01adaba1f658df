/*
 * Carries a purchase from the store to the game server and back to the store's confirmation. The
 * store answers through the listener methods: ProcessPurchase queues a delivered purchase, and
 * OnPurchaseFailed only notes a reason. Tick, called repeatedly, takes one purchase from the queue
 * into m_Processing and sends it, and OnBuyCashItemResult then confirms it, counts a refusal or
 * sets it aside. BuildProduct has to come first, since it installs the store and the catalogue
 * that products are matched against. Refusal counts are kept in BFPrefs, while the queue and the
 * set-aside list live only in memory.
 */
#include "game/services/iap_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include "engine/core/log.h"
#include "game/core/game_constants.h"
#include "game/core/input_locker.h"
#include "game/core/prefs.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"
#include "game/services/economy_analytics.h"
#include "game/services/online_services.h"

namespace {
// Handed out by reference so that SetStoreKind can write through it; until then the kind is
// Editor.
StoreKind& StoredKind() {
  static StoreKind kind = StoreKind::Editor;
  return kind;
}
}  // namespace

StoreKind BFStoreUtil::GetStoreKind() { return StoredKind(); }
void BFStoreUtil::SetStoreKind(StoreKind kind) { StoredKind() = kind; }

std::string BFStoreUtil::GetStoreName(int32_t kind) {
  switch (kind) {
    case 0:
      return "AndroidStore";
    case 1:
      return "IosStore";
    case 2:
      return "Editor";
    default:
      return "";
  }
}

// The return after the switch serves values that are no enumerator, such as a 3 cast from a
// number.
std::string_view PurchaseFailReasonName(PurchaseFailReason reason) {
  switch (reason) {
    case PurchaseFailReason::NetworkOffline:
      return "NetworkOffline";
    case PurchaseFailReason::ConnectTimeOut:
      return "ConnectTimeOut";
    case PurchaseFailReason::NotExistProductItem:
      return "NotExistProductItem";
    case PurchaseFailReason::GameServerDataError:
      return "GameServerDataError";
    case PurchaseFailReason::AlreadyBuyOnceShopItem:
      return "AlreadyBuyOnceShopItem";
    case PurchaseFailReason::FailOperation:
      return "FailOperation";
  }
  return "FailOperation";
}

void BFPurchasableProduct::Init(engine::StoreProduct product, uint32_t shopUid, uint32_t shopItemUid) {
  m_Product = std::move(product);
  m_ShopUID = shopUid;
  m_ShopItemUID = shopItemUid;
}

engine::StoreService* BFIAPManager::Store() const { return m_Store.get(); }

// The catalogue is stored before Initialize because RebuildProducts matches against it, which also
// holds if the store answers within the call. The store gets a raw pointer to this manager as its
// listener, so the manager must outlive the store's use of it.
void BFIAPManager::BuildProduct(std::vector<StoreProductEntry> entries, SuccessCallback success,
                                FailureCallback failure) {
  m_Success = std::move(success);
  m_Failure = std::move(failure);
  m_Catalogue = std::move(entries);
  m_Store = BFOnlineServices::Current().Store;
  if (!m_Store) {
    OnInitializeFailed("NoStore");
    return;
  }
  std::string storeName = BFStoreUtil::GetStoreName(static_cast<int32_t>(BFStoreUtil::GetStoreKind()));
  std::vector<engine::StoreProductConfig> configs;
  for (const auto& entry : m_Catalogue) configs.push_back({entry.ProductId, entry.ProductType, storeName});
  m_Store->Initialize(std::move(configs), this);
}

// Replaces both callbacks, so an answer still due for an earlier purchase goes to the new ones.
// They stay set after use and can be called more than once. An unknown item is reported at once;
// otherwise the outcome comes later through the listener methods and Tick.
void BFIAPManager::BuyProduct(uint32_t shopItemUid, SuccessCallback success, FailureCallback failure) {
  m_Success = std::move(success);
  m_Failure = std::move(failure);
  const BFPurchasableProduct* product = GetByItemUID(shopItemUid);
  if (!product || !m_Store) {
    ReportPurchaseFailure("NotExistProductItem");
    return;
  }
  m_Store->InitiatePurchase(product->ProductID());
}

void BFIAPManager::RestoreTransactions(std::function<void(bool)> callback) {
  if (!m_IsInitialized || !m_Store || BFStoreUtil::GetStoreKind() != StoreKind::IosStore ||
      !m_Store->SupportsRestore()) {
    if (callback) callback(false);
    return;
  }
  // Set before the call so that purchases delivered during it already count as restored;
  // OnBuyCashItemResult then leaves out the purchase events.
  m_Restoring = true;
  m_Store->RestoreTransactions([this, callback = std::move(callback)](bool ok) {
    if (!ok) m_Restoring = false;
    if (callback) callback(ok);
  });
}

// The pointer leads into m_Products and becomes invalid when RebuildProducts clears the list. Null
// means that the store does not offer the item or that products are not loaded yet.
const BFPurchasableProduct* BFIAPManager::GetByItemUID(uint32_t shopItemUid) const {
  for (const auto& product : m_Products)
    if (product.ShopItemUID() == shopItemUid) return &product;
  return nullptr;
}

const BFPurchasableProduct* BFIAPManager::GetByProductID(const std::string& productId) const {
  for (const auto& product : m_Products)
    if (product.ProductID() == productId) return &product;
  return nullptr;
}

// The order matters: the store's answers come in first, a purchase at the server blocks everything
// after that, and a noted failure is reported only once the queue is empty.
void BFIAPManager::Tick() {
  if (m_Store) m_Store->Pump();
  if (m_Processing) return;
  if (!m_Queue.empty()) {
    // Filled before sending, because the answer may come back within the call and resets it.
    m_Processing = m_Queue.front();
    m_Queue.pop_front();
    SendPendingPurchase(*m_Processing);
    return;
  }
  if (m_FailedReason) {
    std::string reason = *m_FailedReason;
    // Cleared before reporting, so that a new failure noted by the callback is not lost.
    m_FailedReason.reset();
    ReportPurchaseFailure(reason);
  }
}

void BFIAPManager::OnInitialized() {
  m_IsInitialized = true;
  RebuildProducts();
}

void BFIAPManager::OnInitializeFailed(const std::string& reason) {
  engine::LogWarning("purchases: the store did not start ({})", reason);
}

void BFIAPManager::RebuildProducts() {
  m_Products.clear();
  for (const auto& product : m_Store->Products()) {
    if (!product.AvailableToPurchase) {
      BFEconomyAnalytics::LogPurchaseInitProblem("product availableToPurchase");
      continue;
    }
    if (product.Id.empty()) {
      BFEconomyAnalytics::LogPurchaseInitProblem("product id is null");
      continue;
    }
    auto entry = std::find_if(m_Catalogue.begin(), m_Catalogue.end(),
                              [&](const StoreProductEntry& e) { return e.ProductId == product.Id; });
    // A product the catalogue does not list is dropped without a report; a later purchase of it
    // ends as NotExistProductItem.
    if (entry == m_Catalogue.end()) continue;
    BFPurchasableProduct purchasable;
    purchasable.Init(product, entry->ShopUID, entry->ShopItemUID);
    m_Products.push_back(std::move(purchasable));
  }
}

engine::PurchaseProcessingResult BFIAPManager::ProcessPurchase(const engine::StoreProduct& purchase) {
  using engine::PurchaseProcessingResult;
  // Paid for but not sellable here: kept open in the store and reported, never consumed.
  if (purchase.Id.empty() || purchase.Receipt.empty() || !GetByProductID(purchase.Id)) {
    ReportPurchaseFailure("NotExistProductItem");
    return PurchaseProcessingResult::Pending;
  }
  const BFPurchasableProduct* product = GetByProductID(purchase.Id);
  // The account is asked only on iOS and only for the one-time offer; without a query set, the
  // purchase goes on to the queue.
  if (BFStoreUtil::GetStoreKind() == StoreKind::IosStore && product->ShopItemUID() == GameConstants::OnceShopItemUID &&
      m_IsOnlyonePurchaseDone && m_IsOnlyonePurchaseDone()) {
    ReportPurchaseFailure("AlreadyBuyOnceShopItem");
    return PurchaseProcessingResult::Complete;
  }
  // The store can deliver an open transaction again, so its id is looked for in the set-aside
  // list, the queue and the purchase at the server. Without this, one transaction could be sent
  // twice.
  auto same = [&](const engine::StoreProduct& p) { return p.TransactionId == purchase.TransactionId; };
  bool known = std::find(m_SetAside.begin(), m_SetAside.end(), purchase.TransactionId) != m_SetAside.end() ||
               std::any_of(m_Queue.begin(), m_Queue.end(), same) || (m_Processing && same(*m_Processing));
  if (!known) m_Queue.push_back(purchase);
  // Pending also for a known transaction: the store must keep it open until ConfirmPurchase closes
  // it.
  return PurchaseProcessingResult::Pending;
}

// Only the latest reason is kept: two failures before Tick gets to report give one report, with
// the second reason.
void BFIAPManager::OnPurchaseFailed(const engine::StoreProduct&, const std::string& reason) { m_FailedReason = reason; }

void BFIAPManager::OnPurchaseDeferred(const engine::StoreProduct&) {
  // Paid later; the purchase arrives then. The tap's flow ends now, so its lock goes.
  if (m_Failure) m_Failure("Deferred");
}

void BFIAPManager::OnPurchaseRefunded(const engine::StoreProduct& purchase) {
  // Only waiting purchases are removed; one already in m_Processing runs on to its answer.
  std::erase_if(m_Queue, [&](const engine::StoreProduct& p) { return p.TransactionId == purchase.TransactionId; });
  ReportPurchaseFailure("Refunded");
}

void BFIAPManager::SendPendingPurchase(const engine::StoreProduct& purchase) {
  BFCashItemRequest request;
  request.ProductId = purchase.Id;
  request.Receipt = purchase.Receipt;
  request.ProductType = purchase.Type;
  request.TransactionId = purchase.TransactionId;
  try {
    // Read in two steps because Payload is itself a string of JSON text. The type checks keep a
    // field of another kind from throwing, and the fields are then left empty.
    auto receipt = nlohmann::json::parse(purchase.Receipt);
    if (receipt.is_object() && receipt.contains("Payload") && receipt["Payload"].is_string()) {
      auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
      if (payload.is_object()) {
        if (payload.contains("signature") && payload["signature"].is_string())
          request.Signature = payload["signature"].get<std::string>();
        if (payload.contains("json") && payload["json"].is_string()) request.Json = payload["json"].get<std::string>();
      }
    }
  } catch (const nlohmann::json::exception&) {
    // A receipt that does not read carries no signature; the server decides.
  }
  // A product no longer in the list leaves both UIDs at 0; the product id and receipt are still
  // sent.
  if (const BFPurchasableProduct* product = GetByProductID(purchase.Id)) {
    request.ShopUID = product->ShopUID();
    request.ShopItemUID = product->ShopItemUID();
  }
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->NetUnLock(BuyLockKey);
  if (!m_Sender) {
    BFCashItemResult offline;
    offline.Reason = PurchaseFailReason::NetworkOffline;
    OnBuyCashItemResult(purchase, offline);
    return;
  }
  // The purchase is captured by copy because the reference leads into m_Processing, which
  // OnBuyCashItemResult resets first.
  m_Sender(request, [this, purchase](const BFCashItemResult& result) { OnBuyCashItemResult(purchase, result); });
}

void BFIAPManager::OnBuyCashItemResult(const engine::StoreProduct& purchase, const BFCashItemResult& result) {
  // Reset on every outcome, before any callback; otherwise Tick would never send the next
  // purchase.
  m_Processing.reset();
  if (result.IsSuccess && result.AlreadyGranted) {
    // Granted before and the confirmation was lost (a quit in between): close it, nothing to show.
    ConfirmPurchase(purchase, true);
    m_Restoring = false;
    return;
  }
  if (result.IsSuccess) {
    ConfirmPurchase(purchase, true);
    if (m_Restoring) {
      m_Restoring = false;
    } else {
      BFEconomyContext c = BFEconomyAnalytics::Context();
      const BFPurchasableProduct* product = GetByProductID(purchase.Id);
      // The server's UID stands in when the product is not in the list.
      uint32_t shopItemUid = product ? product->ShopItemUID() : result.ShopItemUID;
      BFAnalytics::LogEvent("chk_BuyPurchase", {{"UserID", c.SessionUserID},
                                                {"AuthID", c.AuthID},
                                                {"ShopItemID", std::to_string(shopItemUid)},
                                                {"BestClearLevel", BFEconomyAnalytics::D4(c.BestClearLevel)},
                                                {"Place", std::string(BFEconomyAnalytics::PlaceName(c.LastEnterPlace))},
                                                {"FieldLevel", BFEconomyAnalytics::D4(c.LastEnterFieldLevel)}});
      BFAttributionHelper::LogEvent(BFAttributionHelper::PurchaseEvent,
                                    {{BFAttributionHelper::RevenueParam, fmt::format("{}", purchase.LocalizedPrice)},
                                     {BFAttributionHelper::CurrencyParam, purchase.IsoCurrencyCode},
                                     {BFAttributionHelper::OrderIdParam, std::to_string(shopItemUid)}});
    }
    if (m_Success) m_Success(result);
    return;
  }
  std::string reason(PurchaseFailReasonName(result.Reason));
  // No connection is not a refusal, so the count stays as it is. The purchase is not queued again
  // here, but as it is not set aside either, a new delivery from the store is accepted.
  if (result.Reason == PurchaseFailReason::NetworkOffline || result.Reason == PurchaseFailReason::ConnectTimeOut) {
    ReportPurchaseFailure(reason);
    return;
  }
  // With GiveUpCount 3, the first two refusals store 1 and 2, and the third goes on to the
  // compensation.
  int32_t count = RetryCount(purchase.TransactionId) + 1;
  if (count >= GiveUpCount) {
    // Closed only once a mail makes it good; otherwise it stays open for the next start.
    if (m_Compensation && m_Compensation(purchase, reason, count)) {
      ConfirmPurchase(purchase, false);
    } else {
      // The count is saved but the set-aside list is not. After a restart the transaction can be
      // queued again, and one more refusal makes 4, so the compensation is tried again at once.
      SetRetryCount(purchase.TransactionId, count);
      m_SetAside.push_back(purchase.TransactionId);
      engine::LogWarning("purchases: transaction {} refused {} times; kept open", purchase.TransactionId, count);
    }
  } else {
    SetRetryCount(purchase.TransactionId, count);
  }
  ReportPurchaseFailure(reason);
}

void BFIAPManager::ConfirmPurchase(const engine::StoreProduct& purchase, bool) {
  // The counter goes with the transaction, so no key is left behind for a closed purchase.
  BFPrefs::DeleteKey(std::string(RetryCounterKey) + "_" + purchase.TransactionId);
  BFPrefs::Save();
  // Granted either way; a close the store could not record yet only brings the purchase back at a
  // later start, where the server's ledger answers it as already granted.
  if (m_Store && !m_Store->ConfirmPendingPurchase(purchase))
    engine::LogWarning("purchases: the store has not recorded transaction {} closed yet", purchase.TransactionId);
  BFAnalytics::LogPayment(purchase.LocalizedTitle, purchase.Id, 1, purchase.LocalizedPrice, purchase.IsoCurrencyCode,
                          purchase.TransactionId, {});
}

// A transaction without a stored count reads as 0, meaning never refused.
int32_t BFIAPManager::RetryCount(const std::string& transactionId) const {
  return BFPrefs::GetIntOr(std::string(RetryCounterKey) + "_" + transactionId, 0);
}

void BFIAPManager::SetRetryCount(const std::string& transactionId, int32_t count) {
  BFPrefs::SetInt(std::string(RetryCounterKey) + "_" + transactionId, count);
  // Saved at once, so that refusals add up across restarts.
  BFPrefs::Save();
}

// The event is sent even when no failure callback is set. The callback comes last, so it may start
// a new purchase that replaces it.
void BFIAPManager::ReportPurchaseFailure(const std::string& text) {
  BFEconomyContext c = BFEconomyAnalytics::Context();
  BFAnalytics::LogEvent("dev_ByProductFailed", {{"UID", c.UserID}, {"AuthID", c.AuthID}, {"FailedText", text}});
  if (m_Failure) m_Failure(text);
}
