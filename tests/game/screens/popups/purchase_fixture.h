/*
 * The constructor fills the item, reward drop and shop tables and installs the bus; OpenStore,
 * called when a test wants prices, then puts a store behind them. A shop row names its drop
 * through RewardID and a drop names its items through ItemRefUID, so the three tables must agree
 * on their ids. From then on the frame pump moves a purchase along, ticking the manager and then
 * delivering messages. The destructor takes the shared pieces down again before the members that
 * hold the store and the bus are destroyed.
 */
#pragma once
// The shop scene with real-money offers: an in-app shop (a one-time bundle, the star ticket, three
// gold packs and a recommended bundle), the local store selling them at set prices, the purchase
// manager sending delivered purchases to the local server, and the message bus pumped each frame.
#include <memory>
#include <string>

#include "engine/online/store_service.h"
#include "game/core/message_bus.h"
#include "game/services/iap_manager.h"
#include "game/services/online_services.h"
#include "game/services/purchase_helper.h"
#include "shop_fixture.h"

namespace velmira_testing {

// Ticks the purchase manager and delivers the bus's messages once a frame, as the running game does.
class PurchaseFramePump : public engine::Cloneable<PurchaseFramePump> {
 public:
  void LateUpdate() override {
    // The manager ticks first, so a message it posts in its tick can still go out in the same
    // frame. Each singleton is looked up anew every frame and its step is skipped while it is
    // absent.
    if (auto* manager = BFSingleton<BFIAPManager>::Instance()) manager->Tick();
    if (BFMessageDispatcher* bus = BFSingleton<BFMessageDispatcher>::Instance()) bus->DispatchDue();
  }
};

class PurchaseScene : public ShopScene {
 public:
  static constexpr uint32_t kGold = 25089, kTicketItem = 25345;
  static constexpr uint32_t kInApp = 14338;
  static constexpr uint32_t kOnce = 14594, kTicket = 14850, kGold1 = 15106, kGold2 = 15362, kGold3 = 15618,
                            kBundle = 15874;

  PurchaseScene() {
    // The bus has an in-class initializer, so it already exists when this body runs.
    m_Dispatcher->Initialize();
    BFSingleton<BFMessageDispatcher>::SetInstance(m_Dispatcher);
    GameConstants::GoldItemUID = kGold;
    GameConstants::StarTicketItemUID = kTicketItem;
    // Both special offers sit in the same shop, so only their item ids tell them apart.
    GameConstants::OnceShopUID = GameConstants::StarTicketShopUID = kInApp;
    GameConstants::OnceShopItemUID = kOnce;
    GameConstants::StarTicketShopItemUID = kTicket;
    auto* items = BFSingleton<BFItemCategory>::Instance();
    auto money = [&](uint32_t uid, BFMoneyType type, const char* sprite) {
      auto row = std::make_shared<BFItemData_Money>();
      row->UID = uid;
      row->MoneyType = type;
      row->IconAtlas = "Atlas/UI/Common";
      row->IconSprite = sprite;
      items->Datas.Add(uid, row);
    };
    money(kGold, BFMoneyType::Gold, "icon_gold");
    money(kTicketItem, BFMoneyType::StarTicket, "icon_star_ticket");

    auto* drops = BFSingleton<BFRewardDropCategory>::Instance();
    auto drop = [&](uint32_t uid, const char* name, const char* sprite,
                    std::initializer_list<std::pair<uint32_t, int32_t>> lines) {
      auto d = std::make_shared<BFRewardDropAssign>();
      d->UID = uid;
      d->DisplayName = name;
      d->IconAtlas = "Atlas/UI/GoldShop";
      d->IconSprite = sprite;
      // Every line gets a group of its own: the starter bundle ends up with two groups of one
      // line, not one group of two.
      for (auto [item, count] : lines) {
        auto group = std::make_shared<BFRewardDropAssignItemGroup>();
        auto line = std::make_shared<BFRewardDropAssignItem>();
        line->ItemRefUID = item;
        // Equal bounds leave nothing to chance, so tests can expect exact wallet sums.
        line->MinCount = count;
        line->MaxCount = count;
        line->Rate = 1.0f;
        group->Datas.push_back(line);
        d->Datas.push_back(group);
      }
      drops->Datas.Add(uid, d);
    };
    drop(9101, "Starter bundle", "bundle_box", {{kGold, 3000}, {kHammer, 3}});
    drop(9102, "Star ticket", "star_ticket", {{kTicketItem, 1}});
    drop(9103, "Handful of gold", "gold_pack", {{kGold, 1000}});
    drop(9104, "Pouch of gold", "gold_pack", {{kGold, 5000}});
    drop(9105, "Chest of gold", "gold_pack", {{kGold, 12000}});
    drop(9106, "Gold and hammers", "bundle_box", {{kGold, 8000}, {kHammer, 2}});

    auto shop = std::make_shared<BFShopData>();
    shop->UID = kInApp;
    shop->ShopType = BFShopType::InApp;
    auto row = [&](uint32_t uid, uint32_t reward, GoldShopItemKind kind, BFItemBuyType buy, int32_t bonus,
                   bool recommended) {
      auto r = std::make_shared<BFShopItemData>();
      r->UID = uid;
      r->RewardID = reward;
      r->InAppShopType = kind;
      r->ItemBuyType = buy;
      r->BonusGoldAmount = bonus;
      r->IsRecommand = recommended;
      r->ShopItemKeys = {"a." + std::to_string(uid), "i." + std::to_string(uid)};
      shop->ShopItemDatas.push_back(r);
    };
    // The order of these rows matters, because OpenStore hands out its prices by position.
    row(kOnce, 9101, GoldShopItemKind::Bundle, BFItemBuyType::Once, 0, false);
    row(kTicket, 9102, GoldShopItemKind::StarTicket, BFItemBuyType::Continue, 0, false);
    row(kGold1, 9103, GoldShopItemKind::Simple, BFItemBuyType::Continue, 0, false);
    row(kGold2, 9104, GoldShopItemKind::Simple, BFItemBuyType::Continue, 20, true);
    row(kGold3, 9105, GoldShopItemKind::Simple, BFItemBuyType::Continue, 50, false);
    row(kBundle, 9106, GoldShopItemKind::Bundle, BFItemBuyType::Continue, 30, true);
    BFSingleton<BFShopCategory>::Instance()->Datas.Add(kInApp, shop);

    m_Root->AddComponent<PurchaseFramePump>();
    BFStoreUtil::SetStoreKind(StoreKind::Editor);
  }
  ~PurchaseScene() override {
    // Popups go first, while the purchase manager, the store and the bus they may use are still
    // there.
    m_Manager->ReleaseAll();
    BFSingleton<BFIAPManager>::DestroyInstance();
    BFOnlineServices::Current().Store.reset();
    BFSingleton<BFMessageDispatcher>::SetInstance(nullptr);
  }

  // The store opens with the catalogue (the editor's product ids follow the in-app rows' order).
  void OpenStore() {
    m_Store = std::make_shared<engine::LocalStore>(m_Dir / "store.json");
    const char* prices[] = {"$4.99", "$2.99", "$0.99", "$3.99", "$8.99", "$6.99"};
    // Ids run from dummyProduct_01 to dummyProduct_06. The fourth price, $3.99, therefore belongs
    // to the fourth row, kGold2. A new row needs a price and a higher loop bound.
    for (int i = 0; i < 6; ++i)
      m_Store->SetPrice("dummyProduct_0" + std::to_string(i + 1), {prices[i], 1.0, "USD", ""});
    BFOnlineServices::Current().Store = m_Store;
    // The sender is in place before the products are requested, so no purchase can be delivered
    // without one.
    BFPurchaseHelper::Manager().SetCashItemSender(BFPurchaseHelper::ServerSender());
    BFPurchaseHelper::RequestStoreProducts();
    // Gives the pump two frames to work on the product request before the test goes on.
    Frame(2);
  }

  std::shared_ptr<BFMessageDispatcher> m_Dispatcher = std::make_shared<BFMessageDispatcher>();
  std::shared_ptr<engine::LocalStore> m_Store;
};

}  // namespace velmira_testing
