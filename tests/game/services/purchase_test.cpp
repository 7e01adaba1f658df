// Purchases against the scripted local store and a fake game server: what is granted, what is
// confirmed with the store, and what the caller hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/atomic_file.h"
#include "engine/core/data_folder.h"
#include "engine/core/singleton_registry.h"
#include "engine/online/analytics_service.h"
#include "engine/online/store_service.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/player/local_save_manager.h"
#include "game/services/analytics.h"
#include "game/services/economy_analytics.h"
#include "game/services/iap_manager.h"
#include "game/services/online_services.h"
#include "game/services/purchase_helper.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::LocalStore;
using engine::ReplyMode;

// Reads the bytes in binary mode, so two reads compare exactly. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Grants every request it accepts, once per transaction id (a replay answers AlreadyGranted, as
// the game server's ledger does); answers the scripted refusals first.
struct FakeServer {
  // Holds each request in the order asked, refused ones and replays included, so its size can
  // exceed Granted: one purchase sent twice leaves two requests and one grant.
  std::vector<BFCashItemRequest> Requests;
  // Used up from the front, one per request, whatever the transaction. A refused request never
  // reaches the ledger, so the same id can still be granted when it is sent again.
  std::vector<PurchaseFailReason> Refusals;
  std::vector<std::string> Ledger;
  int Granted = 0;

  // The returned function keeps a pointer to this server, so the server must outlive the manager
  // that holds it. The reply runs before the function returns, so whatever the manager does on an
  // answer happens inside the send.
  BFIAPManager::CashItemSender Sender() {
    return [this](const BFCashItemRequest& request, std::function<void(const BFCashItemResult&)> reply) {
      Requests.push_back(request);
      BFCashItemResult result;
      result.ShopUID = request.ShopUID;
      result.ShopItemUID = request.ShopItemUID;
      if (!Refusals.empty()) {
        result.Reason = Refusals.front();
        Refusals.erase(Refusals.begin());
      } else if (std::find(Ledger.begin(), Ledger.end(), request.TransactionId) != Ledger.end()) {
        result.IsSuccess = true;
        // A replay is still a success, so the manager can close the purchase, but Granted stays
        // put. The flag is what lets a caller tell it from a first grant.
        result.AlreadyGranted = true;
      } else {
        result.IsSuccess = true;
        Ledger.push_back(request.TransactionId);
        ++Granted;
      }
      reply(result);
    };
  }
};

// Builds two shops, with the stamina shop first, so code that took the first shop instead of
// looking for the InApp type would fail the tests. The InApp shop has five offers, four of them
// usable.
BFShopCatalog TestCatalog() {
  BFShop inApp;
  inApp.UID = 14338;
  inApp.ShopType = BFShopType::InApp;
  auto offer = [](uint32_t uid, GoldShopItemKind kind, BFItemBuyType buy, std::vector<std::string> keys) {
    BFShopOffer o;
    o.UID = uid;
    o.InAppShopType = kind;
    o.ItemBuyType = buy;
    // Gives an offer a reward id from the last two digits of its uid, e.g. 14594 gives 7094 and
    // 15106 gives 7006.
    o.RewardID = 7000 + uid % 100;
    // Position decides the store: the first key names the product on Android, the second on iOS.
    // An offer with one key therefore has no iOS product.
    o.ShopItemKeys = std::move(keys);
    return o;
  };
  inApp.Offers = {
      offer(14594, GoldShopItemKind::Bundle, BFItemBuyType::Once, {"a.once", "i.once"}),
      offer(14850, GoldShopItemKind::StarTicket, BFItemBuyType::Continue, {"a.ticket", "i.ticket"}),
      offer(15106, GoldShopItemKind::Simple, BFItemBuyType::Continue, {"a.gold"}),  // no iOS key
      offer(15362, GoldShopItemKind::PeriodEvent, BFItemBuyType::Continue, {"a.event", "i.event"}),
  };
  inApp.Offers.back().IsUseable = true;
  // Has keys for both stores, so the cleared flag alone must keep it out of the product lists.
  BFShopOffer unused = offer(15618, GoldShopItemKind::Simple, BFItemBuyType::Continue, {"a.off", "i.off"});
  unused.IsUseable = false;
  inApp.Offers.push_back(unused);
  BFShop hearts;
  hearts.UID = 1;
  hearts.ShopType = BFShopType::Stamina;
  // A usable offer with both keys, left out of the cash items purely because its shop is not of
  // the InApp type.
  hearts.Offers = {offer(100, GoldShopItemKind::Simple, BFItemBuyType::Continue, {"a.heart", "i.heart"})};
  return BFShopCatalog({hearts, inApp});
}

class PurchaseTest : public engine::testing::EngineTest {
 protected:
  PurchaseTest() {
    // The process id and the test name keep tests that run side by side out of each other's files.
    // The folder is cleared first in case an earlier process with the same id left one behind.
    m_Folder =
        std::filesystem::temp_directory_path() / ("velmira_purchase_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder);
    // Set before anything saves, so that the files the tests write land in the temporary folder.
    engine::DataFolder::SetSetting(m_Folder);
    BFStoreUtil::SetStoreKind(StoreKind::Editor);
    BFPurchaseHelper::Hooks hooks;
    hooks.Catalog = TestCatalog;
    hooks.ShowErrorPopup = [this](int32_t title, const std::string& body) {
      m_Popups.push_back(std::to_string(title) + ": " + body);
    };
    hooks.ShowErrorCodePopup = [this](const std::string& name, const std::string& reason) {
      m_Popups.push_back(name + " / " + reason);
    };
    hooks.PurchaseDone = [this](const BFCashItemResult& result) { m_Done.push_back(result.ShopItemUID); };
    // Reads the member at each call, so a test can flip m_OnceDone halfway and the next query sees
    // it.
    hooks.IsOnlyonePurchaseDone = [this] { return m_OnceDone; };
    BFPurchaseHelper::SetHooks(hooks);
    BFOnlineServices services;
    services.Analytics = m_Analytics;
    BFOnlineServices::Install(services);
    BFAnalytics::Init();
    // Comes last: Start puts the store into the services installed above and asks for products,
    // which needs the catalogue hook in place.
    Start();
  }
  ~PurchaseTest() override {
    // The manager goes first, while the hooks, the services, the folder and m_Server still exist.
    // Its sender points into m_Server, a member that is destroyed after this body ends.
    Quit();
    BFSingleton<BFLocalSaveManager>::DestroyInstance();
    BFSingleton<BFShopCategory>::DestroyInstance();
    BFAnalytics::Release();
    BFOnlineServices::Install({});
    BFPurchaseHelper::SetHooks({});
    BFStoreUtil::SetStoreKind(StoreKind::Editor);
    engine::DataFolder::SetSetting({});
    std::filesystem::remove_all(m_Folder);
  }

  // A start of the game: a store over the same bookkeeping, a new manager, the catalogue.
  void Start(bool firstFrame = true) {
    // A new object over the same file, so what an earlier start left open comes back from disk
    // alone. m_Server is not renewed: its ledger and its remaining refusals live on across starts,
    // as a remote server's would.
    m_Store = std::make_shared<LocalStore>(m_Folder / "store.json");
    // The editor store numbers products by their place among the usable InApp offers: 14594 is 01,
    // 14850 is 02, 15106 is 03 and 15362 is 04. Each gets a price here so that it can be sold.
    for (const char* id : {"dummyProduct_01", "dummyProduct_02", "dummyProduct_03", "dummyProduct_04"})
      m_Store->SetPrice(id, {"$0.99", 0.99, "USD", "Gold"});
    BFOnlineServices::Current().Store = m_Store;
    // Each start installs the fake server's sender again. A test that uses another sender has to
    // set it after Start, and before the first frame if an open purchase is due back.
    BFPurchaseHelper::Manager().SetCashItemSender(m_Server.Sender());
    BFPurchaseHelper::RequestStoreProducts();
    // Passing false leaves the new manager without a tick, so a test can still change its sender
    // or compensation hook before reopened purchases are handled.
    if (firstFrame) Frames(1);
  }
  void Quit() {
    // Destroys the manager before both references to the store are dropped. After that the store's
    // memory is gone and just its file tells the next Start what is open.
    BFSingleton<BFIAPManager>::DestroyInstance();
    BFOnlineServices::Current().Store.reset();
    m_Store.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Asks for the instance instead of calling Manager(), so running frames after Quit does not
      // bring a new manager to life.
      if (auto* manager = BFSingleton<BFIAPManager>::Instance()) manager->Tick();
      engine().Tick();
    }
  }
  BFIAPManager& Manager() { return BFPurchaseHelper::Manager(); }
  uint32_t GoldItem() const { return 15106; }

  // The on-device server grants the purchases into a saved account, from the gold row of the shop
  // table.
  std::shared_ptr<BFLocalSaveManager> UseLocalServer() {
    auto shops = std::make_shared<BFShopCategory>();
    auto inApp = std::make_shared<BFShopData>();
    inApp->UID = 14338;
    inApp->ShopType = BFShopType::InApp;
    auto row = std::make_shared<BFShopItemData>();
    row->UID = GoldItem();
    inApp->ShopItemDatas.push_back(row);
    shops->Datas.Add(inApp->UID, inApp);
    // The on-device server looks up what it grants in this table, so the table has to be in place
    // before a purchase is sent.
    BFSingleton<BFShopCategory>::SetInstance(shops);
    auto save = std::make_shared<BFLocalSaveManager>();
    save->Init();
    BFSingleton<BFLocalSaveManager>::SetInstance(save);
    // Holds for the current manager only. The next Start puts the fake server back, so a test that
    // restarts must set this sender once more.
    Manager().SetCashItemSender(BFPurchaseHelper::ServerSender());
    return save;
  }
  std::filesystem::path StoreFile() const { return m_Folder / "store.json"; }
  // Makes every write of the store's file fail, as a full disk does, until Unblock: the kernel
  // refuses the temporary file because a folder stands in its place. The account save still
  // writes.
  void BlockStoreWrites() { std::filesystem::create_directories(engine::AtomicFile::TempPath(StoreFile()) / "x"); }
  // Has to remove the whole tree, since the blocking folder is kept non-empty by the entry inside
  // it; a plain remove of the folder would fail.
  void UnblockStoreWrites() { std::filesystem::remove_all(engine::AtomicFile::TempPath(StoreFile())); }

  std::filesystem::path m_Folder;
  std::shared_ptr<LocalStore> m_Store;
  // Created with the member, before the constructor body runs, because that body installs it in
  // the services.
  std::shared_ptr<engine::RecordingAnalyticsSink> m_Analytics = std::make_shared<engine::RecordingAnalyticsSink>();
  FakeServer m_Server;
  std::vector<std::string> m_Popups;
  std::vector<uint32_t> m_Done;
  bool m_OnceDone = false;
};

TEST_F(PurchaseTest, PaidPurchaseIsGrantedOnceThenConfirmedAndLogged) {
  ASSERT_TRUE(BFPurchaseHelper::IsStoreReady());
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  // A tick sends at most one queued purchase, so three frames leave room for the delivery, the
  // grant and the close of a single one.
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 1);
  ASSERT_EQ(m_Server.Requests.size(), 1u);
  EXPECT_EQ(m_Server.Requests[0].ShopItemUID, GoldItem());
  EXPECT_EQ(m_Server.Requests[0].ShopUID, 14338u);
  EXPECT_FALSE(m_Server.Requests[0].Json.empty()) << "taken from the receipt's Payload";
  EXPECT_TRUE(m_Store->OpenPurchases().empty());
  EXPECT_EQ(m_Done, std::vector<uint32_t>{GoldItem()});
  EXPECT_TRUE(m_Popups.empty());
  EXPECT_EQ(m_Analytics->Count("chk_BuyPurchase"), 1);
}

TEST_F(PurchaseTest, StoreRefusalReachesThePopupWithTheOfferAndReason) {
  m_Store->SetOutcome(LocalStore::Outcome::Refuse, "UserCancelled");
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 0);
  ASSERT_EQ(m_Popups.size(), 1u);
  // The fixture's hook joins the popup's name and reason with a slash, so this checks that the
  // store's own reason text arrives unchanged.
  EXPECT_EQ(m_Popups[0], "Error / UserCancelled");
  EXPECT_EQ(m_Analytics->Count("dev_ByProductFailed"), 1);
}

TEST_F(PurchaseTest, ThreeServerRefusalsKeepThePaidPurchaseOpenUntilAMailMakesItGood) {
  // One refusal is used per start. The count goes 1 after the first, stays 1 after NetworkOffline,
  // then becomes 2 and 3 with the last two.
  m_Server.Refusals = {PurchaseFailReason::GameServerDataError, PurchaseFailReason::NetworkOffline,
                       PurchaseFailReason::GameServerDataError, PurchaseFailReason::GameServerDataError};
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  std::string transaction = m_Store->OpenPurchases().at(0).TransactionId;
  // The count must survive Quit, which destroys the manager, or the later starts could not add to
  // it.
  EXPECT_EQ(Manager().RetryCount(transaction), 1);
  // Each start delivers the open purchase again.
  for (int start = 0; start < 3; ++start) {
    Quit();
    Start();
    Frames(2);
  }
  EXPECT_EQ(m_Server.Requests.size(), 4u);
  EXPECT_EQ(Manager().RetryCount(transaction), 3) << "a network refusal does not count";
  ASSERT_EQ(m_Store->OpenPurchases().size(), 1u) << "no goods, so never closed";
  Frames(3);
  // Frames alone do not send a refused purchase again; it takes a new start. Without that, a
  // refusing server would be asked on every frame.
  EXPECT_EQ(m_Server.Requests.size(), 4u) << "set aside for the rest of the run";

  // With a compensation mail stored the next start closes it.
  Quit();
  // The earlier four refusals are used up, so this is the fifth request and its refusal raises the
  // count from 3 to 4, the number the hook is given.
  m_Server.Refusals = {PurchaseFailReason::GameServerDataError};
  // Skips the first frame because the hook belongs to the new manager and must be set before the
  // open purchase is sent and refused.
  Start(false);
  std::vector<std::string> mails;
  Manager().SetCompensationHook([&](const engine::StoreProduct& p, const std::string& reason, int32_t count) {
    mails.push_back(p.TransactionId + " " + reason + " " + std::to_string(count));
    // Returning true says the compensation is stored. That is what allows the purchase to be
    // closed without goods, and its retry count to be cleared.
    return true;
  });
  Frames(2);
  EXPECT_EQ(mails, std::vector<std::string>{transaction + " GameServerDataError 4"});
  EXPECT_TRUE(m_Store->OpenPurchases().empty());
  EXPECT_EQ(Manager().RetryCount(transaction), 0);
}

TEST_F(PurchaseTest, RefusalsOfOneTransactionDoNotCountAgainstAnother) {
  m_Server.Refusals = {PurchaseFailReason::GameServerDataError, PurchaseFailReason::GameServerDataError};
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  Quit();
  Start();
  Frames(2);
  std::string first = m_Store->OpenPurchases().at(0).TransactionId;
  EXPECT_EQ(Manager().RetryCount(first), 2);
  // The first purchase has already been refused in this run and is set aside, so the next refusal
  // in the script falls on this new one.
  BFPurchaseHelper::BuyInAppItem(14338, 14594);
  // Can be set after the tap because nothing goes to the server until a frame runs.
  m_Server.Refusals = {PurchaseFailReason::FailOperation};
  Frames(3);
  ASSERT_EQ(m_Store->OpenPurchases().size(), 2u);
  // The store lists open purchases in the order they were opened, so index 1 is the newer one.
  EXPECT_EQ(Manager().RetryCount(m_Store->OpenPurchases()[1].TransactionId), 1);
  EXPECT_EQ(Manager().RetryCount(first), 2);
}

TEST_F(PurchaseTest, DeferredPurchaseEndsTheTapAndIsGrantedWhenPaid) {
  m_Store->SetOutcome(LocalStore::Outcome::Defer);
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(2);
  // The one popup tells the buyer that the payment is pending; nothing is granted yet.
  EXPECT_EQ(m_Popups.size(), 1u);
  EXPECT_EQ(m_Server.Granted, 0);
  // The payment arrives with no new tap, so the grant that follows comes from the store's delivery
  // alone.
  m_Store->CompleteDeferred();
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 1);
  EXPECT_EQ(m_Done, std::vector<uint32_t>{GoldItem()});
  EXPECT_TRUE(m_Store->OpenPurchases().empty());
}

TEST_F(PurchaseTest, RefundBeforeTheGrantDropsTheQueuedPurchase) {
  m_Store->SetPurchaseScript({ReplyMode::Answer});
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  // Pumps the store directly, because a manager tick could also send the purchase and leave
  // nothing queued to drop.
  m_Store->Pump();  // delivered and queued, not yet sent
  ASSERT_EQ(Manager().QueuedCount(), 1u);
  m_Store->Refund(m_Store->OpenPurchases().at(0).TransactionId);
  // Enough frames to have sent the purchase if the refund had left it in the queue.
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 0);
  EXPECT_EQ(Manager().QueuedCount(), 0u);
  EXPECT_TRUE(m_Store->OpenPurchases().empty());
  EXPECT_EQ(m_Analytics->Count("dev_ByProductFailed"), 1);
}

TEST_F(PurchaseTest, UnknownProductStaysOpenAndIsReported) {
  m_Store->DeliverForeign("someone.elses.product");
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 0);
  ASSERT_EQ(m_Store->OpenPurchases().size(), 1u) << "paid for: never consumed without goods";
  ASSERT_NE(m_Analytics->Events().size(), 0u);
  EXPECT_EQ(m_Analytics->Events().back().Params.at("FailedText"), "NotExistProductItem");

  // An unknown uid is answered inside the call, through the failure callback, so the check below
  // needs no frame.
  BFPurchaseHelper::Manager().BuyProduct(999999, {}, [&](const std::string& r) { m_Popups.push_back(r); });
  EXPECT_EQ(m_Popups.back(), "NotExistProductItem");
}

TEST_F(PurchaseTest, QuitBetweenPaymentAndGrantGrantsOnceAtTheNextStart) {
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  m_Store->Pump();  // paid and delivered; the game quits before the server is asked
  ASSERT_EQ(m_Server.Granted, 0);
  Quit();
  Start();
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 1);
  EXPECT_TRUE(m_Store->OpenPurchases().empty());
  // Another start over the closed purchase shows that the close reached the file and not just the
  // store's memory.
  Quit();
  Start();
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 1);
}

TEST_F(PurchaseTest, QuitBetweenGrantAndConfirmationDoesNotGrantAgain) {
  // The store's bookkeeping as it stands while the server grants: the purchase still open.
  auto file = m_Folder / "store.json";
  std::string openWhileGranting;
  auto grant = m_Server.Sender();
  // The snapshot is taken before the grant is passed on, because the server replies inside that
  // call and the reply closes the purchase. The sender refers to locals of this test, so no
  // purchase may be sent through it once the test body has ended.
  Manager().SetCashItemSender(
      [&](const BFCashItemRequest& request, std::function<void(const BFCashItemResult&)> reply) {
        std::ifstream in(file);
        openWhileGranting.assign(std::istreambuf_iterator<char>(in), {});
        grant(request, std::move(reply));
      });
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  ASSERT_EQ(m_Server.Granted, 1);
  Quit();
  // The confirmation never reached the store: it delivers the purchase again.
  std::ofstream(file, std::ios::trunc) << openWhileGranting;
  // Start puts the plain sender back, so the replay goes straight to the same fake server, whose
  // ledger already holds the id.
  Start();
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 1);
  EXPECT_EQ(m_Server.Requests.size(), 2u) << "the server's ledger answers the replay";
  EXPECT_TRUE(m_Store->OpenPurchases().empty()) << "closed in the store";
  EXPECT_EQ(m_Done.size(), 1u) << "the replay shows nothing";
}

TEST_F(PurchaseTest, TwoPurchasesInOneFrameGoToTheServerOneAfterTheOther) {
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  BFPurchaseHelper::BuyInAppItem(14338, 14594);
  // One pump delivers both purchases, but each tick below sends just one, in the order they were
  // bought.
  m_Store->Pump();
  EXPECT_EQ(Manager().QueuedCount(), 2u);
  Manager().Tick();
  EXPECT_EQ(m_Server.Requests.size(), 1u);
  Manager().Tick();
  EXPECT_EQ(m_Server.Requests.size(), 2u);
  EXPECT_EQ(m_Server.Requests[0].ShopItemUID, GoldItem());
  EXPECT_EQ(m_Server.Requests[1].ShopItemUID, 14594u);
}

// The desktop's stand-in store has no console of prices: it sells each offer at the list price
// the shop table gives, and an offer without one stays unsold.
TEST_F(PurchaseTest, TheStandInStoreSellsAtTheTablesListPrice) {
  Quit();
  // No file and no SetPrice calls, so the prices can come from nowhere but the shop table.
  m_Store = std::make_shared<LocalStore>();
  BFOnlineServices::Current().Store = m_Store;
  auto shops = std::make_shared<BFShopCategory>();
  auto inApp = std::make_shared<BFShopData>();
  inApp->UID = 14338;
  inApp->ShopType = BFShopType::InApp;
  for (uint32_t uid : {14594u, GoldItem()}) {
    auto row = std::make_shared<BFShopItemData>();
    row->UID = uid;
    // The other row keeps an empty price list. Both offers are still in the catalogue, so the
    // missing price alone decides that 14594 is not sold.
    if (uid == GoldItem()) row->BuyPriceValueList = {"$1.99"};
    inApp->ShopItemDatas.push_back(row);
  }
  shops->Datas.Add(inApp->UID, inApp);
  // Must precede the product request, which is when the list prices are read.
  BFSingleton<BFShopCategory>::SetInstance(shops);
  BFPurchaseHelper::RequestStoreProducts();
  Frames(2);
  ASSERT_TRUE(BFPurchaseHelper::IsStoreReady());
  const BFPurchasableProduct* gold = Manager().GetByItemUID(GoldItem());
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->GetLocalizedPrice(), "$1.99");
  EXPECT_EQ(Manager().GetByItemUID(14594), nullptr) << "no list price, not sold";
}

TEST_F(PurchaseTest, StoreThatNeverStartsShowsTheNotReadyPopup) {
  Quit();
  m_Store = std::make_shared<LocalStore>();
  // The store never reports ready or failed, so the tap below has to answer with a popup by
  // itself, without waiting for a frame.
  m_Store->SetInitScript({ReplyMode::NeverAnswer});
  BFOnlineServices::Current().Store = m_Store;
  BFPurchaseHelper::RequestStoreProducts();
  Frames(3);
  EXPECT_FALSE(BFPurchaseHelper::IsStoreReady());
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  EXPECT_EQ(m_Popups, std::vector<std::string>{"510722: 511234"});
}

TEST_F(PurchaseTest, RestoreOnlyOnTheIosStore) {
  // Starts as true so that the false below proves the callback ran, and ran within the call.
  bool answered = true;
  Manager().RestoreTransactions([&](bool ok) { answered = ok; });
  EXPECT_FALSE(answered);
  m_OnceDone = true;
  std::vector<int32_t> toasts;
  // Changes a copy of the current hooks, since SetHooks replaces the whole set and a fresh one
  // would lose the fixture's catalogue and popups.
  auto hooks = BFPurchaseHelper::GetHooks();
  hooks.ShowToast = [&](int32_t id) { toasts.push_back(id); };
  BFPurchaseHelper::SetHooks(hooks);
  BFPurchaseHelper::RestorePurchases();
  EXPECT_EQ(toasts, std::vector<int32_t>{633090});
}

TEST(PurchaseCatalogueTest, ProductIdsByStoreKind) {
  BFShopCatalog catalog = TestCatalog();
  std::vector<uint32_t> uids = BFPurchaseHelper::CashShopItemList(catalog);
  EXPECT_EQ(uids, (std::vector<uint32_t>{14594, 14850, 15106, 15362})) << "usable InApp rows in table order";
  uids.insert(uids.begin() + 1, 424242);  // a row the table lacks leaves a gap in the dummy numbers

  auto ids = [&](StoreKind kind) {
    std::vector<std::string> out;
    for (const auto& e : BFPurchaseHelper::BuildStoreEntries(catalog, uids, kind))
      out.push_back(e.ProductId + (e.ProductType == engine::StoreProductType::NonConsumable ? "*" : ""));
    return out;
  };
  // Numbers follow the place in the uid list, not the count of entries made: the unknown uid at
  // place 2 yields no entry but uses up 02, so 14850 becomes 03.
  EXPECT_EQ(ids(StoreKind::Editor),
            (std::vector<std::string>{"dummyProduct_01", "dummyProduct_03", "dummyProduct_04", "dummyProduct_05"}));
  // The one-time row carries no star here: buying once makes a product non-consumable on iOS and
  // not on Android.
  EXPECT_EQ(ids(StoreKind::AndroidStore), (std::vector<std::string>{"a.once", "a.ticket", "a.gold", "a.event"}));
  // The iOS one-time row is non-consumable; a row without an iOS key is left out.
  EXPECT_EQ(ids(StoreKind::IosStore), (std::vector<std::string>{"i.once*", "i.ticket", "i.event"}));
}

// The catalogue made from the loaded table keeps what the purchases read from each row: an
// unusable row stays out of the store, the store keys name the products.
TEST(PurchaseCatalogueTest, TheTableRowsFieldsReachTheCatalogue) {
  BFShopCategory category;
  auto shop = std::make_shared<BFShopData>();
  shop->UID = 14338;
  shop->ShopType = BFShopType::InApp;
  for (uint32_t uid : {14594u, 15106u}) {
    auto row = std::make_shared<BFShopItemData>();
    row->UID = uid;
    row->ShopItemKeys = {"a." + std::to_string(uid), "i." + std::to_string(uid)};
    shop->ShopItemDatas.push_back(row);
  }
  shop->ShopItemDatas[0]->IsUseable = false;
  shop->ShopItemDatas[1]->IsRecommand = true;
  // The two amounts differ, so a mix-up of the fields while copying the row would show.
  shop->ShopItemDatas[1]->BonusGoldAmount = 20;
  shop->ShopItemDatas[1]->BuyPriceAmount = 7;
  category.Datas.Add(shop->UID, shop);
  BFShopCatalog catalog = BFShopCatalog::FromCategory(category);
  std::vector<uint32_t> uids = BFPurchaseHelper::CashShopItemList(catalog);
  EXPECT_EQ(uids, std::vector<uint32_t>{15106});
  auto entries = BFPurchaseHelper::BuildStoreEntries(catalog, uids, StoreKind::IosStore);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].ProductId, "i.15106");
  const BFShopOffer* offer = catalog.GetShopItemDataByItemUID(15106);
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsRecommand);
  EXPECT_EQ(offer->BonusGoldAmount, 20);
  EXPECT_EQ(offer->BuyPriceAmount, 7);
}

TEST_F(PurchaseTest, GoldShopOffersLeaveOutEventTicketAndBoughtOnceRows) {
  auto uidsOf = [] {
    std::vector<uint32_t> out;
    for (const auto& info : BFPurchaseHelper::BuildGoldShopItemInfos()) out.push_back(info.ShopItemUID);
    return out;
  };
  // Of the four usable offers, 14850 drops out as a star ticket and 15362 as a period event. Once
  // the one-time purchase is done, 14594 goes as well.
  EXPECT_EQ(uidsOf(), (std::vector<uint32_t>{14594, 15106}));
  m_OnceDone = true;
  EXPECT_EQ(uidsOf(), (std::vector<uint32_t>{15106}));
  auto infos = BFPurchaseHelper::BuildGoldShopItemInfos();
  EXPECT_EQ(infos[0].PriceText, "$0.99");
}

TEST_F(PurchaseTest, StarTicketPurchaseSkipsTheResultPopupButStillFinishes) {
  int resultPopups = 0;
  auto hooks = BFPurchaseHelper::GetHooks();
  hooks.ShowCashShopResult = [&](const BFCashItemResult&, std::function<void()> done) {
    ++resultPopups;
    // Finishes at once, like a popup closed immediately. The gold purchase must still reach
    // PurchaseDone by this route, while the ticket gets there without the popup.
    done();
  };
  BFPurchaseHelper::SetHooks(hooks);
  BFCashItemResult ticket;
  ticket.IsSuccess = true;
  ticket.ShopItemUID = GameConstants::StarTicketShopItemUID;
  BFPurchaseHelper::OnInAppPurchaseSuccess(ticket);
  // A copy of the ticket's result with another uid, so the uid is the sole reason one shows the
  // popup and the other does not.
  BFCashItemResult gold = ticket;
  gold.ShopItemUID = GoldItem();
  BFPurchaseHelper::OnInAppPurchaseSuccess(gold);
  EXPECT_EQ(resultPopups, 1);
  EXPECT_EQ(m_Done, (std::vector<uint32_t>{GameConstants::StarTicketShopItemUID, GoldItem()}));
}

}  // namespace

// The game's own wiring: the store's purchase goes to the on-device server, which grants it into
// the saved account and keeps its transaction id there. A quit between that grant and the store's
// confirmation brings the purchase back, and the account's ledger alone keeps it from a second
// grant.
TEST_F(PurchaseTest, PurchaseThroughTheLocalServerIsGrantedOnceIntoTheAccount) {
  auto save = UseLocalServer();
  auto purchases = [&] { return save->Account().UserData.TotalPurchaseCount; };
  // The checks compare against this start value, so they hold whatever count a new account begins
  // with.
  const int32_t before = purchases();

  auto file = StoreFile();
  std::string openWhileGranting;
  auto server = BFPurchaseHelper::ServerSender();
  Manager().SetCashItemSender(
      [&](const BFCashItemRequest& request, std::function<void(const BFCashItemResult&)> reply) {
        std::ifstream in(file);
        openWhileGranting.assign(std::istreambuf_iterator<char>(in), {});
        server(request, std::move(reply));
      });
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  EXPECT_EQ(purchases(), before + 1);
  ASSERT_EQ(save->Account().OnlyClientData.GrantedTransactionIDList.size(), 1u);
  EXPECT_TRUE(m_Store->OpenPurchases().empty());
  EXPECT_EQ(m_Done, std::vector<uint32_t>{GoldItem()});

  Quit();
  std::ofstream(file, std::ios::trunc) << openWhileGranting;
  Start(false);
  // Start has installed the fake server, whose ledger is empty in this test and which would grant
  // the replay afresh. The real sender must be back before the first frame, so that the account's
  // ledger is what answers.
  Manager().SetCashItemSender(BFPurchaseHelper::ServerSender());
  Frames(3);
  EXPECT_EQ(purchases(), before + 1);
  EXPECT_EQ(save->Account().OnlyClientData.GrantedTransactionIDList.size(), 1u);
  EXPECT_TRUE(m_Store->OpenPurchases().empty()) << "closed in the store";
  EXPECT_EQ(m_Done.size(), 1u);

  // Without a loaded account the purchase waits instead of counting as a refusal.
  BFSingleton<BFLocalSaveManager>::DestroyInstance();
  // The local server finds no account to grant into. The purchase stays open and its retry count
  // stays 0, as with a network refusal.
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  EXPECT_EQ(m_Store->OpenPurchases().size(), 1u);
  EXPECT_EQ(Manager().RetryCount(m_Store->OpenPurchases().front().TransactionId), 0);
}

// The account granted the store's ids 1 to 3 (as the store numbered them before its ids had a
// series) and the store's file is then lost: the next purchase is a new one, granted with its
// goods, never answered as a replay of an old grant.
TEST_F(PurchaseTest, ALostStoreFileNeverTurnsANewPurchaseIntoAnOldGrant) {
  auto save = UseLocalServer();
  using Path = const std::filesystem::path&;
  // Makes a function that overwrites the file with the given text. The text is captured by copy
  // because the parameter is gone when the function runs.
  auto write = [](std::string text) { return [=](Path file) { std::ofstream(file, std::ios::trunc) << text; }; };
  const std::pair<const char*, std::function<void(Path)>> losses[] = {
      {"deleted", [](Path file) { std::filesystem::remove(file); }},
      {"emptied", write("")},
      {"damaged", write("{\"open\":[{")},
      {"from before ids had a series", write(R"({"next":1,"open":[]})")},
  };
  const std::vector<std::string> granted = {"LOCAL.1", "LOCAL.2", "LOCAL.3"};
  for (const auto& [name, lose] : losses) {
    SCOPED_TRACE(name);
    // Stays valid through all the passes: Quit destroys the purchase manager and the store, not
    // the save manager.
    BFLocalOnlyClientData& ledger = save->Account().OnlyClientData;
    // Each pass begins from the same three ids and a count of 3, so what one kind of loss leaves
    // behind cannot affect the next.
    ledger.GrantedTransactionIDList = granted;
    save->Account().UserData.TotalPurchaseCount = 3;
    // The fields were written directly, so the account is marked dirty for Flush to have something
    // to write.
    save->MarkDirty();
    ASSERT_TRUE(save->Flush());
    Quit();
    // Happens after Quit, when no live store can write the file again and undo the loss.
    lose(StoreFile());
    Start(false);
    Manager().SetCashItemSender(BFPurchaseHelper::ServerSender());
    Frames(1);
    // m_Done grows across the passes, so each one measures from its own start.
    const size_t done = m_Done.size();
    BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
    Frames(3);
    EXPECT_EQ(m_Done.size(), done + 1) << "granted, not answered as already granted";
    EXPECT_EQ(save->Account().UserData.TotalPurchaseCount, 4);
    ASSERT_EQ(ledger.GrantedTransactionIDList.size(), 4u);
    // Had the store issued LOCAL.1 again, the account would have taken it for a replay: the count
    // would stay 3 and the buyer would have paid for nothing.
    EXPECT_EQ(std::count(granted.begin(), granted.end(), ledger.GrantedTransactionIDList.back()), 0);
    EXPECT_TRUE(m_Store->OpenPurchases().empty());
    EXPECT_TRUE(m_Popups.empty());
  }
}

TEST_F(PurchaseTest, APaymentTheStoreCannotRecordIsRefusedAndTheBuyerTold) {
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  ASSERT_EQ(m_Server.Granted, 1);
  // Taken once the first purchase is closed, to show that a failed write leaves the old file as it
  // was, byte for byte.
  const std::string before = ReadFile(StoreFile());

  BlockStoreWrites();
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 1) << "nothing paid, nothing to grant";
  EXPECT_EQ(m_Popups, std::vector<std::string>{"Error / PurchaseNotRecorded"});
  EXPECT_TRUE(m_Store->OpenPurchases().empty());
  EXPECT_EQ(ReadFile(StoreFile()), before);

  UnblockStoreWrites();
  // The same store, without a restart, takes the next purchase: the failed write leaves it usable.
  // The popup count below stays at 1.
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 2);
  EXPECT_EQ(m_Done.size(), 2u);
  EXPECT_EQ(m_Popups.size(), 1u);
}

// The grant went through and the store could not record the purchase closed: the goods are given
// once, and the purchase, open in the file, is closed at the next start without a second grant.
TEST_F(PurchaseTest, ACloseTheStoreCannotRecordGrantsOnceAndClosesAtTheNextStart) {
  auto grant = m_Server.Sender();
  Manager().SetCashItemSender(
      [&](const BFCashItemRequest& request, std::function<void(const BFCashItemResult&)> reply) {
        // Blocks from the moment the server is asked. The payment is already recorded by then, so
        // it is the close that fails to be written.
        BlockStoreWrites();
        grant(request, std::move(reply));
      });
  BFPurchaseHelper::BuyInAppItem(14338, GoldItem());
  Frames(3);
  EXPECT_EQ(m_Server.Granted, 1);
  EXPECT_EQ(m_Done, std::vector<uint32_t>{GoldItem()});
  // In memory the purchase is closed while the file still shows it open, and the store knows the
  // two differ.
  EXPECT_TRUE(m_Store->HasUnsavedChanges());
  EXPECT_TRUE(m_Popups.empty()) << "the player has the goods";

  // Quits before the writes are unblocked, so the old store gets no chance to save the close and
  // the next start finds the purchase open.
  Quit();
  UnblockStoreWrites();
  // This also replaces the blocking sender with the plain one; otherwise the close would fail
  // again on the replay.
  Start();
  Frames(3);
  EXPECT_EQ(m_Server.Requests.size(), 2u) << "it came again";
  EXPECT_EQ(m_Server.Granted, 1) << "and the server's ledger answered it";
  EXPECT_TRUE(m_Store->OpenPurchases().empty());
  EXPECT_EQ(m_Done.size(), 1u);
}
