#pragma once
// The popups of real-money purchases: the gold shop (the gold shop list in a popup), the result
// of a store purchase (the offer that was bought), the one-time offer, and the star ticket with
// its acknowledgement. The offer and star-ticket popups close by confirm once the store purchase
// is done (`PurchaseDoneMessage` while they show). `BFPurchasePopups::Install` connects the
// purchase flow's hooks to these popups and the message bus.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/message_bus.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
class Panel;
}  // namespace engine
class BFUIGoldShopItemList;
class BFUIGoldShopItemObject;
class BFUIStarChestTicketRewardUI;
struct GoldShopItemInfo;
struct BFCashItemResult;

class GoldShopPopupRequest : public BFPopupRequest {
 public:
  GoldShopPopupRequest() : BFPopupRequest(BFPopupType::GoldShop) {}
};

class CashShopGetResultPopupRequest : public BFPopupRequest {
 public:
  CashShopGetResultPopupRequest() : BFPopupRequest(BFPopupType::CashShopGetResult) {}
  bool IsFirstOncePurchase = false;
  uint32_t ProductUID = 0;  // the shop
  uint32_t ShopItemUID = 0;
};

class AdsBuyInducePopupRequest : public BFPopupRequest {
 public:
  AdsBuyInducePopupRequest() : BFPopupRequest(BFPopupType::AdsBuyInduce) {}
};

class BuyStarTicketPopupRequest : public BFPopupRequest {
 public:
  BuyStarTicketPopupRequest() : BFPopupRequest(BFPopupType::BuyStarTicket) {}
};

class BuyStarTicketResultPopupRequest : public BFPopupRequest {
 public:
  BuyStarTicketResultPopupRequest() : BFPopupRequest(BFPopupType::BuyStarTicketResult) {}
};

class BFPopup_GoldShop : public BFPopupClass<BFPopup_GoldShop> {
 public:
  static constexpr uint32_t TitleTextId = 1314503;

  // Opens the gold shop; `closed` runs when it closes.
  static bool Open(std::function<void()> closed = {});
  // The purchase flow's refresh (repositioned after the first one-time purchase).
  void UpdateUIState(bool reposition);
  BFUIGoldShopItemList* List() const { return m_List.Get(); }

  // The list's region height (the file's "GoldShop" component).
  float m_ScrollPanelW = 0.0f;
  engine::Ref<engine::GameObject> m_ShopParent;
  engine::Ref<engine::Panel> m_Panel;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  VELMIRA_REFS(m_ShopParent, m_Panel, m_List);

 private:
  engine::Ref<BFUIGoldShopItemList> m_List;
};

class BFPopup_CashShopGetResult : public BFPopupClass<BFPopup_CashShopGetResult> {
 public:
  static constexpr float GoldFlightSeconds = 1.46f;
  static constexpr uint32_t TitleTextId = 1314506;

  // The view that shows the bought offer; null while none does.
  BFUIGoldShopItemObject* ShownView() const;

  engine::Ref<BFUIGoldShopItemObject> m_OnceItemObject;
  engine::Ref<BFUIGoldShopItemObject> m_BundleItemObject;
  engine::Ref<BFUIGoldShopItemObject> m_SimpleItemObject;

 protected:
  bool OnInitialize() override { return true; }
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  VELMIRA_REFS(m_OnceItemObject, m_BundleItemObject, m_SimpleItemObject);

 private:
  std::shared_ptr<CashShopGetResultPopupRequest> m_Request;
};

// The base of the two popups that sell one store product and close once it is bought.
class BFStoreOfferPopup : public BFPopupObject {
 protected:
  bool OnInitialize() override;
  void OnRelease() override;
  void OnHide() override { m_Request = nullptr; }
  virtual void OnClickBuyShopItem() = 0;

  std::shared_ptr<BFPopupRequest> m_Request;

 private:
  class Receiver;
  std::shared_ptr<Receiver> m_Receiver;
};

class BFPopup_AdsBuyInduce : public engine::Cloneable<BFPopup_AdsBuyInduce, BFStoreOfferPopup> {
 public:
  static constexpr uint32_t TitleTextId = 1314507;

  void InitUI();
  void OnClickBuyShopItem() override;

  engine::Ref<BFUIGoldShopItemObject> m_GoldShopObject;

 protected:
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  VELMIRA_REFS(m_GoldShopObject);
};

class BFPopup_BuyStarTicket : public engine::Cloneable<BFPopup_BuyStarTicket, BFStoreOfferPopup> {
 public:
  static constexpr uint32_t TitleTextId = 1314508;
  static constexpr uint32_t ExplainTextId = 1314509;

  // Once the ticket is bought `bought` runs, then the acknowledgement opens; closed unbought,
  // nothing happens.
  static bool Open(std::function<void()> bought);

  void InitUI();
  void OnClickBuyShopItem() override;

  engine::Ref<engine::Label> m_PriceLabel;
  engine::Ref<BFUIStarChestTicketRewardUI> m_ChestTicketRewardUI;

 protected:
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  VELMIRA_REFS(m_PriceLabel, m_ChestTicketRewardUI);
};

class BFPopup_BuyStarTicketResult : public BFPopupClass<BFPopup_BuyStarTicketResult> {
 public:
  static constexpr uint32_t TitleTextId = 1314510;
  static constexpr uint32_t ExplainTextId = 1314511;

  // Shared do-nothing answers: the acknowledgement only closes.
  static bool Open();

 protected:
  bool OnInitialize() override { return true; }
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override { m_Request = nullptr; }

 private:
  std::shared_ptr<BFPopupRequest> m_Request;
};

namespace BFPurchasePopups {
void RegisterTemplates();
// The purchase flow's screens: error and result popups, toasts, texts, the one-time purchase
// query, and on goods arriving the goods bar, `PurchaseDoneMessage` and the open gold shop.
void Install();
}  // namespace BFPurchasePopups
