#pragma once
// The phone store's in-app purchase service, and its local stand-in. The stand-in sells the
// catalogue it is given at prices set per product, completes a purchase after a delay, and can be
// told to refuse it, defer it or refund it later. Like a real store it keeps every paid purchase
// open until the game confirms it, also across restarts (a small JSON file written atomically),
// and delivers the open ones again once it is initialised.
//
// The file is the stand-in's side of the payment: a purchase counts as paid only once it is
// recorded there, so one that cannot be recorded fails (NotRecordedReason) and charges nothing.
// Transaction ids are never issued twice, also when the file is lost, damaged or set back to an
// older copy: each start draws a fresh series, and its ids count up within it.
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
  // OnPurchaseFailed's reason when the store could not record the payment: nothing was charged.
  static constexpr const char* NotRecordedReason = "PurchaseNotRecorded";

  virtual ~StoreService() = default;
  virtual void Initialize(std::vector<StoreProductConfig> products, StoreListener* listener) = 0;
  // Known products in catalogue order; empty before initialisation.
  virtual const std::vector<StoreProduct>& Products() const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // False when the store could not record the purchase closed yet: it tries again, and until it
  // can, the purchase may come again at the next start (the grant's ledger answers it).
  virtual bool ConfirmPendingPurchase(const StoreProduct& purchase) = 0;
  // Restored purchases arrive through ProcessPurchase; then the callback gets the result.
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
  virtual bool SupportsRestore() const = 0;
  // Hands the answers that came in to the listener (and retries a write that failed); main
  // thread, once per frame.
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
  bool ConfirmPendingPurchase(const StoreProduct& purchase) override;
  void RestoreTransactions(std::function<void(bool)> done) override;
  bool SupportsRestore() const override { return m_SupportsRestore; }
  void Pump() override;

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
  // Pays the deferred purchases: each is delivered like a new one. One that cannot be recorded
  // stays deferred (unpaid) for a later call.
  void CompleteDeferred();
  // The store refunds the purchase of this transaction; an open one is closed.
  void Refund(const std::string& transactionId);
  // Delivers a purchase of a product id the catalogue may not know (a store-side sale); false
  // when it could not be recorded, and so was not made.
  bool DeliverForeign(const std::string& productId);

  // Purchases paid and not yet confirmed, oldest first.
  const std::vector<StoreProduct>& OpenPurchases() const { return m_Open; }
  // A confirmation or refund the file does not hold yet (each Pump writes it again).
  bool HasUnsavedChanges() const { return m_Unsaved; }
  int ConfirmedCount() const { return m_Confirmed; }
  std::size_t PendingReplies() const { return m_Replies.PendingCount(); }
  void JoinWorkers() { m_Replies.JoinWorkers(); }

 private:
  StoreProduct Describe(const std::string& productId) const;
  void Deliver(StoreProduct purchase);
  StoreProduct NewPurchase(const std::string& productId);
  // Records a new purchase open; false (and nothing kept) when the file cannot take it.
  bool RecordPaid(const StoreProduct& purchase);
  void LoadOpen();
  void KeepUnreadableFile(const std::string& reason);
  bool SaveOpen();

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
  std::string m_Series;  // this start's
  int64_t m_NextTransaction = 1;
  bool m_Unsaved = false;
  bool m_SaveFailing = false;  // logged once per run of failures
  int m_Confirmed = 0;
  ReplyPump m_Replies;
};

}  // namespace engine
