#pragma once
// Popups that sell one item for gold: the booster shop (a booster pack, bought here) and the
// consumable shop (its offer is a cell of a recycling grid showing the price; the caller buys on
// confirm). Both show the goods bar in
// their own mode while open and give the screen below its mode back when they close.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine
class BFConsumeShopItemData;
class UIReuseGrid;

class BoostShopPopupRequest : public BFPopupRequest {
 public:
  BoostShopPopupRequest() : BFPopupRequest(BFPopupType::BoostShop) {}
  uint32_t BoostItemUID = 0;
};

class ConsumeItemShopPopupRequest : public BFPopupRequest {
 public:
  ConsumeItemShopPopupRequest() : BFPopupRequest(BFPopupType::ConsumeItemShop) {}
  uint32_t ItemUID = 0;
  uint32_t ShopID = 0;
  uint32_t ShopItemID = 0;
};

// The labels and icon both shop popups share, bound by child name.
class BFShopPopupBase : public BFPopupObject {
 public:
  engine::Ref<engine::Label> m_TitleLabel;
  engine::Ref<engine::Label> m_ExplainLabel;
  engine::Ref<engine::Label> m_GoldCountLabel;
  engine::Ref<engine::Sprite> m_IconSptrite;

 protected:
  bool OnInitialize() override;
  void OnHide() override;
  VELMIRA_REFS_AFTER(BFPopupObject, m_TitleLabel, m_ExplainLabel, m_GoldCountLabel, m_IconSptrite);
  virtual void OnClickBuyItem() = 0;
  // Title, explanation and icon of the item row; false when the table lacks the item.
  bool ShowItem(uint32_t itemUid);
  void ShowGoods(int32_t goodsMode);

 private:
  bool m_GoodsPushed = false;
};

class BFPopup_BoostShop : public engine::Cloneable<BFPopup_BoostShop, BFShopPopupBase> {
 public:
  engine::Ref<engine::Label> m_CountLabel;

  // Opens the shop for the booster; `done` runs on either answer. The stage-enter popup's opener.
  static void Open(uint32_t boostUid, std::function<void()> done);
  static void RegisterTemplate();
  void OnClickBuyItem() override;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  VELMIRA_REFS(m_CountLabel);

 private:
  uint32_t m_ShopItemUID = 0;
  int32_t m_Price = 0;
  bool m_Buying = false;
};

class BFPopup_ConsumeItemShop : public engine::Cloneable<BFPopup_ConsumeItemShop, BFShopPopupBase> {
 public:
  static void RegisterTemplate();
  // Buys the shown offer.
  void OnClickBuyItem() override;
  // A cell's tap: confirms when the offer is still in the table and the player has its gold.
  void OnClickShopItem(uint32_t shopUid, uint32_t shopItemUid);

  engine::Ref<engine::ScrollView> m_ItemListScrollView;
  engine::Ref<UIReuseGrid> m_ItemListGrid;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  VELMIRA_REFS(m_ItemListScrollView, m_ItemListGrid);

 private:
  uint32_t m_ShopID = 0;
  uint32_t m_ShopItemID = 0;
  // The grid keeps pointers to its entries; they live here until the next show.
  std::vector<std::shared_ptr<BFConsumeShopItemData>> m_Items;
};

namespace bf_shop {
// The least count of the first item of an assigned drop: the pack size a shop row sells.
int32_t AssignDropFirstMinCount(uint32_t rewardDropId);
}  // namespace bf_shop
