// The local stand-ins of the online services: replies reach the game only through Pump, on the
// main thread, in the way each test scripts them.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/online/analytics_service.h"
#include "engine/online/service_reply.h"
#include "engine/online/store_service.h"
#include "support/engine_fixture.h"

namespace {

using engine::ReplyMode;
using engine::ReplyScript;

// Reads in binary mode, so that two results can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a folder of its own, which the destructor removes with everything in it. The
// error code overload keeps a failed removal from throwing out of the destructor.
class OnlineStandInTest : public engine::testing::EngineTest {
 protected:
  ~OnlineStandInTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }
  // Process id and test name together keep parallel runs and different tests apart. The path is
  // worked out anew on each call and needs a running test, since current_test_info() is null
  // outside one.
  static std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / ("velmira_online_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Creates the folder but not the file, and removes a file or empty folder already there under
  // that name. The caller gets a path at which nothing exists yet.
  std::filesystem::path TempFile(const std::string& name) {
    auto dir = Folder();
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / name);
    return dir / name;
  }
};

TEST_F(OnlineStandInTest, EveryReplyModeReachesTheCallerOnlyThroughPumpOnTheMainThread) {
  struct Case {
    ReplyScript Script;
    int FramesBeforeAnswer;  // -1: never
  };
  const Case cases[] = {
      {{ReplyMode::Answer}, 0},
      {{ReplyMode::Refuse}, 0},
      {{ReplyMode::NeverAnswer}, -1},
      {{ReplyMode::Late, 0.35}, 4},  // the clock moves 0.1 s a frame
  };
  // The engine's clock runs on from case to case while the pump is new each time. The late reply
  // is posted after the ten ticks of the unanswered case, so its delay has to count from Post and
  // not from the clock's zero.
  for (const Case& c : cases) {
    engine::ReplyPump pump;
    int answers = 0;
    pump.Post(c.Script, [&] { ++answers; });
    EXPECT_EQ(answers, 0) << "an answer never comes inside the call";
    int frame = 0;
    // Pumps first and ticks only while there is no answer. For a delay of 0.35 s the pumps run at
    // 0, 0.1, 0.2, 0.3 and 0.4 s after Post; the fifth one answers, in frame 4. The loop's last
    // ++frame still runs, hence the frame - 1 below.
    for (; frame < 10 && answers == 0; ++frame) {
      pump.Pump();
      if (answers == 0) engine().Tick();
    }
    if (c.FramesBeforeAnswer < 0) {
      EXPECT_EQ(answers, 0);
      // A reply that will not come is not counted as pending either, so waiting for the count to
      // reach zero still ends.
      EXPECT_EQ(pump.PendingCount(), 0u);
    } else {
      EXPECT_EQ(answers, 1);
      EXPECT_EQ(frame - 1, c.FramesBeforeAnswer);
    }
  }

  engine::ReplyPump pump;
  std::thread::id answeredOn;
  pump.Post({ReplyMode::OffThread, 0.01}, [&] { answeredOn = std::this_thread::get_id(); });
  // The reply counts as pending from Post on, whether or not the worker has handed it over yet.
  EXPECT_EQ(pump.PendingCount(), 1u);
  // Waits until the worker has handed its reply over. Without this the Pump below could run too
  // early and return 0.
  pump.JoinWorkers();
  // A default thread id stands for no thread, so equality means that the callback has not run yet.
  EXPECT_EQ(answeredOn, std::thread::id()) << "the worker hands over; it does not answer";
  EXPECT_EQ(pump.Pump(), 1u);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(OnlineStandInTest, ReplyPostedByAReplyWaitsForTheNextPump) {
  engine::ReplyPump pump;
  std::vector<int> order;
  // Pump runs only the replies that were waiting when it began. The first reply posts 3 while 2 is
  // still queued, so the first Pump gives 1, 2 and the second gives 3. A reply that posts itself
  // again therefore cannot hold one Pump forever.
  pump.Post({}, [&] {
    order.push_back(1);
    pump.Post({}, [&] { order.push_back(3); });
  });
  pump.Post({}, [&] { order.push_back(2); });
  pump.Pump();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  pump.Pump();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(OnlineStandInTest, JsonLinesSinkAppendsOneParsableLinePerCall) {
  auto path = TempFile("analytics.jsonl");
  {
    engine::JsonLinesAnalyticsSink sink(path, "analytics");
    // The quote marks and the line break in this value must be escaped in the file. A raw line
    // break would split the event over two lines, and parsing either half would throw.
    engine::AnalyticsParams params{{"Place", "general_Normal_0012"}, {"Quote", "a \"b\"\n"}};
    sink.LogEvent("itemern_Gold", &params);
    sink.LogEvent("usr_Login", nullptr);
  }
  // A second sink on the same path must add to the two lines already there, not cut the file; the
  // third line carries its own source name.
  engine::JsonLinesAnalyticsSink again(path, "attribution");
  again.SetUserProperty("CreateVersion", "1.0.0");

  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["source"], "analytics");
  EXPECT_EQ(lines[0]["name"], "itemern_Gold");
  EXPECT_EQ(lines[0]["params"]["Quote"], "a \"b\"\n");
  // Null parameters still give an entry that reads as empty, so a reader of the file needs no
  // special case.
  EXPECT_TRUE(lines[1]["params"].empty());
  EXPECT_EQ(lines[2]["source"], "attribution");
  EXPECT_EQ(lines[2]["kind"], "property");
  EXPECT_EQ(lines[2]["value"], "1.0.0");
}

TEST_F(OnlineStandInTest, JsonLinesSinkThatCannotWriteDropsTheEvent) {
  // TempFile makes the test's folder but not this entry, so a sink that created parent folders
  // would show up in the exists() check below.
  const std::filesystem::path missing = TempFile("missing");
  struct Case {
    const char* what;
    std::filesystem::path file;
  };
  const Case cases[] = {
      {"a folder that does not exist", missing / "no" / "analytics.jsonl"},
      {"no path (no data folder)", {}},
  };
  for (const Case& c : cases) {
    // Capture and sink are made anew for each case, so the warning count starts at zero and
    // belongs to one sink.
    engine::ScopedLogCapture log(engine::LogLevel::Warning);
    engine::JsonLinesAnalyticsSink sink(c.file, "analytics");
    const engine::AnalyticsParams params{{"Place", "lobby"}};
    int calls = 0;
    auto report = [&] {
      sink.LogEvent("usr_Login", nullptr);
      ++calls;
      sink.LogEvent("usr_Login", &params);
      ++calls;
      sink.SetUserProperty("CreateVersion", "1.0.0");
      ++calls;
    };
    EXPECT_NO_THROW(report()) << c.what;
    EXPECT_EQ(calls, 3) << c.what << ": every call returns to its caller";
    // All three calls fail to write, yet they give one warning between them: a broken path does
    // not flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.what << ": the failure is told once";
    EXPECT_FALSE(std::filesystem::exists(missing)) << c.what << ": nothing is written, no folder made";
  }
}

// Writes down each callback as one text in call order, so a test can compare a whole sequence at
// once. Delivered keeps the purchases themselves, because tests need their transaction ids and
// receipts to confirm or refund them.
class RecordingListener : public engine::StoreListener {
 public:
  // Pending tells the store that the game has not finished with the purchase, so it stays open
  // until ConfirmPendingPurchase. The tests here all keep this value.
  engine::PurchaseProcessingResult Answer = engine::PurchaseProcessingResult::Pending;
  std::vector<std::string> Log;
  std::vector<engine::StoreProduct> Delivered;

  void OnInitialized() override { Log.push_back("init"); }
  void OnInitializeFailed(const std::string& reason) override { Log.push_back("init failed " + reason); }
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& purchase) override {
    Log.push_back("deliver " + purchase.Id);
    Delivered.push_back(purchase);
    return Answer;
  }
  void OnPurchaseFailed(const engine::StoreProduct& product, const std::string& reason) override {
    Log.push_back("failed " + product.Id + " " + reason);
  }
  void OnPurchaseDeferred(const engine::StoreProduct& product) override { Log.push_back("deferred " + product.Id); }
  void OnPurchaseRefunded(const engine::StoreProduct& purchase) override {
    Log.push_back("refunded " + purchase.TransactionId);
  }
};

TEST_F(OnlineStandInTest, StoreKeepsAPaidPurchaseOpenAcrossARestartUntilConfirmed) {
  auto file = TempFile("store.json");
  std::string transaction;
  {
    engine::LocalStore store(file);
    store.SetPrice("gold_01", {"$0.99", 0.99, "USD", "Gold"});
    RecordingListener listener;
    // Both products are asked for but only the first has a price. The second is still listed, as
    // not available.
    store.Initialize({{"gold_01"}, {"gold_02"}}, &listener);
    store.Pump();
    ASSERT_EQ(store.Products().size(), 2u);
    EXPECT_TRUE(store.Products()[0].AvailableToPurchase);
    EXPECT_FALSE(store.Products()[1].AvailableToPurchase) << "no price: not for sale";
    store.InitiatePurchase("gold_01");
    store.Pump();
    ASSERT_EQ(listener.Delivered.size(), 1u);
    transaction = listener.Delivered[0].TransactionId;
    // The receipt is JSON whose Payload is a string that holds JSON again, so it has to be parsed
    // twice.
    auto receipt = nlohmann::json::parse(listener.Delivered[0].Receipt);
    EXPECT_TRUE(nlohmann::json::parse(receipt["Payload"].get<std::string>()).contains("json"));
    // The game quits before it confirms.
  }
  engine::LocalStore store(file);
  store.SetPrice("gold_01", {"$0.99", 0.99, "USD", "Gold"});
  RecordingListener listener;
  // Nothing is bought in this run. The open purchase read from the file is delivered again once
  // the store is initialized and pumped, under its old transaction id, so the game can recognise
  // it.
  store.Initialize({{"gold_01"}}, &listener);
  store.Pump();
  ASSERT_EQ(listener.Delivered.size(), 1u);
  EXPECT_EQ(listener.Delivered[0].TransactionId, transaction);
  EXPECT_EQ(listener.Delivered[0].LocalizedPriceString, "$0.99");
  store.ConfirmPendingPurchase(listener.Delivered[0]);
  EXPECT_TRUE(store.OpenPurchases().empty());

  // A third store knows only what the file says, so this shows that the confirmation reached the
  // disk and not just the second store's memory.
  engine::LocalStore third(file);
  EXPECT_TRUE(third.OpenPurchases().empty());
}

TEST_F(OnlineStandInTest, StoreOutcomesRefuseDeferAndRefund) {
  // Made without a path, so this store works with no file behind it.
  engine::LocalStore store;
  store.SetPrice("p", {"1", 1.0, "EUR", "P"});
  RecordingListener listener;
  store.SetInitScript({ReplyMode::Refuse});
  store.Initialize({{"p"}}, &listener);
  store.Pump();
  EXPECT_EQ(listener.Log.back(), "init failed PurchasingUnavailable");

  // The default script answers at once. A store whose initialization failed can be initialized
  // again with the same listener.
  store.SetInitScript({});
  store.Initialize({{"p"}}, &listener);
  store.Pump();
  store.SetOutcome(engine::LocalStore::Outcome::Refuse, "UserCancelled");
  store.InitiatePurchase("p");
  // The refusal set above applies to products the store knows. An unknown id fails with its own
  // reason, ProductUnavailable, whatever the outcome is set to.
  store.InitiatePurchase("unknown");
  store.Pump();
  store.SetOutcome(engine::LocalStore::Outcome::Defer);
  store.InitiatePurchase("p");
  store.Pump();
  // A deferred purchase is not delivered until this call, and even then the listener hears of it
  // only in the Pump that follows.
  store.CompleteDeferred();
  store.Pump();
  ASSERT_EQ(listener.Delivered.size(), 1u);
  store.Refund(listener.Delivered[0].TransactionId);
  store.Pump();
  EXPECT_TRUE(store.OpenPurchases().empty());
  // Compares the whole log, so an extra, lost or swapped callback fails the test as well as a
  // wrong text.
  EXPECT_EQ(listener.Log,
            (std::vector<std::string>{"init failed PurchasingUnavailable", "init", "failed p UserCancelled",
                                      "failed unknown ProductUnavailable", "deferred p", "deliver p",
                                      "refunded " + listener.Delivered[0].TransactionId}));
}

TEST_F(OnlineStandInTest, StoreWithDamagedBookkeepingStartsEmptyAndKeepsTheFileAside) {
  auto file = TempFile("store.json");
  // The temporary stream closes at the end of the statement, so the text is on the file before the
  // store opens it.
  std::ofstream(file) << "{not json";
  engine::LocalStore store(file);
  EXPECT_TRUE(store.OpenPurchases().empty());
  std::vector<std::string> aside;
  // Only the prefix of the set-aside name is fixed, so the folder is searched. Comparing the whole
  // list requires exactly one copy, with the damaged text unchanged.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().starts_with("store.json.unreadable-")) aside.push_back(ReadFile(entry.path()));
  EXPECT_EQ(aside, std::vector<std::string>{"{not json"});
}

// A store over a file of its own, with one product for sale.
class StoreFileTest : public OnlineStandInTest {
 protected:
  // The fault hook is static and would outlive the test. Clearing it here also covers an ASSERT
  // that leaves a test between breaking and mending.
  ~StoreFileTest() override { engine::AtomicFile::SetFaultHookForTests({}); }

  // The price is set before Initialize so that "p" is for sale. The Pump delivers the
  // initialization and any purchase still open in the file, so m_Listener.Delivered may already
  // hold entries when this returns. The store keeps reporting to m_Listener and must not be used
  // after the fixture is gone.
  std::unique_ptr<engine::LocalStore> Open(const std::filesystem::path& file) {
    auto store = std::make_unique<engine::LocalStore>(file);
    store->SetPrice("p", {"1", 1.0, "EUR", "P"});
    store->Initialize({{"p"}}, &m_Listener);
    store->Pump();
    return store;
  }
  // The transaction of the purchase the store delivered; empty when it delivered none.
  std::string Buy(engine::LocalStore& store) {
    // The count is compared because Delivered may already hold purchases that Open brought back;
    // looking only at the last entry would take an old one for a new one.
    const size_t before = m_Listener.Delivered.size();
    store.InitiatePurchase("p");
    store.Pump();
    return m_Listener.Delivered.size() > before ? m_Listener.Delivered.back().TransactionId : std::string();
  }
  static std::vector<std::string> OpenIds(const engine::LocalStore& store) {
    std::vector<std::string> ids;
    for (const auto& purchase : store.OpenPurchases()) ids.push_back(purchase.TransactionId);
    return ids;
  }

  // Shared by every store that Open makes. Tests assign {} to it before a new store, so that index
  // 0 is that store's first delivery.
  RecordingListener m_Listener;
};

// The file size limit makes the kernel cut a write short and fail the rest (EFBIG), as a full
// disk does; the signal it sends is ignored meanwhile.
class FileSizeLimit {
 public:
  // Each Set needs its Lift before the next Set, or the lowered limit would be saved as the old
  // one. The limit holds for the whole process, not just for the store's file.
  static void Set(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &s_Old);
    // By default SIGXFSZ ends the process; ignored, the write returns an error that the store can
    // handle.
    s_OldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = s_Old;
    // Only the soft limit is lowered. The hard one stays, so Lift can raise the soft limit again
    // without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  static void Lift() {
    ::setrlimit(RLIMIT_FSIZE, &s_Old);
    ::signal(SIGXFSZ, s_OldHandler);
  }

 private:
  static inline rlimit s_Old{};
  static inline sighandler_t s_OldHandler = SIG_DFL;
};

TEST_F(StoreFileTest, APaymentTheFileCannotTakeChargesNothingAndLeavesTheOldFile) {
  using Path = const std::filesystem::path&;
  struct Fault {
    const char* Name;
    std::function<void(Path file)> Break;
    std::function<void(Path file)> Mend;
  };
  // Builds a step that installs a hook: it returns the given error at the named step and 0,
  // meaning go on, at the others. Step and error are captured by value because the hook outlives
  // this call.
  auto failStep = [](std::string step, int error) {
    return [=](Path) {
      engine::AtomicFile::SetFaultHookForTests([=](std::string_view at) { return at == step ? error : 0; });
    };
  };
  auto clearHook = [](Path) { engine::AtomicFile::SetFaultHookForTests({}); };
  // The last two faults use no hook. A folder with an entry inside stands at the temporary path,
  // so no file can be opened there; and a limit of 8 bytes is shorter than the store's JSON, so
  // the write ends partway.
  const Fault faults[] = {
      {"full disk at open", failStep("open", ENOSPC), clearHook},
      {"full disk while writing", failStep("write", ENOSPC), clearHook},
      {"read-only file system", failStep("open", EROFS), clearHook},
      {"flush fails", failStep("fsync", EIO), clearHook},
      {"close reports the quota", failStep("close", EDQUOT), clearHook},
      {"rename refused", failStep("rename", EIO), clearHook},
      // Refused by the kernel itself.
      {"a folder where the temporary file goes",
       [](Path file) { std::filesystem::create_directories(engine::AtomicFile::TempPath(file) / "x"); },
       [](Path file) { std::filesystem::remove_all(engine::AtomicFile::TempPath(file)); }},
      {"a write cut short", [](Path) { FileSizeLimit::Set(8); }, [](Path) { FileSizeLimit::Lift(); }},
  };
  int n = 0;
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.Name);
    m_Listener = {};
    const auto file = TempFile("store" + std::to_string(n++) + ".json");
    auto store = Open(file);
    const std::string kept = Buy(*store);  // paid and left open
    ASSERT_FALSE(kept.empty());
    const std::string before = ReadFile(file);

    // Results are gathered into locals while the fault lasts and checked only after Mend. Under
    // the size limit, test output that goes to a file would be cut short too.
    fault.Break(file);
    const std::string refused = Buy(*store);
    // Index 0 is the purchase paid before the fault, since the listener was cleared before Open
    // and the refused purchase is not delivered.
    const bool closed = store->ConfirmPendingPurchase(m_Listener.Delivered.at(0));
    // This Pump tries to write the close again and fails again. It adds nothing to the log, so the
    // refusal is still the last entry below.
    store->Pump();
    const bool unsaved = store->HasUnsavedChanges();
    const std::string during = ReadFile(file);
    fault.Mend(file);

    EXPECT_TRUE(refused.empty()) << "not recorded, so not paid";
    EXPECT_EQ(m_Listener.Log.at(m_Listener.Log.size() - 1), "failed p PurchaseNotRecorded");
    EXPECT_FALSE(closed) << "the close is not on the disk";
    EXPECT_TRUE(unsaved);
    EXPECT_EQ(during, before) << "the old file, byte for byte";
    EXPECT_FALSE(std::filesystem::exists(engine::AtomicFile::TempPath(file)));
    // Checked before the next Pump, while the file still lists the purchase. Quitting at this
    // point would deliver it again rather than lose it.
    EXPECT_EQ(OpenIds(engine::LocalStore(file)), std::vector<std::string>{kept}) << "a start now brings it back";

    store->Pump();  // the close is written again
    EXPECT_FALSE(store->HasUnsavedChanges());
    const std::string next = Buy(*store);
    EXPECT_FALSE(next.empty());
    EXPECT_NE(next, kept);
    // Only the new purchase is left: the earlier close reached the file, and the refused purchase
    // left no trace in it.
    EXPECT_EQ(OpenIds(engine::LocalStore(file)), std::vector<std::string>{next});
  }
}

TEST_F(StoreFileTest, AStoreWhoseFolderCannotBeWrittenSellsNothing) {
  // A path under a regular file.
  const auto blocker = TempFile("blocker");
  std::ofstream(blocker) << "a file, not a folder";
  {
    auto store = Open(blocker / "store.json");
    EXPECT_TRUE(Buy(*store).empty());
    EXPECT_EQ(m_Listener.Log.back(), "failed p PurchaseNotRecorded");
    EXPECT_TRUE(store->OpenPurchases().empty());
  }

  // A read-only folder holding an open purchase. Root writes there regardless, so a child that
  // drops to an ordinary user tries it and tells what it met.
  const auto folder = TempFile("read-only");
  std::filesystem::create_directories(folder);
  const auto file = folder / "store.json";
  m_Listener = {};
  // The temporary store lives until the end of this statement, so the purchase is left open in the
  // file with no store holding it.
  const std::string kept = Buy(*Open(file));
  ASSERT_FALSE(kept.empty());
  const std::string before = ReadFile(file);
  // Lets the child read the file after it has changed user, whatever the umask gave it.
  std::filesystem::permissions(file, std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                               std::filesystem::perm_options::add);
  // Without perm_options::add these permissions replace the old ones, which takes the write bit
  // away. The execute bits stay, since a folder needs them for files in it to be reached.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                           std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                           std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  if (child == 0) {
    std::string said;
    try {
      // The group goes first: once the user id is dropped, the process may no longer change its
      // group.
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        said = "cannot drop root";
      } else {
        // The fork copied a listener that already holds the delivery. It is cleared so that at(0)
        // is the purchase this store reads from the file; if none comes, at() throws and the catch
        // below reports that text.
        m_Listener = {};
        auto store = Open(file);
        said = Buy(*store).empty() ? "refused" : "sold";
        said += store->ConfirmPendingPurchase(m_Listener.Delivered.at(0)) ? " closed" : " kept";
        said += " " + m_Listener.Log.back();
      }
    } catch (const std::exception& error) {
      said = error.what();
    }
    [[maybe_unused]] ssize_t n = ::write(fds[1], said.data(), said.size());
    // Leaves without running destructors or exit handlers, so the child neither goes on with the
    // remaining tests nor flushes output buffered before the fork a second time.
    _exit(0);
  }
  ::close(fds[1]);
  std::string said(256, '\0');
  // Blocks until the child has written or ended. The parent closed its own write end first, so a
  // child that dies silently gives end of file, and an empty text, instead of a hang. A read
  // error, -1, also becomes an empty text.
  said.resize(std::max<ssize_t>(0, ::read(fds[0], said.data(), said.size())));
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  // Comes before the skip, which returns from the test: the fixture needs write access to the
  // folder to delete what is in it.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  if (said == "cannot drop root") GTEST_SKIP() << said;
  EXPECT_EQ(said, "refused kept failed p PurchaseNotRecorded");
  EXPECT_EQ(ReadFile(file), before);
}

TEST_F(StoreFileTest, TransactionIdsAreNeverIssuedAgainWhateverBecomesOfTheFile) {
  using Path = const std::filesystem::path&;
  // Returns a loss that replaces the whole file with the given text and ignores the older copy.
  auto write = [](std::string text) {
    return [=](Path file, const std::string&) { std::ofstream(file, std::ios::trunc) << text; };
  };
  const std::pair<const char*, std::function<void(Path, const std::string& older)>> losses[] = {
      {"kept as written", [](Path, const std::string&) {}},
      {"deleted", [](Path file, const std::string&) { std::filesystem::remove(file); }},
      {"emptied", write("")},
      {"damaged", write(R"({"open":[{"id":)")},
      {"from before ids had a series", write(R"({"next":1,"open":[]})")},
      {"set back to an older copy",
       [](Path file, const std::string& older) { std::ofstream(file, std::ios::trunc) << older; }},
  };
  int n = 0;
  for (const auto& [name, lose] : losses) {
    SCOPED_TRACE(name);
    const auto file = TempFile("ids" + std::to_string(n++) + ".json");
    // Kept over both starts, so each way of losing the file has to give six different ids, three
    // before the loss and three after it.
    std::set<std::string> issued;
    std::string older;
    for (int start = 0; start < 2; ++start) {
      m_Listener = {};
      auto store = Open(file);
      for (int i = 0; i < 3; ++i) {
        const std::string id = Buy(*store);
        ASSERT_FALSE(id.empty());
        EXPECT_TRUE(issued.insert(id).second) << id << " issued again";
        // Taken before the confirmation, so this copy lists the first purchase as open. Put back
        // after the first start, it makes the second one deliver that purchase again, which is why
        // back(), not an index, picks the one just bought.
        if (i == 0) older = ReadFile(file);  // the first still open
        EXPECT_TRUE(store->ConfirmPendingPurchase(m_Listener.Delivered.back()));
      }
      if (start == 0) lose(file, older);
    }
  }
}

TEST_F(StoreFileTest, AFileFromBeforeIdsHadASeriesKeepsItsOpenPurchases) {
  const auto file = TempFile("store.json");
  // The older form of the file: a plain counter and an open purchase under a plain id.
  std::ofstream(file) << R"({"next":3,"open":[{"id":"p","transaction":"LOCAL.2","receipt":"r"}]})";
  auto store = Open(file);
  ASSERT_EQ(m_Listener.Delivered.size(), 1u);
  EXPECT_EQ(m_Listener.Delivered[0].TransactionId, "LOCAL.2");
  const std::string id = Buy(*store);
  // LOCAL.2 is still open, LOCAL.1 lies before it, and LOCAL.3 is what counting on from next would
  // give. The new id must be none of them.
  for (const char* old : {"LOCAL.1", "LOCAL.2", "LOCAL.3"}) EXPECT_NE(id, old);
  EXPECT_EQ(OpenIds(engine::LocalStore(file)), (std::vector<std::string>{"LOCAL.2", id}));
}

}  // namespace
