// The real-money popups over the local store and the local server: the gold shop's list and a
// purchase by touch (granted once, saved, shown as the bought offer), the one-time offer and the
// star ticket closing once their purchase is done (the ticket listing its chests' rewards and
// opening its acknowledgement), and a refused purchase granting nothing.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/core/app_environment.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_data_manager.h"
#include "game/data/text_table.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/gold_shop_items.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/purchase_popups.h"
#include "game/screens/popups/star_chest_popups.h"
#include "game/toolkit/font_switcher.h"
#include "purchase_fixture.h"

namespace {

// Counts the purchase-done messages the bus delivers.
class PurchaseReceiver : public BFMessageReceiver {
 public:
  // Registration lasts exactly as long as the object. A test that captures locals by reference
  // must declare them before the receiver, so that it is destroyed first.
  explicit PurchaseReceiver(std::function<void(const PurchaseDoneMessage&)> seen) : m_Seen(std::move(seen)) {
    RegistReceiver(PurchaseDoneMessage::Id);
  }
  ~PurchaseReceiver() override { UnregistReceiver(PurchaseDoneMessage::Id); }
  void OnMessageProc(const BFUIMessagePtr& message) override {
    // A message of another type fails the cast and is ignored.
    if (auto* done = dynamic_cast<const PurchaseDoneMessage*>(message.get())) m_Seen(*done);
  }

 private:
  std::function<void(const PurchaseDoneMessage&)> m_Seen;
};

class PurchasePopups : public velmira_testing::PurchaseScene {
 public:
  PurchasePopups() {
    // Texts are keyed by the ids the popups themselves publish, so a test compares what is shown
    // with a plain string and needs no string table.
    m_Texts[BFUIGoldShopItemObject::BuyTextId] = "Buy";
    m_Texts[BFUIGoldShopItemList::MoreOffersTextId] = "More offers";
    m_Texts[BFUIGoldShopItemList::FreeGoldTextId] = "Free gold";
    m_Texts[BFUIGoldShopItemList::ReceiveTextId] = "Get";
    m_Texts[BFPopup_GoldShop::TitleTextId] = "Gold Shop";
    m_Texts[BFPopup_CashShopGetResult::TitleTextId] = "Thank you for your purchase!";
    m_Texts[BFPopup_AdsBuyInduce::TitleTextId] = "Special offer";
    m_Texts[BFPopup_BuyStarTicket::TitleTextId] = "Star Ticket";
    m_Texts[BFPopup_BuyStarTicket::ExplainTextId] = "Opens the ticket rewards of every star chest.";
    m_Texts[BFPopup_BuyStarTicketResult::TitleTextId] = "Star Ticket bought!";
    m_Texts[BFPopup_BuyStarTicketResult::ExplainTextId] = "The ticket rewards are open.";
    m_Texts[652037] = "OK";
  }

  BFPopup_GoldShop* OpenGoldShop() {
    BFPopup_GoldShop::Open([this] { ++m_Closed; });
    // The popup is looked up only after some frames have run. The lookup may give null, which is
    // why tests assert on the result.
    Seconds(0.3);
    return BFPopupHelper::GetPopup<BFPopup_GoldShop>(BFPopupType::GoldShop);
  }
  // Opens a popup through a bare request and counts how it ends: m_Confirmed for the first
  // callback, m_Closed for the second. The type argument and the enum value must name the same
  // popup.
  template <typename Popup>
  Popup* OpenPlain(BFPopupType type) {
    auto request = std::make_shared<BFPopupRequest>(type);
    // This popup takes its own request class. The swap has to come before SetCallbacks, or the
    // callbacks would stay on the discarded request.
    if (type == BFPopupType::AdsBuyInduce) request = std::make_shared<AdsBuyInducePopupRequest>();
    request->SetCallbacks([this](BFPopupRequest&) { ++m_Confirmed; }, [this](BFPopupRequest&) { ++m_Closed; });
    BFPopupHelper::RequestPopup(request);
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Popup>(type);
  }
  // Gives the names of the active cells in grid order, so a comparison checks both which offers
  // show and how they are sorted. A missing grid gives an empty list.
  static std::vector<std::string> Visible(const BFPopup_GoldShop* shop) {
    std::vector<std::string> names;
    engine::GameObject* grid = Find(shop->List(), "ScrollView/Grid");
    for (std::size_t i = 0; grid && i < grid->ChildCount(); ++i)
      if (grid->ChildAt(i)->ActiveSelf()) names.push_back(grid->ChildAt(i)->Name());
    return names;
  }
  static engine::GameObject* Cell(const BFPopup_GoldShop* shop, const char* name) {
    return Find(shop->List(), std::string("ScrollView/Grid/") + name);
  }
  // Gives 1 while the purchase result shows and 0 when it is hidden or was never created, so tests
  // can compare it without a null check.
  int OpenResults() {
    auto* result = BFPopupHelper::GetPopup<BFPopup_CashShopGetResult>(BFPopupType::CashShopGetResult);
    return result && result->IsShow() ? 1 : 0;
  }

  int m_Confirmed = 0;
  int m_Closed = 0;
};

// The list is opened three times: without a store, with one, and again after it was expanded. The
// star ticket is a row of the same shop but has no place in either list.
TEST_F(PurchasePopups, TheGoldShopShowsTheShortListWithStorePricesAndTheFullListOnMore) {
  // Before the store answers every cell reads "Buy" and the limits come from the table's flags.
  BFPopup_GoldShop* shop = OpenGoldShop();
  ASSERT_TRUE(shop && shop->IsShow());
  // 002 the one-time bundle, 003 free gold just before the first pack, 004..006 the packs (the
  // free gold stands for the first of the three shown), 007 the recommended bundle.
  const std::vector<std::string> shortList{"002", "003", "004", "005", "007"};
  EXPECT_EQ(Visible(shop), shortList);
  EXPECT_EQ(TextAt(Cell(shop, "004")->GetComponent<BFUIGoldShopItemObject>(), "Buy/Label"), "Buy");
  // The popup gets half a second to finish closing before it is asked for again.
  m_Manager->CloseAll();
  Seconds(0.5);

  OpenStore();
  shop = OpenGoldShop();
  ASSERT_TRUE(shop);
  EXPECT_EQ(Visible(shop), shortList);
  const auto* cell = Cell(shop, "005")->GetComponent<BFUIGoldShopItemObject>();
  // Cell 005 is the second gold pack, the fourth row of the shop, and so carries the fourth price
  // set in OpenStore.
  EXPECT_EQ(TextAt(cell, "Buy/Label"), "$3.99");
  EXPECT_EQ(TextAt(cell, "Name"), "Pouch of gold");
  // The label comes from the row's BonusGoldAmount of 20. The reward line below still shows the
  // drop's plain 5,000, without the bonus worked in.
  EXPECT_EQ(TextAt(cell, "Bonus/Label"), "+ 20%");
  EXPECT_EQ(TextAt(cell, "Rewards/Line0/Count"), "5,000") << "gold counts are grouped";
  EXPECT_TRUE(Active(cell, "Recommand"));
  const auto* bundle = Cell(shop, "002")->GetComponent<BFUIGoldShopItemObject>();
  EXPECT_TRUE(Active(bundle, "Once"));
  EXPECT_EQ(TextAt(bundle, "RewardsSmall/Line1/Count"), "3") << "a bundle with few groups uses the small list";
  EXPECT_TRUE(Active(shop->List(), "More"));
  EXPECT_TRUE(Shot(__FILE__, "gold_shop"));

  // Expanding adds only 006, the third pack, which is neither recommended nor among the first
  // three shown, and the button then has nothing left to offer.
  Tap(Find(shop->List(), "More"));
  EXPECT_EQ(Visible(shop), (std::vector<std::string>{"002", "003", "004", "005", "006", "007"}));
  EXPECT_FALSE(Active(shop->List(), "More"));

  // Each show opens on the short list again.
  m_Manager->CloseAll();
  Seconds(0.5);
  shop = OpenGoldShop();
  EXPECT_EQ(Visible(shop), shortList);
}

TEST_F(PurchasePopups, ATouchOnAnOfferBuysItOnceThroughTheStoreAndTheServerAndShowsWhatWasBought) {
  OpenStore();
  BFPopup_GoldShop* shop = OpenGoldShop();
  ASSERT_TRUE(shop);
  int done = 0;
  // Declared after the counter it writes to, so it unregisters before that counter goes away.
  PurchaseReceiver receiver([&](const PurchaseDoneMessage&) { ++done; });

  // A second touch while the store's answer is out reaches nothing (the purchase lock holds input).
  m_Store->SetPurchaseScript({engine::ReplyMode::Late, 0.5});
  engine::GameObject* buy = Cell(shop, "005")->GetTransform()->Find("Buy")->GetGameObject();
  Tap(buy);
  EXPECT_TRUE(BFInputLocker::Instance()->IsLocking());
  Tap(buy);
  // Long enough for the late answer, the server's grant and the opening of the result.
  Seconds(1.0);
  // 20,000 at the start plus the pack's 5,000. A purchase counted twice would give 30,000, and a
  // 20% bonus added on top would give 26,000.
  EXPECT_EQ(Account().UserData.Gold, 25000);
  EXPECT_EQ(OpenResults(), 1);
  EXPECT_TRUE(m_Store->OpenPurchases().empty()) << "confirmed with the store after the grant";
  EXPECT_EQ(m_Store->ConfirmedCount(), 1);
  // Reads the saved account rather than the one in memory, so a grant that was never written would
  // fail here.
  EXPECT_EQ(Saved().UserData.Gold, 25000);
  EXPECT_EQ(done, 0) << "the lobby hears of it once the result closes";

  auto* result = BFPopupHelper::GetPopup<BFPopup_CashShopGetResult>(BFPopupType::CashShopGetResult);
  ASSERT_TRUE(result->ShownView());
  // The result must carry the row's uid and not the cell's name: cell 005 is kGold2.
  EXPECT_EQ(result->ShownView()->ShopItemUID(), kGold2);
  EXPECT_EQ(TextAt(result->ShownView(), "Name"), "Pouch of gold");
  EXPECT_TRUE(Shot(__FILE__, "cash_shop_result"));
  // The wallet already holds 25,000 here while the bar still shows the old sum; the two meet only
  // after the result is closed.
  EXPECT_EQ(m_Bar->ShownGold(), 20000) << "the bought gold arrives by the coin flight";
  Tap(Find(result, "Window/OK"));
  // The highest value is sampled on every frame, because a bar that overshot and then corrected
  // itself would still look right at the end.
  int32_t most = 0;
  for (int i = 0; i < 150; ++i) {
    Frame();
    most = std::max(most, m_Bar->ShownGold());
  }
  EXPECT_EQ(most, 25000) << "counted once, never past the wallet";
  EXPECT_EQ(m_Bar->ShownGold(), 25000);
  EXPECT_FALSE(result->IsShow());
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(shop->IsShow()) << "the gold shop stays for the next purchase";

  // The grant is recorded under a transaction id in the account, so a second entry would betray a
  // second grant even if the gold happened to match.
  EXPECT_EQ(Account().OnlyClientData.GrantedTransactionIDList.size(), 1u) << "one grant, under its transaction";
}

TEST_F(PurchasePopups, ARefusedStorePurchaseShowsTheErrorAndGrantsNothing) {
  OpenStore();
  // The outcome is set before the tap, since the store has to know it when the purchase arrives.
  m_Store->SetOutcome(engine::LocalStore::Outcome::Refuse, "UserCancelled");
  BFPopup_GoldShop* shop = OpenGoldShop();
  Tap(Cell(shop, "004")->GetTransform()->Find("Buy")->GetGameObject());
  Seconds(0.3);
  // Still the starting sum, so nothing was granted on the way to the error.
  EXPECT_EQ(Account().UserData.Gold, 20000);
  EXPECT_EQ(OpenResults(), 0);
  auto* error = BFPopupHelper::GetPopup<BFPopup_Error>(BFPopupType::Error);
  ASSERT_TRUE(error && error->IsShow());
  // Cell 004 is the first pack, whose drop is named "Handful of gold". Only the name is searched
  // for, so the wording around it may change.
  EXPECT_NE(TextAt(error, "Context").find("Handful of gold"), std::string::npos) << "names the offer";
  // A lock left behind after a failure would block all further touches, including those on the
  // shop that is still open.
  EXPECT_FALSE(BFInputLocker::Instance()->IsLocking()) << "the purchase lock is released";
  EXPECT_TRUE(shop->IsShow());
}

// The popup is opened twice. The first round shows that a message alone does not confirm a hidden
// offer, the second runs a real purchase to its end.
TEST_F(PurchasePopups, TheOneTimeOfferClosesByConfirmOnceItsPurchaseIsDoneAndNotWhileHidden) {
  // A purchase message while the offer is hidden changes nothing.
  auto* offer = OpenPlain<BFPopup_AdsBuyInduce>(BFPopupType::AdsBuyInduce);
  ASSERT_TRUE(offer && offer->IsShow());
  EXPECT_EQ(TextAt(offer, "Window/Buy/Label"), "Buy") << "no store yet";
  m_Manager->CloseAll();
  Seconds(0.5);
  // Posted by hand with no purchase behind it. The two frames that follow let the pump deliver it.
  BFMessageHelper::Post(std::make_shared<PurchaseDoneMessage>());
  Frame(2);
  EXPECT_EQ(m_Confirmed, 0);

  OpenStore();
  offer = OpenPlain<BFPopup_AdsBuyInduce>(BFPopupType::AdsBuyInduce);
  EXPECT_EQ(TextAt(offer, "Window/Buy/Label"), "$4.99");
  EXPECT_EQ(TextAt(offer, "Window/Offer/Name"), "Starter bundle");
  EXPECT_TRUE(Shot(__FILE__, "ads_buy_induce"));
  Tap(Find(offer, "Window/Buy"));
  Seconds(0.3);
  // The account keeps a flag for the one-time purchase, apart from the goods it brought.
  EXPECT_EQ(Account().UserData.OnlyonePurchase01, 1);
  // 20,000 plus the bundle's 3,000; the hammers come from the second group of the same drop.
  EXPECT_EQ(Account().UserData.Gold, 23000);
  EXPECT_EQ(Owned(kHammer), 3);
  auto* result = BFPopupHelper::GetPopup<BFPopup_CashShopGetResult>(BFPopupType::CashShopGetResult);
  ASSERT_TRUE(result && result->IsShow());
  EXPECT_EQ(result->ShownView(), result->m_OnceItemObject.Get()) << "a one-time offer shows in the once view";
  // The offer waits behind the result. Closing the result is what announces the purchase, and only
  // then does the offer confirm and close.
  EXPECT_TRUE(offer->IsShow());
  Tap(Find(result, "Window/OK"));
  Seconds(0.5);
  EXPECT_FALSE(offer->IsShow());
  // Exactly one confirmation, so neither the earlier hand-posted message nor a repeated one was
  // counted.
  EXPECT_EQ(m_Confirmed, 1);
  const BFLocalData_Account saved = Saved();
  EXPECT_EQ(saved.UserData.OnlyonePurchase01, 1);
  // The three hammers of the bundle are saved in this field.
  EXPECT_EQ(saved.UserData.BoostCount01, 3);
}

// Two star chests whose ticket rewards are 500 gold, two hammers and an hour of hearts each; the
// ticket itself raises the heart maximum for a week.
class StarTicketPopup : public PurchasePopups {
 public:
  static constexpr uint32_t kChestTicketDrop = 9120, kHourOfHearts = 25601, kWeekOfMaxUp = 25602;
  StarTicketPopup() {
    // The first element fixes the pair type, which lets the second be written as bare braces.
    // Value01 holds a length in seconds: 3,600 for the hour and 604,800 for the week.
    for (auto [uid, seconds] : {std::pair{kHourOfHearts, 3600}, {kWeekOfMaxUp, 7 * 86400}}) {
      auto event = std::make_shared<BFItemData_Event>();
      event->UID = uid;
      event->Value01 = seconds;
      BFSingleton<BFItemCategory>::Instance()->Datas.Add(uid, event);
    }
    // Puts all its lines into one group, unlike the base scene's helper, which gives each line its
    // own.
    auto group = [](std::initializer_list<std::pair<uint32_t, int32_t>> lines) {
      auto g = std::make_shared<BFRewardDropAssignItemGroup>();
      for (auto [item, count] : lines) {
        auto line = std::make_shared<BFRewardDropAssignItem>();
        line->ItemRefUID = item;
        line->MinCount = line->MaxCount = count;
        line->Rate = 1.0f;
        g->Datas.push_back(line);
      }
      return g;
    };
    auto drop = std::make_shared<BFRewardDropAssign>();
    drop->UID = kChestTicketDrop;
    drop->Datas.push_back(group({{kGold, 500}, {kHammer, 2}, {kHourOfHearts, 1}}));
    BFSingleton<BFRewardDropCategory>::Instance()->Datas.Add(drop->UID, drop);
    // The ticket's drop is found by its id and extended in place. It has to be in the table
    // already, which the base constructor, run before this one, sees to.
    auto* offer =
        dynamic_cast<BFRewardDropAssign*>(BFSingleton<BFRewardDropCategory>::Instance()->Datas.Find(9102)->get());
    offer->Datas.push_back(group({{kWeekOfMaxUp, 1}}));
    auto chests = std::make_shared<BFChestCategory>();
    // Both chests point to the same drop, so the popup's totals must count it once per chest and
    // not once per drop.
    for (int i = 0; i < 2; ++i) {
      auto chest = std::make_shared<BFChestData>();
      chest->TicketRewardID = kChestTicketDrop;
      chests->NewStarChestList.push_back(chest);
    }
    BFSingleton<BFChestCategory>::SetInstance(chests);
    m_Texts[640258] = "h";
    m_Texts[640002] = "m";
    m_Texts[BFUIStarChestTicketRewardUI::MaxUpDaysTextId] = "{0} days";
  }
  // The chest table is shared state, so it is removed before the base scene is torn down and the
  // next test starts without it.
  ~StarTicketPopup() override { BFSingleton<BFChestCategory>::SetInstance(nullptr); }
};

TEST_F(StarTicketPopup, ListsTheChestsTicketRewardsAndOnceBoughtRunsTheCallerThenTheAcknowledgement) {
  OpenStore();
  int bought = 0;
  ASSERT_TRUE(BFPopup_BuyStarTicket::Open([&] {
    ++bought;
    EXPECT_EQ(Account().UserData.StarChestTicket, 1) << "the caller hears of the ticket once it is granted";
  }));
  Seconds(0.3);
  auto* ticket = BFPopupHelper::GetPopup<BFPopup_BuyStarTicket>(BFPopupType::BuyStarTicket);
  ASSERT_TRUE(ticket && ticket->IsShow());
  EXPECT_EQ(TextAt(ticket, "Window/Buy/Label"), "$2.99");
  // Two chests at 500 gold each; the same doubling turns two hammers into x4 below.
  EXPECT_EQ(TextAt(ticket, "Window/Rewards/Gold/Value"), "x1,000");
  EXPECT_EQ(TextAt(ticket, "Window/Rewards/Booster/Value"), "x4");
  EXPECT_EQ(TextAt(ticket, "Window/Rewards/Consume/Value"), "x0");
  EXPECT_EQ(TextAt(ticket, "Window/Rewards/HeartMaxUpCount/Value"), "5");
  // Two chests with 3,600 seconds each make 7,200 seconds, shown as hours.
  EXPECT_EQ(TextAt(ticket, "Window/Rewards/HeartTime/Value"), "2 h");
  // This one comes from the ticket's own drop and is counted once: 604,800 / 86,400 = 7, put into
  // the "{0} days" text.
  EXPECT_EQ(TextAt(ticket, "Window/Rewards/MaxUpTime/Value"), "7 days");
  EXPECT_TRUE(Shot(__FILE__, "buy_star_ticket"));

  // Closed unbought: no acknowledgement and nothing for the caller.
  Tap(Find(ticket, "Window/Close"));
  Seconds(0.5);
  auto* ack = BFPopupHelper::GetPopup<BFPopup_BuyStarTicketResult>(BFPopupType::BuyStarTicketResult);
  // The acknowledgement may never have been created, so null counts as not showing.
  EXPECT_FALSE(ack && ack->IsShow());
  EXPECT_EQ(bought, 0);

  BFPopup_BuyStarTicket::Open([&] { ++bought; });
  Seconds(0.3);
  // Taps through the pointer from the first opening, which relies on the second opening showing
  // the same popup object.
  Tap(Find(ticket, "Window/Buy"));
  Seconds(0.5);
  EXPECT_EQ(Account().UserData.StarChestTicket, 1);
  EXPECT_EQ(Saved().UserData.StarChestTicket, 1);
  // The ticket has an acknowledgement of its own, so the general result popup must stay away or
  // the player would be thanked twice.
  EXPECT_EQ(OpenResults(), 0) << "the star ticket needs no purchase result";
  EXPECT_FALSE(ticket->IsShow());
  EXPECT_EQ(bought, 1);
  ack = BFPopupHelper::GetPopup<BFPopup_BuyStarTicketResult>(BFPopupType::BuyStarTicketResult);
  ASSERT_TRUE(ack && ack->IsShow());
  EXPECT_TRUE(Shot(__FILE__, "buy_star_ticket_result"));
  Tap(Find(ack, "Window/OK"));
  Seconds(0.5);
  EXPECT_FALSE(ack->IsShow());
  // Closing the acknowledgement must not run the caller a second time.
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(Account().UserData.StarChestTicket, 1);
}

TEST_F(PurchasePopups, AResultForAnOfferMissingFromTheTablesShowsNoOffer) {
  auto request = std::make_shared<CashShopGetResultPopupRequest>();
  request->ProductUID = kInApp;
  // No row of the shop has this uid, although the shop itself exists, so the lookup fails at the
  // offer and not at the shop.
  request->ShopItemUID = 99999;
  BFPopupHelper::RequestPopup(request);
  Seconds(0.3);
  auto* result = BFPopupHelper::GetPopup<BFPopup_CashShopGetResult>(BFPopupType::CashShopGetResult);
  ASSERT_TRUE(result && result->IsShow());
  // The popup still opens, only without an offer view; code that reads ShownView has to allow for
  // null.
  EXPECT_EQ(result->ShownView(), nullptr);
}

}  // namespace

namespace {

// The game's own string table: every fixed text of these popups has its English and Korean row,
// and a language switch re-renders the open gold shop in Korean.
class PurchasePopupTexts : public velmira_testing::PurchaseScene {
 public:
  PurchasePopupTexts() {
    // The steps depend on each other: the root must exist before LoadTable asks for its string
    // table, and the table must be filled before the language is applied to the texts.
    BFAppEnvironment::SetLanguage(BFLanguageType::ENG);
    BFSingleton<BFTagDataManager>::Create();
    BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
    tables->Root = std::make_shared<BFTagRoot>();
    // The result is kept for the test to assert on, because a fatal assertion cannot be used in a
    // constructor.
    m_Loaded = LoadTable(BFLanguageType::ENG);
    BFFontSwitcher::ApplyCurrentLanguage();
  }
  ~PurchasePopupTexts() override {
    BFSingleton<BFTagDataManager>::SetInstance(nullptr);
    // The language is global, so the Korean set by a test must not leak into the next one.
    BFAppEnvironment::SetLanguage(BFLanguageType::ENG);
  }
  // The string file read for a language, as the table manager's reload does on a switch.
  static bool LoadTable(BFLanguageType language) {
    BFTagStringTable& table = *BFSingleton<BFTagDataManager>::Instance()->StringTable();
    table.Init(language, false, 0);
    std::ifstream file(std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot_S.txt",
                       std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration. A file that cannot be opened leaves the text empty.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return BFTagTextReader().LoadStringText(table, text);
  }
  bool m_Loaded = false;
};

TEST_F(PurchasePopupTexts, EveryFixedTextHasItsRowsAndTheOpenShopFollowsALanguageSwitch) {
  ASSERT_TRUE(m_Loaded);
  const BFTagStringTable& table = *BFSingleton<BFTagDataManager>::Instance()->StringTable();
  // Relies on the ids of these popups forming one unbroken run, with both ends included. The trace
  // names the id that has no row.
  for (uint32_t id = BFUIGoldShopItemObject::BuyTextId; id <= 1314532; ++id) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(table.ContainsId(id));
  }
  BFPopup_GoldShop::Open();
  Seconds(0.3);
  auto* shop = BFPopupHelper::GetPopup<BFPopup_GoldShop>(BFPopupType::GoldShop);
  ASSERT_TRUE(shop && shop->IsShow());
  EXPECT_EQ(TextAt(shop, "Window/Title"), "Gold Shop");
  EXPECT_EQ(TextAt(shop->List(), "More/Label"), "More offers");
  EXPECT_EQ(TextAt(shop->List(), "ScrollView/Grid/004/Buy/Label"), "Buy") << "no store price yet";
  // The Korean rows go in before the switch, since the switch makes the open popup read its texts
  // again.
  ASSERT_TRUE(LoadTable(BFLanguageType::KOR));
  BFFontSwitcher::ChangeLanguage(BFLanguageType::KOR);
  Frame(2);
  EXPECT_EQ(TextAt(shop, "Window/Title"), "골드 상점");
  EXPECT_EQ(TextAt(shop->List(), "More/Label"), "더 많은 상품");
  EXPECT_EQ(TextAt(shop->List(), "ScrollView/Grid/003/Name"), "무료 골드");
  // Still without a store price, so the button falls back to its text, now in Korean.
  EXPECT_EQ(TextAt(shop->List(), "ScrollView/Grid/004/Buy/Label"), "구매");
  EXPECT_TRUE(Shot(__FILE__, "gold_shop_kor"));
}

}  // namespace
