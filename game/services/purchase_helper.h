#pragma once
// The flow around real-money purchases: the store catalogue from the shop table, the gold shop's
// offers, a purchase started by a tap, and what the caller is told at the end. The popups are the
// screens' own: the flow reaches them through the hooks (unset hooks do nothing).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/services/iap_manager.h"
#include "game/services/shop_catalog.h"

struct GoldShopItemInfo {
  uint32_t ShopUID = 0;
  uint32_t ShopItemUID = 0;
  uint32_t RewardDropID = 0;
  std::string PriceText;
  bool IsRecommand = false;
  int32_t BonusPercent = 0;
  bool IsOnce = false;
  GoldShopItemKind Kind = GoldShopItemKind::Simple;
  bool IsDoubleReward = false;
};

class BFPurchaseHelper {
 public:
  static constexpr int32_t ErrorTitleTextId = 510722;
  static constexpr int32_t StoreNotReadyTextId = 511234;
  static constexpr int32_t RestoreFailedTextId = 632578;
  static constexpr int32_t OnceAlreadyBoughtTextId = 633090;
  static constexpr const char* RestoreLockKey = "RestoreTransactions";
  static constexpr float BuyLockCancelDelay = 10.0f;

  struct Hooks {
    // An error popup with a title text id and a body.
    std::function<void(int32_t titleTextId, const std::string& body)> ShowErrorPopup;
    // The failed purchase's error popup: what was bought and the store's reason.
    std::function<void(const std::string& name, const std::string& reason)> ShowErrorCodePopup;
    // The CashShopGetResult popup; its buttons run `done`.
    std::function<void(const BFCashItemResult& result, std::function<void()> done)> ShowCashShopResult;
    // Goods arrived: the goods bar counts again, the lobby hears PurchaseDoneMessage and the gold
    // shop refreshes (repositioned after a first purchase).
    std::function<void(const BFCashItemResult& result)> PurchaseDone;
    std::function<void(int32_t textId)> ShowToast;
    std::function<std::string(int32_t textId)> GetText;
    // A reward drop's display name; empty when it has none.
    std::function<std::string(uint32_t rewardDropId)> RewardDisplayName;
    std::function<bool()> IsOnlyonePurchaseDone;
    // Where the shop table comes from (default: the loaded tables).
    std::function<BFShopCatalog()> Catalog;
  };
  static void SetHooks(Hooks hooks);
  static const Hooks& GetHooks();

  static BFIAPManager& Manager();
  // The purchase manager's sender to the game server's BuyCashItem; connected at start-up. While
  // no account is loaded the purchase waits (as offline) rather than counting as a refusal.
  static BFIAPManager::CashItemSender ServerSender();
  static bool IsStoreReady();
  static void RequestStoreProductsIfNeeded();
  static void RequestStoreProducts();
  // Every usable row of the InApp shop, in table order.
  static std::vector<uint32_t> CashShopItemList(const BFShopCatalog& catalog);
  // The store products of those rows for a store kind. A row without a key of that kind is left
  // out (and logged), not read past its list.
  static std::vector<StoreProductEntry> BuildStoreEntries(const BFShopCatalog& catalog,
                                                          const std::vector<uint32_t>& shopItemUids, StoreKind kind);
  static void BuildStoreProducts(const std::vector<uint32_t>& shopItemUids);

  static std::vector<GoldShopItemInfo> BuildGoldShopItemInfos();
  // `callback(true, infos)` when the store is ready, else `(false, {})`.
  static void GetGoldShopItemInfos(const std::function<void(bool, const std::vector<GoldShopItemInfo>&)>& callback);

  static void BuyInAppItem(uint32_t shopUid, uint32_t shopItemUid);
  static void OnInAppPurchaseSuccess(const BFCashItemResult& result);
  static void FinishInAppPurchase(const BFCashItemResult& result);
  static void ShowPurchaseFailedPopup(uint32_t shopItemUid, const std::string& reason);
  // "{name} {label}\n\n[{reason label} : {reason}]"
  static void RestorePurchases();
  static const BFPurchasableProduct* FindOnceProduct();
};
