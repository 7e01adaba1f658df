#pragma once
// The phone store's in-app purchase service, and its local stand-in. The stand-in sells the
// catalogue it is given at prices set per product, completes a purchase after a delay, and can be
// told to refuse it, defer it or refund it later. Like a real store it keeps every paid purchase
// open until the game confirms it, also across restarts (a small JSON file), and delivers the
// open ones again once it is initialised.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/service_reply.h"

namespace engine {

enum class StoreProductType : int32_t { Consumable = 0, NonConsumable = 1 };

struct StoreProductConfig {
  std::string Id;
  StoreProductType Type = StoreProductType::Consumable;
  std::string StoreName;  // the store the id is meant for
};

struct StoreProduct {
  std::string Id;
  StoreProductType Type = StoreProductType::Consumable;
  bool AvailableToPurchase = true;
  std::string LocalizedPriceString;
  double LocalizedPrice = 0.0;
  std::string IsoCurrencyCode;
  std::string LocalizedTitle;
  // Set on a delivered purchase.
  std::string Receipt;
  std::string TransactionId;
};

enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  // Complete closes the purchase in the store at once; Pending keeps it open until
  // ConfirmPendingPurchase.
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchase) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) = 0;
  // Paid later (for example after a parent's approval); the purchase arrives later.
  virtual void OnPurchaseDeferred(const StoreProduct& product) = 0;
  // The store took the money back for an open or closed purchase.
  virtual void OnPurchaseRefunded(const StoreProduct& purchase) = 0;
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  virtual void Initialize(std::vector<StoreProductConfig> products, StoreListener* listener) = 0;
  // Known products in catalogue order; empty before initialisation.
  virtual const std::vector<StoreProduct>& Products() const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  virtual void ConfirmPendingPurchase(const StoreProduct& purchase) = 0;
  // Restored purchases arrive through ProcessPurchase; then the callback gets the result.
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
  virtual bool SupportsRestore() const = 0;
  // Hands the answers that came in to the listener; main thread, once per frame.
  virtual void Pump() = 0;
};

class LocalStore : public StoreService {
 public:
  enum class Outcome { Pay, Refuse, Defer };

  struct Price {
    std::string Text;
    double Value = 0.0;
    std::string Currency;
    std::string Title;
  };

  // `openPurchasesFile`: where the open purchases are kept; empty keeps them in memory only.
  explicit LocalStore(std::filesystem::path openPurchasesFile = {});

  void Initialize(std::vector<StoreProductConfig> products, StoreListener* listener) override;
  const std::vector<StoreProduct>& Products() const override { return m_Products; }
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const StoreProduct& purchase) override;
  void RestoreTransactions(std::function<void(bool)> done) override;
  bool SupportsRestore() const override { return m_SupportsRestore; }
  void Pump() override { m_Replies.Pump(); }

  // Scripting. A product without a price is not available to purchase.
  void SetPrice(const std::string& productId, Price price) { m_Prices[productId] = std::move(price); }
  void SetInitScript(ReplyScript script) { m_InitScript = script; }
  void SetPurchaseScript(ReplyScript script) { m_PurchaseScript = script; }
  // The outcome of the next purchases, with the reason a refusal reports.
  void SetOutcome(Outcome outcome, std::string refusalReason = "UserCancelled") {
    m_Outcome = outcome;
    m_RefusalReason = std::move(refusalReason);
  }
  void SetSupportsRestore(bool supports) { m_SupportsRestore = supports; }
  // Pays the deferred purchases: each is delivered like a new one.
  void CompleteDeferred();
  // The store refunds the purchase of this transaction; an open one is closed.
  void Refund(const std::string& transactionId);
  // Delivers a purchase of a product id the catalogue may not know (a store-side sale).
  void DeliverForeign(const std::string& productId);

  // Purchases paid and not yet confirmed, oldest first.
  const std::vector<StoreProduct>& OpenPurchases() const { return m_Open; }
  int ConfirmedCount() const { return m_Confirmed; }
  std::size_t PendingReplies() const { return m_Replies.PendingCount(); }
  void JoinWorkers() { m_Replies.JoinWorkers(); }

 private:
  StoreProduct Describe(const std::string& productId) const;
  void Deliver(StoreProduct purchase);
  StoreProduct NewPurchase(const std::string& productId);
  void LoadOpen();
  void SaveOpen() const;

  std::filesystem::path m_File;
  StoreListener* m_Listener = nullptr;
  std::vector<StoreProductConfig> m_Catalogue;
  std::vector<StoreProduct> m_Products;
  std::map<std::string, Price> m_Prices;
  std::vector<StoreProduct> m_Open;
  std::vector<std::string> m_Deferred;
  ReplyScript m_InitScript;
  ReplyScript m_PurchaseScript;
  Outcome m_Outcome = Outcome::Pay;
  std::string m_RefusalReason = "UserCancelled";
  bool m_SupportsRestore = false;
  bool m_Initialized = false;
  int64_t m_NextTransaction = 1;
  int m_Confirmed = 0;
  ReplyPump m_Replies;
};

}  // namespace engine
