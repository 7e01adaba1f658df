#pragma once
// Stands between the game and the store's in-app purchases: configures the store with the
// catalogue, keeps the products it can sell, starts purchases, hands each delivered purchase to
// the game server (BuyCashItem) one at a time, and confirms it with the store only once the
// server granted the goods.
//
// A paid purchase is never closed without its goods: a refusal keeps it open in the store (and
// so it comes again at the next start); after three refusals in a row of the same transaction
// it is set aside for this run, and closed only when a compensation mail was stored for it. A
// delivered purchase of an unknown product stays open and is reported. The server keeps the
// ledger of granted transactions (in the saved account): a purchase that comes again after a quit
// between the grant and the store's confirmation is answered "already granted" and confirmed
// without a second grant.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/online/store_service.h"
#include "game/player/packets.h"

enum class StoreKind : int32_t { AndroidStore = 0, IosStore = 1, Editor = 2 };

class BFStoreUtil {
 public:
  // The build's store; the local stand-in runs as Editor. Tests may change it.
  static StoreKind GetStoreKind();
  static void SetStoreKind(StoreKind kind);
  static std::string GetStoreName(int32_t kind);
};

enum class PurchaseFailReason : int32_t {
  NetworkOffline = 0,
  ConnectTimeOut = 1,
  NotExistProductItem = 2,
  GameServerDataError = 6,
  AlreadyBuyOnceShopItem = 7,
  FailOperation = 8,
};
std::string_view PurchaseFailReasonName(PurchaseFailReason reason);

struct StoreProductEntry {
  std::string ProductId;
  engine::StoreProductType ProductType = engine::StoreProductType::Consumable;
  uint32_t ShopUID = 0;
  uint32_t ShopItemUID = 0;
};

class BFPurchasableProduct {
 public:
  void Init(engine::StoreProduct product, uint32_t shopUid, uint32_t shopItemUid);
  const std::string& ProductID() const { return m_Product.Id; }
  uint32_t ShopUID() const { return m_ShopUID; }
  uint32_t ShopItemUID() const { return m_ShopItemUID; }
  const std::string& GetLocalizedPrice() const { return m_Product.LocalizedPriceString; }
  double LocalizedPrice() const { return m_Product.LocalizedPrice; }
  const std::string& IsoCurrencyCode() const { return m_Product.IsoCurrencyCode; }
  const std::string& LocalizedTitle() const { return m_Product.LocalizedTitle; }
  bool HasReceipt() const { return !m_Product.Receipt.empty(); }
  const engine::StoreProduct& Product() const { return m_Product; }

 private:
  engine::StoreProduct m_Product;
  uint32_t m_ShopUID = 0;
  uint32_t m_ShopItemUID = 0;
};

// What the game server is asked for a delivered purchase, and what it answers.
struct BFCashItemRequest {
  std::string ProductId;
  std::string Receipt;
  engine::StoreProductType ProductType = engine::StoreProductType::Consumable;
  uint32_t ShopUID = 0;
  uint32_t ShopItemUID = 0;
  std::string Signature;
  std::string Json;
  // The server refuses a transaction it already granted.
  std::string TransactionId;
};

struct BFCashItemResult {
  bool IsSuccess = false;
  PurchaseFailReason Reason = PurchaseFailReason::FailOperation;
  // The server had granted this transaction before: nothing new was given.
  bool AlreadyGranted = false;
  uint32_t ShopUID = 0;
  uint32_t ShopItemUID = 0;
  bool IsFirstPurchase = false;
  RewardSummary Reward;  // what the grant gave
};

class BFIAPManager : public engine::StoreListener {
 public:
  // Consecutive server refusals of one transaction: this key, "_" and the transaction id.
  static constexpr const char* RetryCounterKey = "0BAFF325-462D-4003-82D5-A057325C2122";
  static constexpr int32_t GiveUpCount = 3;
  static constexpr const char* BuyLockKey = "BuyProdect";

  using SuccessCallback = std::function<void(const BFCashItemResult&)>;
  using FailureCallback = std::function<void(const std::string&)>;
  using CashItemSender = std::function<void(const BFCashItemRequest&, std::function<void(const BFCashItemResult&)>)>;
  // Stores a mail that makes good a purchase the server keeps refusing; true once it is stored.
  using CompensationHook =
      std::function<bool(const engine::StoreProduct& purchase, const std::string& reason, int32_t retryCount)>;

  // Without a sender every delivered purchase waits (refused as NetworkOffline).
  void SetCashItemSender(CashItemSender sender) { m_Sender = std::move(sender); }
  void SetCompensationHook(CompensationHook hook) { m_Compensation = std::move(hook); }
  // Whether the account already bought its one-time offer (iOS duplicate check).
  void SetOnlyonePurchaseQuery(std::function<bool()> query) { m_IsOnlyonePurchaseDone = std::move(query); }

  // The store is the one installed in BFOnlineServices.
  void BuildProduct(std::vector<StoreProductEntry> entries, SuccessCallback success, FailureCallback failure);
  void BuyProduct(uint32_t shopItemUid, SuccessCallback success, FailureCallback failure);
  void RestoreTransactions(std::function<void(bool)> callback);
  const BFPurchasableProduct* GetByItemUID(uint32_t shopItemUid) const;
  const BFPurchasableProduct* GetByProductID(const std::string& productId) const;
  const std::vector<BFPurchasableProduct>& Products() const { return m_Products; }
  bool IsInitialized() const { return m_IsInitialized; }
  bool IsProcessing() const { return m_Processing.has_value(); }
  std::size_t QueuedCount() const { return m_Queue.size(); }

  // Once per frame: the store's answers, then at most one purchase to the server.
  void Tick();

  void ReportPurchaseFailure(const std::string& text);
  int32_t RetryCount(const std::string& transactionId) const;

  // engine::StoreListener
  void OnInitialized() override;
  void OnInitializeFailed(const std::string& reason) override;
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& purchase) override;
  void OnPurchaseFailed(const engine::StoreProduct& product, const std::string& reason) override;
  void OnPurchaseDeferred(const engine::StoreProduct& product) override;
  void OnPurchaseRefunded(const engine::StoreProduct& purchase) override;

 private:
  engine::StoreService* Store() const;
  void RebuildProducts();
  void SendPendingPurchase(const engine::StoreProduct& purchase);
  void OnBuyCashItemResult(const engine::StoreProduct& purchase, const BFCashItemResult& result);
  void ConfirmPurchase(const engine::StoreProduct& purchase, bool granted);
  void SetRetryCount(const std::string& transactionId, int32_t count);

  std::shared_ptr<engine::StoreService> m_Store;
  bool m_IsInitialized = false;
  std::vector<StoreProductEntry> m_Catalogue;
  std::vector<BFPurchasableProduct> m_Products;
  std::deque<engine::StoreProduct> m_Queue;
  std::optional<engine::StoreProduct> m_Processing;
  std::vector<std::string> m_SetAside;
  std::optional<std::string> m_FailedReason;
  bool m_Restoring = false;
  SuccessCallback m_Success;
  FailureCallback m_Failure;
  CashItemSender m_Sender;
  CompensationHook m_Compensation;
  std::function<bool()> m_IsOnlyonePurchaseDone;
};
