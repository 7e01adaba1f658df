// The local stand-ins of the online services: replies reach the game only through Pump, on the
// main thread, in the way each test scripts them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/online/analytics_service.h"
#include "engine/online/service_reply.h"
#include "engine/online/store_service.h"
#include "support/engine_fixture.h"

namespace {

using engine::ReplyMode;
using engine::ReplyScript;

class OnlineStandInTest : public engine::testing::EngineTest {
 protected:
  std::filesystem::path TempFile(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("velmira_online_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
  for (const Case& c : cases) {
    engine::ReplyPump pump;
    int answers = 0;
    pump.Post(c.Script, [&] { ++answers; });
    EXPECT_EQ(answers, 0) << "an answer never comes inside the call";
    int frame = 0;
    for (; frame < 10 && answers == 0; ++frame) {
      pump.Pump();
      if (answers == 0) engine().Tick();
    }
    if (c.FramesBeforeAnswer < 0) {
      EXPECT_EQ(answers, 0);
      EXPECT_EQ(pump.PendingCount(), 0u);
    } else {
      EXPECT_EQ(answers, 1);
      EXPECT_EQ(frame - 1, c.FramesBeforeAnswer);
    }
  }

  engine::ReplyPump pump;
  std::thread::id answeredOn;
  pump.Post({ReplyMode::OffThread, 0.01}, [&] { answeredOn = std::this_thread::get_id(); });
  EXPECT_EQ(pump.PendingCount(), 1u);
  pump.JoinWorkers();
  EXPECT_EQ(answeredOn, std::thread::id()) << "the worker hands over; it does not answer";
  EXPECT_EQ(pump.Pump(), 1u);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(OnlineStandInTest, ReplyPostedByAReplyWaitsForTheNextPump) {
  engine::ReplyPump pump;
  std::vector<int> order;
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
    engine::AnalyticsParams params{{"Place", "general_Normal_0012"}, {"Quote", "a \"b\"\n"}};
    sink.LogEvent("itemern_Gold", &params);
    sink.LogEvent("usr_Login", nullptr);
  }
  engine::JsonLinesAnalyticsSink again(path, "attribution");
  again.SetUserProperty("CreateVersion", "1.0.0");

  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["source"], "analytics");
  EXPECT_EQ(lines[0]["name"], "itemern_Gold");
  EXPECT_EQ(lines[0]["params"]["Quote"], "a \"b\"\n");
  EXPECT_TRUE(lines[1]["params"].empty());
  EXPECT_EQ(lines[2]["source"], "attribution");
  EXPECT_EQ(lines[2]["kind"], "property");
  EXPECT_EQ(lines[2]["value"], "1.0.0");
}

TEST_F(OnlineStandInTest, JsonLinesSinkThatCannotWriteDropsTheEvent) {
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
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.what << ": the failure is told once";
    EXPECT_FALSE(std::filesystem::exists(missing)) << c.what << ": nothing is written, no folder made";
  }
}

class RecordingListener : public engine::StoreListener {
 public:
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
    store.Initialize({{"gold_01"}, {"gold_02"}}, &listener);
    store.Pump();
    ASSERT_EQ(store.Products().size(), 2u);
    EXPECT_TRUE(store.Products()[0].AvailableToPurchase);
    EXPECT_FALSE(store.Products()[1].AvailableToPurchase) << "no price: not for sale";
    store.InitiatePurchase("gold_01");
    store.Pump();
    ASSERT_EQ(listener.Delivered.size(), 1u);
    transaction = listener.Delivered[0].TransactionId;
    auto receipt = nlohmann::json::parse(listener.Delivered[0].Receipt);
    EXPECT_TRUE(nlohmann::json::parse(receipt["Payload"].get<std::string>()).contains("json"));
    // The game quits before it confirms.
  }
  engine::LocalStore store(file);
  store.SetPrice("gold_01", {"$0.99", 0.99, "USD", "Gold"});
  RecordingListener listener;
  store.Initialize({{"gold_01"}}, &listener);
  store.Pump();
  ASSERT_EQ(listener.Delivered.size(), 1u);
  EXPECT_EQ(listener.Delivered[0].TransactionId, transaction);
  EXPECT_EQ(listener.Delivered[0].LocalizedPriceString, "$0.99");
  store.ConfirmPendingPurchase(listener.Delivered[0]);
  EXPECT_TRUE(store.OpenPurchases().empty());

  engine::LocalStore third(file);
  EXPECT_TRUE(third.OpenPurchases().empty());
}

TEST_F(OnlineStandInTest, StoreOutcomesRefuseDeferAndRefund) {
  engine::LocalStore store;
  store.SetPrice("p", {"1", 1.0, "EUR", "P"});
  RecordingListener listener;
  store.SetInitScript({ReplyMode::Refuse});
  store.Initialize({{"p"}}, &listener);
  store.Pump();
  EXPECT_EQ(listener.Log.back(), "init failed PurchasingUnavailable");

  store.SetInitScript({});
  store.Initialize({{"p"}}, &listener);
  store.Pump();
  store.SetOutcome(engine::LocalStore::Outcome::Refuse, "UserCancelled");
  store.InitiatePurchase("p");
  store.InitiatePurchase("unknown");
  store.Pump();
  store.SetOutcome(engine::LocalStore::Outcome::Defer);
  store.InitiatePurchase("p");
  store.Pump();
  store.CompleteDeferred();
  store.Pump();
  ASSERT_EQ(listener.Delivered.size(), 1u);
  store.Refund(listener.Delivered[0].TransactionId);
  store.Pump();
  EXPECT_TRUE(store.OpenPurchases().empty());
  EXPECT_EQ(listener.Log,
            (std::vector<std::string>{"init failed PurchasingUnavailable", "init", "failed p UserCancelled",
                                      "failed unknown ProductUnavailable", "deferred p", "deliver p",
                                      "refunded " + listener.Delivered[0].TransactionId}));
}

TEST_F(OnlineStandInTest, StoreWithDamagedBookkeepingStartsEmpty) {
  auto file = TempFile("store.json");
  std::ofstream(file) << "{not json";
  engine::LocalStore store(file);
  EXPECT_TRUE(store.OpenPurchases().empty());
}

}  // namespace
