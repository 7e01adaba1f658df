// The analytics facade: the hub's fan-out, its life and where each call ends up.
#include <gtest/gtest.h>

#include "engine/core/singleton_registry.h"
#include "engine/online/analytics_service.h"
#include "game/player/player_events.h"
#include "game/services/analytics.h"
#include "game/services/online_hub.h"
#include "game/services/online_services.h"

namespace {

// Fixture that installs a service set whose analytics backend is a recording sink. It does not
// call Init, so each test decides when the hub starts and can also log while there is none.
class AnalyticsTest : public ::testing::Test {
 protected:
  // The sink has a default member initializer, so it already exists when this body hands it to the
  // services, although it is declared further down.
  AnalyticsTest() {
    engine::SingletonRegistry::Get().Clear();
    BFOnlineServices services;
    services.Analytics = m_Sink;
    BFOnlineServices::Install(services);
  }
  // Runs after tests that released the hub themselves as well as after those that left it running;
  // a repeated Release does nothing. The hub goes before the services it reports to are replaced
  // by an empty set.
  ~AnalyticsTest() override {
    BFAnalytics::Release();
    BFOnlineServices::Install({});
    engine::SingletonRegistry::Get().Clear();
  }
  std::shared_ptr<engine::RecordingAnalyticsSink> m_Sink = std::make_shared<engine::RecordingAnalyticsSink>();
};

TEST_F(AnalyticsTest, CallsOutsideTheHubsLifeAreDropped) {
  BFAnalytics::LogEvent("usr_Login");
  BFAnalytics::SetProperty("CreateVersion", "1.0.0");
  EXPECT_TRUE(m_Sink->Entries().empty());

  BFAnalytics::Init();
  // Of the three identical events in this test only this one falls between Init and Release, hence
  // the count of 1.
  BFAnalytics::LogEvent("usr_Login");
  BFAnalytics::Release();
  BFAnalytics::LogEvent("usr_Login");
  BFAnalytics::Release();  // a second release does nothing
  EXPECT_EQ(m_Sink->Count("usr_Login"), 1);
}

TEST_F(AnalyticsTest, SecondInitAddsNoBackends) {
  BFAnalytics::Init();
  BFAnalytics::Init();
  BFAnalytics::LogEvent("usr_Login", {{"UserID", "u1"}});
  EXPECT_EQ(m_Sink->Count("usr_Login"), 1);
  ASSERT_NE(BFAnalytics_OnlineHub::Get(), nullptr);
}

TEST_F(AnalyticsTest, PropertyReachesTheSecondServiceAndUserIdOnlyTheOnlineHub) {
  BFAnalytics::Init();
  BFAnalytics::SetProperty("CreateVersion", "1.2.3");
  BFAnalytics::InitializeUser("user-7");
  // Neither the user id nor the payment adds an entry to the sink, so the single entry checked
  // below is the property.
  BFAnalytics::LogPayment("Gold", "gold_01", 1, 0.99, "USD", "T1", {});
  ASSERT_EQ(m_Sink->Entries().size(), 1u);
  EXPECT_TRUE(m_Sink->Entries()[0].IsProperty);
  EXPECT_EQ(m_Sink->Entries()[0].Value, "1.2.3");
  EXPECT_EQ(BFAnalytics_OnlineHub::Get()->AnalyticsUserId(), "user-7");
}

TEST_F(AnalyticsTest, EventWithoutParametersStaysWithoutParameters) {
  BFAnalytics::Init();
  BFAnalytics::LogEvent("dev_AppQuit");
  // An explicit empty parameter set is not the same as leaving the argument out: this entry has
  // HasParams set, the one before does not.
  BFAnalytics::LogEvent("chk_TestLog", {});
  ASSERT_EQ(m_Sink->Entries().size(), 2u);
  EXPECT_FALSE(m_Sink->Entries()[0].HasParams);
  EXPECT_TRUE(m_Sink->Entries()[1].HasParams);
}

TEST_F(AnalyticsTest, PlayerLayerEventsReachTheHubWhileItLives) {
  BFAnalytics::Init();
  BFPlayerEvents::Log("dev_SaveLocalDataError", {{"Msg", "disk"}});
  BFAnalytics::Release();
  BFPlayerEvents::Log("dev_SaveLocalDataError", {{"Msg", "disk"}});
  EXPECT_EQ(m_Sink->Count("dev_SaveLocalDataError"), 1);
}

TEST_F(AnalyticsTest, RecorderJoinsAndLeavesWithoutDisturbingTheHub) {
  {
    // With no Init before it, the recorder brings up a hub of its own, and that hub is gone once
    // the recorder leaves scope. In the second block the hub comes from Init and must outlive the
    // recorder.
    BFAnalyticsRecorder recorder;
    BFAnalytics::LogEvent("a");
    EXPECT_EQ(recorder.Count("a"), 1);
    EXPECT_TRUE(m_Sink->Entries().empty()) << "a recorder alone makes a hub without the services";
  }
  EXPECT_FALSE(BFAnalytics::HasHub());
  BFAnalytics::Init();
  {
    BFAnalyticsRecorder recorder;
    BFAnalytics::LogEvent("b");
    EXPECT_EQ(recorder.Count("b"), 1);
  }
  BFAnalytics::LogEvent("c");
  EXPECT_TRUE(BFAnalytics::HasHub());
  // "b" was logged while the recorder listened and "c" after it left; the sink takes both, so
  // joining or leaving does not cut off the service.
  EXPECT_EQ(m_Sink->Count("b") + m_Sink->Count("c"), 2);
}

}  // namespace
