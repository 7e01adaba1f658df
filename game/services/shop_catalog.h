#pragma once
// The shops and their offers as the purchase code reads them, taken from the shop table
// ("ShopCategory"). Lookups are linear, first match wins. A row without store keys sells nothing
// on a store build rather than the wrong product.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/other_categories.h"

struct BFShopOffer {
  uint32_t UID = 0;
  bool IsUseable = true;
  BFItemBuyType ItemBuyType = BFItemBuyType::Continue;
  GoldShopItemKind InAppShopType = GoldShopItemKind::Simple;
  uint32_t RewardID = 0;
  int32_t BuyPriceAmount = 0;
  int32_t BonusGoldAmount = 0;
  bool IsRecommand = false;
  // The store product id per store kind: entry 0 Android, entry 1 iOS.
  std::vector<std::string> ShopItemKeys;

  bool IsOnce() const { return ItemBuyType == BFItemBuyType::Once; }
  // The key of that store kind; empty when the row has none (a broken row is never indexed
  // past its end).
  std::string KeyFor(int32_t storeKind) const;
};

struct BFShop {
  uint32_t UID = 0;
  BFShopType ShopType = BFShopType::Stamina;
  std::vector<BFShopOffer> Offers;

  const BFShopOffer* GetShopItemDataByID(uint32_t shopItemUid) const;
  const BFShopOffer* GetShopItemDataByAt(int32_t index) const;
};

class BFShopCatalog {
 public:
  BFShopCatalog() = default;
  explicit BFShopCatalog(std::vector<BFShop> shops) : m_Shops(std::move(shops)) {}
  static BFShopCatalog FromCategory(const BFShopCategory& category);
  // The table manager's "ShopCategory"; empty when the tables hold none.
  static BFShopCatalog FromTables();

  const std::vector<BFShop>& Shops() const { return m_Shops; }
  const BFShop* GetByID(uint32_t shopUid) const;
  const BFShop* GetByShopType(BFShopType type) const;
  const BFShopOffer* GetShopItemDataByItemUID(uint32_t shopItemUid) const;
  // False leaves the row null and the shop UID 0.
  bool GetShopItemDataAndShopIDByItemUID(uint32_t shopItemUid, const BFShopOffer*& row, uint32_t& shopUid) const;

 private:
  std::vector<BFShop> m_Shops;
};
