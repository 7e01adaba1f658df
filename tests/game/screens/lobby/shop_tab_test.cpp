// The lobby's Shop tab by touches: it always opens on the short list, the more-offers button
// shows the full list, and a purchase from it is granted, saved and refreshes the list (the
// one-time offer's cell is gone once it was bought). A gold offer of pieces shows as a progress
// row above the lists and buys through the local server into the saved account.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/online/store_service.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/screens/lobby/field_piece_item.h"
#include "game/screens/lobby/field_shop_tab.h"
#include "game/screens/popups/gold_shop_items.h"
#include "game/screens/popups/purchase_popups.h"
#include "game/screens/popups/shop_popups.h"
#include "game/screens/scenes/boot_scene_controller.h"
#include "game/services/iap_manager.h"
#include "game/services/online_services.h"
#include "game/services/purchase_helper.h"
#include "game/toolkit/screen_layout.h"
#include "game/toolkit/ui_reuse_grid.h"
#include "lobby_scene_fixture.h"

namespace {

// The constructor adds 100000 to each offer's UID to name its reward drop, so 14594 gets drop
// 114594. A new offer must avoid clashing with both ranges and with the piece UIDs used further
// down.
constexpr uint32_t kGold = 600002, kInApp = 14338;
constexpr uint32_t kOnce = 14594, kGold1 = 15106, kGold2 = 15362, kGold3 = 15618, kBundle = 15874;

// Ticks the purchase manager once a frame, as the running game's services ticker does.
class PurchaseTicker : public engine::Cloneable<PurchaseTicker> {
 public:
  // The manager is looked up again on each frame and may be absent, so the ticker holds no pointer
  // that could outlive the manager the fixture destroys.
  void Update() override {
    if (auto* manager = BFSingleton<BFIAPManager>::Instance()) manager->Tick();
  }
};

// Sets up the tables, the local store and the ticker in its constructor, before a test calls Login
// and EnterLobby. The offers are therefore in place before the lobby is built.
class ShopTabTest : public lobby_test::LobbySceneTest {
 protected:
  ShopTabTest() {
    // Only the shop's own texts are answered here. Every other id goes on to the lobby's lookup,
    // since this call takes the place of one lookup for the whole scene.
    BFUtil::SetTextLookup([](uint32_t id) -> std::string {
      switch (id) {
        case BFUIGoldShopItemObject::BuyTextId:
          return "Buy";
        case BFUIGoldShopItemList::MoreOffersTextId:
          return "More offers";
        case BFUIGoldShopItemList::FreeGoldTextId:
          return "Free gold";
        case BFUIGoldShopItemList::ReceiveTextId:
          return "Get";
        case BFUIFieldContents_PieceItem::CompleteTextId:
          return "Complete!";
        default:
          return lobby_test::EnglishText(id);
      }
    });
    // The gold item is expected in the item table already. If it is not there, the icon is left
    // unset and no item is created.
    GameConstants::GoldItemUID = kGold;
    if (auto gold = BFSingleton<BFItemCategory>::Instance()->GetItemByUID(kGold)) {
      gold->IconAtlas = "Atlas/UI/Common";
      gold->IconSprite = "icon_gold";
    }
    // These two constants point at the one-time offer by shop and by row, so they must name the
    // same shop and offer that the table below builds.
    GameConstants::OnceShopUID = kInApp;
    GameConstants::OnceShopItemUID = kOnce;
    auto drops = std::make_shared<BFRewardDropCategory>();
    auto shop = std::make_shared<BFShopData>();
    shop->UID = kInApp;
    shop->ShopType = BFShopType::InApp;
    // Five offers with five different gold amounts, so the change in the account's gold tells
    // which offer was bought. Only the first row can be bought once.
    const struct {
      uint32_t uid;
      int32_t gold;
      GoldShopItemKind kind;
      BFItemBuyType buy;
      bool recommended;
      const char* name;
    } rows[] = {{kOnce, 3000, GoldShopItemKind::Bundle, BFItemBuyType::Once, false, "Starter bundle"},
                {kGold1, 1000, GoldShopItemKind::Simple, BFItemBuyType::Continue, false, "Handful of gold"},
                {kGold2, 5000, GoldShopItemKind::Simple, BFItemBuyType::Continue, true, "Pouch of gold"},
                {kGold3, 12000, GoldShopItemKind::Simple, BFItemBuyType::Continue, false, "Chest of gold"},
                {kBundle, 8000, GoldShopItemKind::Bundle, BFItemBuyType::Continue, true, "Gold bundle"}};
    for (const auto& r : rows) {
      auto drop = std::make_shared<BFRewardDropAssign>();
      // The row below stores this same UID as its RewardID, which is the only link between an
      // offer and what it gives.
      drop->UID = r.uid + 100000;
      drop->DisplayName = r.name;
      drop->IconAtlas = "Atlas/UI/GoldShop";
      drop->IconSprite = r.kind == GoldShopItemKind::Bundle ? "bundle_box" : "gold_pack";
      auto group = std::make_shared<BFRewardDropAssignItemGroup>();
      auto line = std::make_shared<BFRewardDropAssignItem>();
      line->ItemRefUID = kGold;
      // Equal bounds and a rate of 1 leave nothing to chance in the roll, so the tests can compare
      // gold exactly.
      line->MinCount = line->MaxCount = r.gold;
      line->Rate = 1.0f;
      group->Datas.push_back(line);
      drop->Datas.push_back(group);
      drops->Datas.Add(drop->UID, drop);
      auto row = std::make_shared<BFShopItemData>();
      row->UID = r.uid;
      row->RewardID = drop->UID;
      row->InAppShopType = r.kind;
      row->ItemBuyType = r.buy;
      row->IsRecommand = r.recommended;
      shop->ShopItemDatas.push_back(row);
    }
    // SetInstance swaps in the whole table, so only the drops built here exist at this point. A
    // derived fixture adds its own through Instance() afterwards.
    BFSingleton<BFRewardDropCategory>::SetInstance(drops);
    auto shops = std::make_shared<BFShopCategory>();
    shops->Datas.Add(kInApp, shop);
    BFSingleton<BFShopCategory>::SetInstance(shops);

    BFStoreUtil::SetStoreKind(StoreKind::Editor);
    m_StoreService = std::make_shared<engine::LocalStore>();
    // One price for each of the five offers: product 01 costs $1.99 and product 05 costs $5.99. An
    // added offer needs a further price, so the bound here has to grow with the rows.
    for (int i = 1; i <= 5; ++i)
      m_StoreService->SetPrice("dummyProduct_0" + std::to_string(i), {"$" + std::to_string(i) + ".99", 1.0, "USD", ""});
    // The store, with its prices, and the sender are installed before the products are requested
    // two lines on. A request made earlier would run without them.
    BFOnlineServices::Current().Store = m_StoreService;
    BFPurchaseHelper::Manager().SetCashItemSender(BFPurchaseHelper::ServerSender());
    BFPurchaseHelper::RequestStoreProducts();
    engine::GameObject* ticker = engine::GameObject::Create("PurchaseTicker");
    ticker->AddComponent<PurchaseTicker>();
    // The ticker is created before the lobby is entered, so it has to outlive scene loads. Without
    // it nothing here would tick the purchase manager, and a purchase would not move on.
    engine::Object::DontDestroyOnLoad(ticker);
  }
  // The manager and the store service are shared by the whole process and would carry over into
  // the next test. The manager goes first, while the store is still installed.
  ~ShopTabTest() override {
    BFSingleton<BFIAPManager>::DestroyInstance();
    BFOnlineServices::Current().Store.reset();
  }

  // Call it only after EnterLobby: it reaches the view through the lobby's flow and tab switcher
  // and takes both as present.
  BFUIFieldContents_Shop* View() const {
    return Flow()->Switcher()->Find<BFFieldShopController>(FieldContentsType::Shop)->View();
  }
  // Gives the names of the active cells in grid order, so a comparison covers the order as well as
  // the choice of cells. A null list or a missing grid gives an empty result.
  static std::vector<std::string> Visible(const BFUIGoldShopItemList* list) {
    std::vector<std::string> names;
    const engine::Transform* grid = list ? list->GetTransform()->Find("ScrollView/Grid") : nullptr;
    for (std::size_t i = 0; grid && i < grid->GetGameObject()->ChildCount(); ++i)
      if (grid->GetGameObject()->ChildAt(i)->ActiveSelf()) names.push_back(grid->GetGameObject()->ChildAt(i)->Name());
    return names;
  }
  // Finds a cell by its exact name, so "004" looks up ScrollView/Grid/004/Buy. The result is null
  // when the cell or its button is missing, and the list itself must not be null.
  static const engine::GameObject* BuyOf(const BFUIGoldShopItemList* list, const char* cell) {
    const engine::Transform* t = list->GetTransform()->Find(std::string("ScrollView/Grid/") + cell + "/Buy");
    return t ? t->GetGameObject() : nullptr;
  }
  // Taps OK on the purchase result and waits until no popup is open. Two more frames then pass
  // before the caller reads the list.
  void CloseResult() {
    auto* result = BFPopupHelper::GetPopup<BFPopup_CashShopGetResult>(BFPopupType::CashShopGetResult);
    ASSERT_TRUE(result && result->IsShow());
    Tap(result->GetTransform()->Find("Window/OK")->GetGameObject());
    ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::GetOpenPopupCount() == 0; }));
    m_Engine->RunFrames(2);
  }

  std::shared_ptr<engine::LocalStore> m_StoreService;
};

TEST_F(ShopTabTest, TheTabOpensOnTheShortListAndTheMoreButtonShowsEveryOffer) {
  Login();
  EnterLobby();
  // An ASSERT that fails inside a helper ends only that helper, so the test has to stop itself
  // here before it touches a lobby that may not exist.
  ASSERT_FALSE(HasFatalFailure());
  Tap(TabButton(FieldContentsType::Shop));
  m_Engine->RunFrames(30);
  ASSERT_EQ(CurrentTab(), FieldContentsType::Shop);
  BFUIFieldContents_Shop* view = View();
  // Fatal on purpose: the view and both lists are dereferenced from here on.
  ASSERT_TRUE(view && view->SimpleList() && view->FullList());
  // The short list holds two packs, the free gold standing for the first.
  const std::vector<std::string> shortList{"002", "003", "004", "007"};
  EXPECT_EQ(Visible(view->SimpleList()), shortList);
  EXPECT_FALSE(view->m_ShopParent->ActiveSelf());
  EXPECT_TRUE(Shot("shop"));

  Tap(view->GetTransform()->Find("More")->GetGameObject());
  EXPECT_FALSE(view->m_ShopSimpleParent->ActiveSelf());
  // Six cells for the fixture's five offers, because the free gold takes a cell of its own.
  EXPECT_EQ(Visible(view->FullList()), (std::vector<std::string>{"002", "003", "004", "005", "006", "007"}));

  // Back on the tab after another, the short list shows again.
  Tap(TabButton(FieldContentsType::Home));
  m_Engine->RunFrames(30);
  Tap(TabButton(FieldContentsType::Shop));
  m_Engine->RunFrames(30);
  // The view pointer comes from the first visit, so this also relies on the tab keeping its view
  // object while another tab shows.
  EXPECT_TRUE(view->m_ShopSimpleParent->ActiveSelf());
  EXPECT_FALSE(view->m_ShopParent->ActiveSelf());
}

TEST_F(ShopTabTest, APurchaseFromTheTabIsSavedAndTheBoughtOneTimeOfferLeavesTheList) {
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  Tap(TabButton(FieldContentsType::Shop));
  m_Engine->RunFrames(30);
  BFUIFieldContents_Shop* view = View();
  ASSERT_TRUE(view);

  // This is a pack that can be bought again, so the list must look the same after the purchase as
  // before it.
  Tap(BuyOf(view->SimpleList(), "004"));
  m_Engine->RunFrames(3);
  // Of the five offers only the 1000 gold pack can end at 2000, which means the account started
  // with 1000.
  EXPECT_EQ(Account().UserData.Gold, 2000);
  CloseResult();
  EXPECT_EQ(Visible(view->SimpleList()), (std::vector<std::string>{"002", "003", "004", "007"}));

  // The one-time offer gives 3000, so the gold goes from 2000 to 5000. Its purchase also sets the
  // account's flag, and the cell leaves the list.
  Tap(BuyOf(view->SimpleList(), "002"));
  m_Engine->RunFrames(3);
  EXPECT_EQ(Account().UserData.Gold, 5000);
  EXPECT_EQ(Account().UserData.OnlyonePurchase01, 1);
  CloseResult();
  EXPECT_EQ(Visible(view->SimpleList()), (std::vector<std::string>{"003", "004", "007"}));
  // Reads the account back from the save, so the checks below would fail if the purchase had
  // changed only the copy in memory.
  const BFLocalData_Account saved = Reloaded();
  EXPECT_EQ(saved.UserData.Gold, 5000);
  EXPECT_EQ(saved.UserData.OnlyonePurchase01, 1);
}

// The lobby with one more shop, paid in gold, whose offer gives a piece of a set of two.
class ShopPieceTest : public ShopTabTest {
 protected:
  static constexpr uint32_t kPieceShop = 16004, kPieceOffer = 16401, kPiece = 50001, kPieceDrop = 7006;
  // The price is tied to the gold in the test below: 300 pays for one piece and leaves 100, which
  // is too little for a second.
  static constexpr int32_t kPrice = 200;

  // The base constructor has already installed the tables, so this one adds to them through
  // Instance(). Setting new ones would drop the five cash offers.
  ShopPieceTest() {
    auto piece = std::make_shared<BFItemData_Piece>();
    piece->UID = kPiece;
    piece->Name = "Star cookie piece";
    piece->Description = "Collect 2 to bake a star cookie";
    piece->IconAtlas = "Atlas/Lobby/Piece";
    piece->IconSprite = "piece_star_cookie";
    // The number of pieces in a whole set. It is the 2 in "1 / 2", and one held piece puts the
    // slider at 0.5.
    piece->StackCount = 2;
    BFSingleton<BFItemCategory>::Instance()->Datas.Add(kPiece, piece);
    auto drop = std::make_shared<BFRewardDropAssign>();
    drop->UID = kPieceDrop;
    auto group = std::make_shared<BFRewardDropAssignItemGroup>();
    auto line = std::make_shared<BFRewardDropAssignItem>();
    line->ItemRefUID = kPiece;
    line->MinCount = line->MaxCount = 1;
    line->Rate = 1.0f;
    group->Datas.push_back(line);
    drop->Datas.push_back(group);
    BFSingleton<BFRewardDropCategory>::Instance()->Datas.Add(kPieceDrop, drop);
    auto shop = std::make_shared<BFShopData>();
    shop->UID = kPieceShop;
    shop->ShopType = BFShopType::ConsumeItem;
    auto row = std::make_shared<BFShopItemData>();
    row->UID = kPieceOffer;
    row->RewardID = kPieceDrop;
    row->BuyPriceAmount = kPrice;
    shop->ShopItemDatas.push_back(row);
    BFSingleton<BFShopCategory>::Instance()->Datas.Add(kPieceShop, shop);
  }

  // Null unless the view shows exactly one piece row, so an extra or missing row fails the check
  // in OpenShop and the wrong one is never read.
  BFUIFieldContents_PieceItem* Row() const {
    return View() && View()->PieceRows().size() == 1 ? View()->PieceRows()[0].Get() : nullptr;
  }
  // Needs the row to exist, so call it only after OpenShop has passed.
  const engine::GameObject* Buy() const { return Row()->GetTransform()->Find("Buy")->GetGameObject(); }
  // An account without an entry for the piece counts as holding 0. Taking the account as an
  // argument lets the live and the reloaded one be compared the same way.
  static int32_t Held(const BFLocalData_Account& account) {
    for (const BFLocalPieceItemData& p : account.UserData.PieceItemList)
      if (p.ItemUID == kPiece) return p.Count;
    return 0;
  }
  // The row's button asks first: the offer's popup, whose Buy is tapped.
  void BuyThroughTheOffer() {
    Tap(Buy());
    ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::ConsumeItemShop); }, 60));
    auto* offer = BFPopupHelper::GetPopup<BFPopup_ConsumeItemShop>(BFPopupType::ConsumeItemShop);
    ASSERT_NE(offer, nullptr);
    // The offer is a cell of the shop's recycling grid; its price button buys it.
    UIReuseGrid* grid = offer->m_ItemListGrid.Get();
    engine::GameObject* buy = nullptr;
    // Inactive cells are skipped, and the search ends at the first active cell with a Buy child.
    // The shop has a single offer, so that cell is the right one.
    for (int i = 0; grid != nullptr && i < grid->GetCellCount() && buy == nullptr; ++i)
      if (engine::GameObject* cell = grid->GetCell(i); cell != nullptr && cell->ActiveSelf())
        if (const engine::Transform* t = cell->GetTransform()->Find("Buy")) buy = t->GetGameObject();
    ASSERT_NE(buy, nullptr);
    Tap(buy);
    m_Engine->RunFrames(5);
  }
  // Closing is not instant, so the wait lasts until no popup is open, for at most 120 frames. A
  // popup still open could take the next tap.
  void CloseEveryPopup() {
    BFPopupHelper::CloseAllPopups();
    ASSERT_TRUE(FramesUntil([] { return !BFPopupHelper::IsAnyPopupOpen(); }, 120));
  }
  void OpenShop() {
    Tap(TabButton(FieldContentsType::Shop));
    m_Engine->RunFrames(30);
    ASSERT_EQ(CurrentTab(), FieldContentsType::Shop);
    ASSERT_NE(Row(), nullptr);
  }
};

TEST_F(ShopPieceTest, APieceOfferShowsItsProgressAndBuysIntoTheSavedAccountUntilTheSetIsWhole) {
  // Set before Login, so that the player signs in with this amount.
  Account().UserData.Gold = 300;
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  OpenShop();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_PieceItem* row = Row();
  EXPECT_EQ(row->m_DescriptionLabel->Text(), "Collect 2 to bake a star cookie");
  EXPECT_EQ(row->m_SliderLabel->Text(), "0 / 2");
  EXPECT_FLOAT_EQ(row->m_Slider->Value(), 0.0f);
  EXPECT_FALSE(row->m_CompleteLabel->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Buy()->GetComponent<engine::Sprite>()->IsGrey());
  // The lists keep every cell below the row.
  EXPECT_EQ(Visible(View()->SimpleList()), (std::vector<std::string>{"002", "003", "004", "007"}));
  EXPECT_TRUE(Shot("shop_piece"));

  // Nothing is bought by the row's button alone.
  m_Answered.clear();
  Tap(Buy());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::ConsumeItemShop); }, 60));
  EXPECT_TRUE(m_Answered.empty());
  EXPECT_EQ(Account().UserData.Gold, 300);
  CloseEveryPopup();
  ASSERT_FALSE(HasFatalFailure());
  BuyThroughTheOffer();
  ASSERT_FALSE(HasFatalFailure());
  // 300 less the price of 200. The drop gives exactly one piece, so one is held.
  EXPECT_EQ(Account().UserData.Gold, 100);
  EXPECT_EQ(Held(Account()), 1);
  EXPECT_EQ(row->m_SliderLabel->Text(), "1 / 2");
  EXPECT_FLOAT_EQ(row->m_Slider->Value(), 0.5f);
  EXPECT_TRUE(Shot("shop_piece_one"));
  // Short of the price: grey, and the offer's Buy opens the gold shop and asks nothing of the
  // server.
  EXPECT_TRUE(Buy()->GetComponent<engine::Sprite>()->IsGrey());
  m_Answered.clear();
  BuyThroughTheOffer();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::GoldShop));
  EXPECT_TRUE(m_Answered.empty());
  EXPECT_EQ(Account().UserData.Gold, 100);
  CloseEveryPopup();
  ASSERT_FALSE(HasFatalFailure());

  // The next login carries the pieces held; the tab shows them when it opens again.
  Account().UserData.Gold += 200;
  Login();
  Tap(TabButton(FieldContentsType::Home));
  m_Engine->RunFrames(30);
  OpenShop();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(row->m_SliderLabel->Text(), "1 / 2");
  BuyThroughTheOffer();
  ASSERT_FALSE(HasFatalFailure());
  // The second piece fills the set of 2, so the complete text takes the place of the counter and
  // the button goes away.
  EXPECT_TRUE(row->m_CompleteLabel->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(row->m_SliderLabel->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Buy()->ActiveSelf()) << "a whole set is not sold again";

  const BFLocalData_Account saved = Reloaded();
  EXPECT_EQ(saved.UserData.Gold, 100);
  EXPECT_EQ(Held(saved), 2);
}

}  // namespace

// The shop on windows of three shapes, resized while it shows: its background fills a taller
// window and a wider one shows the letterbox bars (the lobby's own checks are in
// screen_fit_test.cpp).
TEST_F(ShopTabTest, TheShopFillsEveryWindowShape) {
  // The templates are registered only when the letterbox one cannot be loaded, which avoids a
  // second registration after another test has done it.
  if (!engine::Resources::Load(BFUILetterBox::TemplatePath)) BFBootSceneController::RegisterTemplates();
  if (BFUILetterBox* box = BFUILetterBox::Create())
    BFSingleton<BFUILetterBox>::CreateOnObject(box->GetGameObject(), "LetterBox");
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  Tap(TabButton(FieldContentsType::Shop));
  m_Engine->RunFrames(30);
  ASSERT_EQ(CurrentTab(), FieldContentsType::Shop);
  // Width over height is 0.56 for the first window, 0.46 for the taller second and 0.75 for the
  // wider third.
  for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1536, 2048}})
    EXPECT_TRUE(m_Screens->ShotAt(__FILE__, "fit_shop", w, h));
}
