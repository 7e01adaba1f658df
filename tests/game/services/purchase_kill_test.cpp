// A process buying in-app items is killed at every step of the files a purchase writes: the store
// recording the payment, the server's grant saved into the account, the store recording the
// purchase closed, and the same again when a start brings an open purchase back. After each kill
// nothing paid for is lost and nothing is granted twice: each purchase the store delivered is
// granted or still open, and the next start grants what is open, once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/atomic_file.h"
#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "engine/online/store_service.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/player/local_save_manager.h"
#include "game/services/iap_manager.h"
#include "game/services/online_services.h"
#include "game/services/purchase_helper.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kShopUid = 14338;
constexpr uint32_t kItemUid = 15106;
constexpr const char* kProduct = "dummyProduct_01";  // the first in-app row, as the editor store names it

// Each line the child writes to the pipe tells the parent where it is.
void Report(int pipe, const std::string& line) {
  std::string text = line + "\n";
  if (::write(pipe, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(4);
}

// Passes every call through to the store and tells the parent what it does: a purchase it
// delivers has been paid for, and a close it confirms.
class ReportingStore : public engine::StoreService, engine::StoreListener {
 public:
  ReportingStore(std::shared_ptr<engine::LocalStore> store, int pipe) : m_Store(std::move(store)), m_Pipe(pipe) {}

  void Initialize(std::vector<engine::StoreProductConfig> products, engine::StoreListener* listener) override {
    m_Listener = listener;
    m_Store->Initialize(std::move(products), this);
  }
  const std::vector<engine::StoreProduct>& Products() const override { return m_Store->Products(); }
  void InitiatePurchase(const std::string& productId) override {
    Report(m_Pipe, "buy");
    m_Store->InitiatePurchase(productId);
  }
  bool ConfirmPendingPurchase(const engine::StoreProduct& purchase) override {
    Report(m_Pipe, "confirm " + purchase.TransactionId);
    bool recorded = m_Store->ConfirmPendingPurchase(purchase);
    Report(m_Pipe, "confirmed " + purchase.TransactionId);
    return recorded;
  }
  void RestoreTransactions(std::function<void(bool)> done) override { m_Store->RestoreTransactions(std::move(done)); }
  bool SupportsRestore() const override { return m_Store->SupportsRestore(); }
  void Pump() override { m_Store->Pump(); }

 private:
  void OnInitialized() override { m_Listener->OnInitialized(); }
  void OnInitializeFailed(const std::string& reason) override { m_Listener->OnInitializeFailed(reason); }
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& purchase) override {
    Report(m_Pipe, "paid " + purchase.TransactionId);
    return m_Listener->ProcessPurchase(purchase);
  }
  void OnPurchaseFailed(const engine::StoreProduct& product, const std::string& reason) override {
    m_Listener->OnPurchaseFailed(product, reason);
  }
  void OnPurchaseDeferred(const engine::StoreProduct& product) override { m_Listener->OnPurchaseDeferred(product); }
  void OnPurchaseRefunded(const engine::StoreProduct& purchase) override { m_Listener->OnPurchaseRefunded(purchase); }

  std::shared_ptr<engine::LocalStore> m_Store;
  engine::StoreListener* m_Listener = nullptr;
  int m_Pipe;
};

// One start of the game in the child: the store over its file, a new purchase manager whose
// purchases go to the on-device server (or wait, while `online` is false), and the frames until
// the open purchases the store brings back are through.
class Session {
 public:
  Session(const fs::path& storeFile, int pipe, const bool& online) {
    auto store = std::make_shared<engine::LocalStore>(storeFile);
    store->SetPrice(kProduct, {"$0.99", 0.99, "USD", "Gold"});
    BFOnlineServices::Current().Store = std::make_shared<ReportingStore>(store, pipe);
    BFIAPManager::CashItemSender server = BFPurchaseHelper::ServerSender();
    BFPurchaseHelper::Manager().SetCashItemSender(
        [server, pipe, &online](const BFCashItemRequest& request, std::function<void(const BFCashItemResult&)> reply) {
          if (!online) {
            BFCashItemResult offline;
            offline.Reason = PurchaseFailReason::NetworkOffline;
            reply(offline);
            return;
          }
          Report(pipe, "grant " + request.TransactionId);
          server(request, [reply = std::move(reply), pipe, id = request.TransactionId](const BFCashItemResult& r) {
            Report(pipe, (r.IsSuccess ? "granted " : "refused ") + id);
            reply(r);
          });
        });
    BFPurchaseHelper::RequestStoreProducts();
    Frames();
  }
  ~Session() {
    BFSingleton<BFIAPManager>::DestroyInstance();
    BFOnlineServices::Current().Store.reset();
  }
  void Buy() {
    BFPurchaseHelper::BuyInAppItem(kShopUid, kItemUid);
    Frames();
  }

 private:
  static void Frames() {
    for (int i = 0; i < 4; ++i) BFPurchaseHelper::Manager().Tick();
  }
};

// The child: a start (which grants what an earlier run left open), a purchase, a purchase while
// the server cannot be reached (it stays open), then a second start that grants it, and one more
// purchase. With `killAt` it kills itself just before that step of the atomic file writes.
[[noreturn]] void Play(const fs::path& storeFile, int pipe, long killAt, bool buy) {
  long steps = 0;
  engine::AtomicFile::SetFaultHookForTests([&](std::string_view step) {
    if (++steps == killAt) {
      Report(pipe, "kill " + std::string(step));
      ::kill(::getpid(), SIGKILL);
    }
    return 0;
  });
  auto save = std::make_shared<BFLocalSaveManager>();
  save->Init();
  save->LoadAccount();
  BFSingleton<BFLocalSaveManager>::SetInstance(save);
  bool online = true;
  {
    Session start(storeFile, pipe, online);
    if (buy) {
      start.Buy();
      online = false;
      start.Buy();
      online = true;
    }
  }
  if (buy) {
    Session again(storeFile, pipe, online);
    again.Buy();
  }
  _exit(0);
}

struct ChildRun {
  bool Killed = false;
  int ExitCode = -1;
  std::vector<std::string> Lines;
};

ChildRun RunChild(const fs::path& storeFile, long killAt, bool buy) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return {};
  }
  if (child == 0) {
    ::close(fds[0]);
    try {
      Play(storeFile, fds[1], killAt, buy);
    } catch (...) {
    }
    _exit(5);  // never back into the test runner
  }
  ::close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  ChildRun run;
  run.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) run.Lines.push_back(line);
  return run;
}

// Where a kill landed, from the last thing the child said before it.
std::string Phase(const std::vector<std::string>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->starts_with("kill ")) continue;
    if (*it == "buy") return "recording the payment";
    if (it->starts_with("grant ")) return "granting";
    if (it->starts_with("confirm ")) return "recording the close";
    return "between";
  }
  return "starting";
}

class PurchaseKillTest : public ::testing::Test {
 protected:
  PurchaseKillTest() {
    std::string pattern = (fs::temp_directory_path() / "velmira-purchase-kill-XXXXXX").string();
    m_Root = ::mkdtemp(pattern.data());
    engine::DataFolder::SetSetting(m_Root);
    engine::Prefs::ResetCurrent();
    BFStoreUtil::SetStoreKind(StoreKind::Editor);
    auto shops = std::make_shared<BFShopCategory>();
    auto inApp = std::make_shared<BFShopData>();
    inApp->UID = kShopUid;
    inApp->ShopType = BFShopType::InApp;
    auto row = std::make_shared<BFShopItemData>();
    row->UID = kItemUid;
    inApp->ShopItemDatas.push_back(row);
    shops->Datas.Add(inApp->UID, inApp);
    BFSingleton<BFShopCategory>::SetInstance(shops);
    BFPurchaseHelper::Hooks hooks;
    hooks.Catalog = [] { return BFShopCatalog::FromCategory(*BFSingleton<BFShopCategory>::Instance()); };
    BFPurchaseHelper::SetHooks(hooks);
  }
  ~PurchaseKillTest() override {
    BFPurchaseHelper::SetHooks({});
    BFSingleton<BFShopCategory>::DestroyInstance();
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    std::error_code ec;
    fs::remove_all(m_Root, ec);
  }

  fs::path StoreFile() const { return m_Root / "store_open_purchases.json"; }

  // What the disk holds now, as the next start reads it.
  struct Books {
    std::vector<std::string> Granted;
    int32_t Purchases = 0;
    std::set<std::string> Open;
  };
  Books Read() {
    engine::Prefs::ResetCurrent();
    BFLocalSaveManager save;
    save.LoadAccount();
    EXPECT_FALSE(save.IsHackingLocalData());
    EXPECT_TRUE(save.KeptAsidePath().empty());
    Books books;
    books.Granted = save.Account().OnlyClientData.GrantedTransactionIDList;
    books.Purchases = save.Account().UserData.TotalPurchaseCount;
    engine::LocalStore store(StoreFile());
    for (const auto& purchase : store.OpenPurchases()) books.Open.insert(purchase.TransactionId);
    return books;
  }

  // Nothing granted twice, nothing granted unpaid, nothing paid lost.
  void ExpectSound(const Books& books, const std::string& when) {
    std::set<std::string> granted(books.Granted.begin(), books.Granted.end());
    EXPECT_EQ(granted.size(), books.Granted.size()) << when << ": a transaction granted twice";
    EXPECT_EQ(books.Purchases, static_cast<int32_t>(books.Granted.size())) << when << ": goods without a ledger entry";
    for (const auto& id : granted) EXPECT_TRUE(m_Paid.contains(id)) << when << ": granted unpaid " << id;
    for (const auto& id : m_Paid)
      EXPECT_TRUE(granted.contains(id) || books.Open.contains(id)) << when << ": paid and lost " << id;
  }

  fs::path m_Root;
  std::set<std::string> m_Paid;  // every purchase the store delivered or holds open
};

TEST_F(PurchaseKillTest, KilledAtEveryStepOfAPurchaseLosesNoPaidPurchaseAndGrantsNoneTwice) {
  std::map<std::string, int> killsByPhase;
  long killAt = 1;
  for (; killAt < 1000; ++killAt) {
    const std::string when = "kill at step " + std::to_string(killAt);
    ChildRun run = RunChild(StoreFile(), killAt, true);
    for (size_t i = 0; i < run.Lines.size(); ++i) {
      if (!run.Lines[i].starts_with("paid ")) continue;
      const std::string id = run.Lines[i].substr(5);
      // Right after a tap it is a new purchase (later ones bring an open purchase back).
      if (i > 0 && run.Lines[i - 1] == "buy") {
        EXPECT_FALSE(m_Paid.contains(id)) << when << ": id issued twice " << id;
      }
      m_Paid.insert(id);
    }
    if (!run.Killed) {
      ASSERT_EQ(run.ExitCode, 0) << when;
      break;  // past the last step: the whole run went through
    }
    ASSERT_FALSE(run.Lines.empty()) << when;
    ASSERT_TRUE(run.Lines.back().starts_with("kill ")) << when << ": died without being killed";
    ++killsByPhase[Phase(run.Lines)];

    Books killed = Read();
    m_Paid.insert(killed.Open.begin(), killed.Open.end());
    ExpectSound(killed, when);

    // The next start grants what is open, and closes it.
    ChildRun next = RunChild(StoreFile(), 0, false);
    ASSERT_EQ(next.ExitCode, 0) << when << ": the start after it";
    Books restarted = Read();
    ExpectSound(restarted, when + ", then a start");
    EXPECT_TRUE(restarted.Open.empty()) << when << ", then a start";
    EXPECT_EQ(restarted.Granted.size(), m_Paid.size()) << when << ", then a start";
    if (HasFailure()) break;
  }
  ASSERT_LT(killAt, 1000) << "the run never got through";
  // Each phase holds whole file writes, each of several steps.
  for (const char* phase : {"recording the payment", "granting", "recording the close"})
    EXPECT_GE(killsByPhase[phase], 6) << phase;
  RecordProperty("KillPoints", static_cast<int>(killAt - 1));
}

}  // namespace
