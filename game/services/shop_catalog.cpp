/*
 * Copies the shop table into plain shops and offers and answers lookups over them. FromTables
 * finds the category and FromCategory turns it into owned copies, so later lookups do not touch
 * the table. Lookups hand back pointers into the catalogue, which must stay alive and unchanged
 * while they are used.
 */
#include "game/services/shop_catalog.h"

#include "game/core/singleton.h"
#include "game/data/tag_data_manager.h"

std::string BFShopOffer::KeyFor(int32_t storeKind) const {
  // A negative kind is refused before the cast could turn it into a huge index. With one key
  // stored, kind 0 returns it and kind 1 gives an empty string.
  if (storeKind < 0 || static_cast<std::size_t>(storeKind) >= ShopItemKeys.size()) return "";
  return ShopItemKeys[static_cast<std::size_t>(storeKind)];
}

const BFShopOffer* BFShop::GetShopItemDataByID(uint32_t shopItemUid) const {
  for (const auto& offer : Offers)
    if (offer.UID == shopItemUid) return &offer;
  return nullptr;
}

const BFShopOffer* BFShop::GetShopItemDataByAt(int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= Offers.size()) return nullptr;
  return &Offers[static_cast<std::size_t>(index)];
}

BFShopCatalog BFShopCatalog::FromCategory(const BFShopCategory& category) {
  std::vector<BFShop> shops;
  for (const auto& [uid, data] : category.Datas) {
    if (!data) continue;
    BFShop shop;
    shop.UID = data->UID;
    shop.ShopType = data->ShopType;
    for (const auto& row : data->ShopItemDatas) {
      // Skipped rows leave no gap, so GetShopItemDataByAt counts kept rows: from A, null, B, index
      // 1 is B. Rows marked unusable are kept with their flag for the caller to filter.
      if (!row) continue;
      BFShopOffer offer;
      offer.UID = row->UID;
      offer.IsUseable = row->IsUseable;
      offer.ItemBuyType = row->ItemBuyType;
      offer.InAppShopType = row->InAppShopType;
      offer.RewardID = row->RewardID;
      offer.BuyPriceAmount = row->BuyPriceAmount;
      offer.BonusGoldAmount = row->BonusGoldAmount;
      offer.IsRecommand = row->IsRecommand;
      offer.ShopItemKeys = row->ShopItemKeys;
      shop.Offers.push_back(std::move(offer));
    }
    shops.push_back(std::move(shop));
  }
  return BFShopCatalog(std::move(shops));
}

BFShopCatalog BFShopCatalog::FromTables() {
  BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
  if (!tables) return {};
  // The cast gives null both for a missing category and for one of another type; either way the
  // catalogue is empty.
  auto category = std::dynamic_pointer_cast<BFShopCategory>(tables->GetCategory("ShopCategory"));
  return category ? FromCategory(*category) : BFShopCatalog{};
}

const BFShop* BFShopCatalog::GetByID(uint32_t shopUid) const {
  for (const auto& shop : m_Shops)
    if (shop.UID == shopUid) return &shop;
  return nullptr;
}

const BFShop* BFShopCatalog::GetByShopType(BFShopType type) const {
  for (const auto& shop : m_Shops)
    if (shop.ShopType == type) return &shop;
  return nullptr;
}

const BFShopOffer* BFShopCatalog::GetShopItemDataByItemUID(uint32_t shopItemUid) const {
  // If two shops hold the same item UID, the earlier shop wins here and in the lookup below, so
  // the two agree.
  for (const auto& shop : m_Shops)
    if (const BFShopOffer* offer = shop.GetShopItemDataByID(shopItemUid)) return offer;
  return nullptr;
}

bool BFShopCatalog::GetShopItemDataAndShopIDByItemUID(uint32_t shopItemUid, const BFShopOffer*& row,
                                                      uint32_t& shopUid) const {
  for (const auto& shop : m_Shops)
    if (const BFShopOffer* offer = shop.GetShopItemDataByID(shopItemUid)) {
      row = offer;
      shopUid = shop.UID;
      return true;
    }
  row = nullptr;
  shopUid = 0;
  return false;
}
