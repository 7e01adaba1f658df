// The online backend hub, the sign-in providers' texts and a cloud round trip through the SQLite
// stand-in of the online database.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/data_folder.h"
#include "engine/online/remote_config.h"
#include "engine/online/sign_in_service.h"
#include "game/player/cloud_record.h"
#include "game/player/local_auth_backend.h"
#include "game/services/analytics.h"
#include "game/services/online_hub.h"
#include "game/services/online_services.h"
#include "game/services/sign_in_providers.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AccountSignInResult;
using engine::CredentialSignInResult;
using Outcome = engine::AccountSignInResult::Outcome;

class OnlineHubTest : public engine::testing::EngineTest {
 protected:
  OnlineHubTest() {
    // Process ID and test name keep tests that run side by side out of each other's folder.
    // Leftovers are removed first, so the database starts empty.
    m_Folder =
        std::filesystem::temp_directory_path() / ("velmira_hub_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder);
    engine::DataFolder::SetSetting(m_Folder);
    m_Database = std::make_shared<BFLocalAuthBackend>(m_Folder / "cloud.sqlite", "unused");
    BFOnlineServices services;
    services.Database = m_Database;
    services.SignIn = m_SignIn;
    services.RemoteConfig = m_Config;
    BFOnlineServices::Install(services);
  }
  ~OnlineHubTest() override {
    // The hub goes first, while the services it uses are still installed; then the database's
    // pending work is drained. The folder is deleted last, after the data folder setting has
    // stopped pointing at it.
    BFAnalytics::Release();
    m_Database->Drain();
    m_Engine.reset();
    BFOnlineServices::Install({});
    engine::DataFolder::SetSetting({});
    std::filesystem::remove_all(m_Folder);
  }

  // The returned reference is good only until BFAnalytics::Release; a test that releases and
  // starts again has to take the new one.
  BFAnalytics_OnlineHub& StartHub() {
    BFAnalytics::Init();
    Frames(1);
    return *BFAnalytics_OnlineHub::Get();
  }
  void Frames(int n) {
    // One frame: finished database work is handed over first, then the hub ticks, then the engine.
    // Without a hub the sign-in service is pumped directly, so its replies still arrive after the
    // hub was released.
    for (int i = 0; i < n; ++i) {
      m_Database->Drain();
      if (BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get())
        hub->Tick();
      else
        m_SignIn->Pump();
      engine().Tick();
    }
  }
  // Runs frames until the reply is done.
  bool Await(const std::shared_ptr<BFAuthReply>& reply, int limit = 100) {
    // The limit turns a reply that never comes into a failed check and not an endless loop. A
    // reply that is already done costs no frame.
    for (int i = 0; i < limit && !reply->IsDone(); ++i) Frames(1);
    return reply->IsDone();
  }

  std::filesystem::path m_Folder;
  std::shared_ptr<BFLocalAuthBackend> m_Database;
  std::shared_ptr<engine::LocalSignInService> m_SignIn = std::make_shared<engine::LocalSignInService>();
  std::shared_ptr<engine::LocalRemoteConfig> m_Config = std::make_shared<engine::LocalRemoteConfig>();
};

TEST_F(OnlineHubTest, GetValueAnswers) {
  // Five answers are expected in order: no hub and an empty key fail at once, a key never written
  // gives ok with empty text, a stored key gives its JSON, and a broken read fails. A caller can
  // therefore tell a missing record from a failed read by the flag, not by the text.
  std::vector<std::string> answers;
  auto record = [&](bool ok, const std::string& json) { answers.push_back((ok ? "ok:" : "failed:") + json); };
  BFAnalytics_OnlineHub::GetValue("u1", record);  // no hub
  BFAnalytics_OnlineHub& hub = StartHub();
  BFAnalytics_OnlineHub::GetValue("", record);  // at once, without a call
  EXPECT_EQ(answers, (std::vector<std::string>{"failed:", "failed:"}));

  BFAnalytics_OnlineHub::GetValue("never-written", record);
  bool written = false;
  BFAnalytics_OnlineHub::SetValue("u1", R"({"Gold":5})", [&](bool ok) { written = ok; });
  EXPECT_EQ(answers.size(), 2u) << "answers come on a later frame";
  Frames(2);
  EXPECT_TRUE(written);
  BFAnalytics_OnlineHub::GetValue("u1", record);
  Frames(2);
  m_Database->SetReadsFail(true);
  BFAnalytics_OnlineHub::GetValue("u1", record);
  Frames(2);
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[2], "ok:");
  EXPECT_EQ(answers[3], R"(ok:{"Gold":5})");
  EXPECT_EQ(answers[4], "failed:");
  EXPECT_TRUE(hub.IsStarted());
}

TEST_F(OnlineHubTest, FailedWriteIsReportedAndNothingIsSentWithoutAKey) {
  StartHub();
  // Each callback has to run exactly once: a missing answer or a second one would change the
  // vector's length.
  std::vector<bool> results;
  BFAnalytics_OnlineHub::SetValue("", "{}", [&](bool ok) { results.push_back(ok); });
  m_Database->SetWritesFail(true);
  BFAnalytics_OnlineHub::SetValue("u1", "{}", [&](bool ok) { results.push_back(ok); });
  Frames(2);
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(OnlineHubTest, WithoutADatabaseTheHubStaysSignedOutAndSilent) {
  // Has to happen before StartHub, so that the hub starts without a database. The fixture keeps
  // its own pointer, which Frames still drains.
  BFOnlineServices::Current().Database.reset();
  BFAnalytics_OnlineHub& hub = StartHub();
  EXPECT_FALSE(hub.IsStarted());
  EXPECT_FALSE(hub.IsSignin());
  EXPECT_EQ(hub.AuthUserID(), "");
  EXPECT_FALSE(hub.CheckVersion());
  bool answered = false;
  BFAnalytics_OnlineHub::GetValue("u1", [&](bool ok, const std::string&) { answered = !ok; });
  EXPECT_TRUE(answered);
}

TEST_F(OnlineHubTest, StoreVersionFlagIsTrueOncePerFetch) {
  BFAnalytics_OnlineHub& off = StartHub();
  Frames(3);
  EXPECT_FALSE(off.IsNeedOnceGetStoreVersion()) << "the default 0";
  BFAnalytics::Release();

  // The value is set while no hub runs, so that the new hub's fetch picks it up; the three frames
  // give the fetch time to finish.
  m_Config->SetRemoteValue("ChkV_release", 1);
  BFAnalytics_OnlineHub& on = StartHub();
  Frames(3);
  // Reading CheckVersion doesn't use up the flag: the first IsNeedOnceGetStoreVersion after it is
  // still true, and that call is what clears it.
  EXPECT_TRUE(on.CheckVersion());
  EXPECT_TRUE(on.IsNeedOnceGetStoreVersion());
  EXPECT_FALSE(on.IsNeedOnceGetStoreVersion());
}

TEST_F(OnlineHubTest, AccountTokenSignInTexts) {
  struct Case {
    AccountSignInResult Platform;
    CredentialSignInResult Backend;
    bool HasBackendAuth;
    std::string Text;
  };
  const CredentialSignInResult user{false, false, "", "uid-9"};
  // The rows follow the two steps of a sign-in. The first six stop at the platform account, and
  // the backend result, good in each of them, must not matter. The others have the token "tok" and
  // differ in the backend's answer: absent, cancelled, failed with or without a message, an empty
  // user ID, and at last "uid-9".
  const Case cases[] = {
      {{Outcome::NoTask}, user, true, "signin task is null"},
      {{Outcome::Faulted, std::string("SIGN_IN_REQUIRED")}, user, true, "SIGN_IN_REQUIRED"},
      {{Outcome::Faulted, std::nullopt, true}, user, true, "signin error 1"},
      {{Outcome::Faulted, std::nullopt, false}, user, true, "signin error 2"},
      {{Outcome::Cancelled}, user, true, "IsCanceled"},
      {{Outcome::Completed, std::nullopt, true, false}, user, true, "Invalid User Data"},
      {{Outcome::Completed, std::nullopt, true, true, "tok"}, user, false, "Auth error 2"},
      {{Outcome::Completed, std::nullopt, true, true, "tok"}, {true}, true, "Auth IsCanceled"},
      {{Outcome::Completed, std::nullopt, true, true, "tok"}, {false, true, "token expired"}, true, "token expired"},
      {{Outcome::Completed, std::nullopt, true, true, "tok"}, {false, true, ""}, true, "Auth error 3"},
      {{Outcome::Completed, std::nullopt, true, true, "tok"}, {false, false, "", ""}, true, "Auth error 4"},
      {{Outcome::Completed, std::nullopt, true, true, "tok"}, user, true, "uid-9"},
  };
  StartHub();
  // One provider serves all rows, so a failed attempt must not spoil the next.
  BFAccountTokenAuth provider;
  for (const Case& c : cases) {
    m_SignIn->SetAccountResult(c.Platform);
    m_SignIn->SetCredentialResult(c.Backend);
    m_SignIn->SetHasBackendAuth(c.HasBackendAuth);
    auto reply = provider.SignIn();
    ASSERT_TRUE(Await(reply));
    EXPECT_EQ(reply->Text, c.Text);
    // On success Text carries the user ID; otherwise it carries the reason. The row that succeeds
    // has to stay last, because the checks after the loop expect the provider to be signed in.
    EXPECT_EQ(reply->Success, c.Text == "uid-9");
  }
  EXPECT_EQ(m_SignIn->LastCredential(), "tok");
  EXPECT_TRUE(provider.IsSignedIn());
  provider.SignOut();
  EXPECT_FALSE(provider.IsSignedIn());
  EXPECT_EQ(provider.AuthUserId(), "");

  BFAnalytics::Release();
  // The good results of the last row are still set, so the platform step succeeds and the missing
  // hub is what ends the attempt.
  auto noHub = provider.SignIn();
  ASSERT_TRUE(Await(noHub));
  EXPECT_EQ(noHub->Text, "Auth error 1");
}

TEST_F(OnlineHubTest, GameServiceSignInTexts) {
  struct Case {
    bool LoginSucceeds;
    bool Authenticated;
    bool HasBackendAuth;
    CredentialSignInResult Backend;
    std::string Text;
  };
  // Here a login that succeeds isn't enough: the third row logs in but isn't authenticated, and
  // fails. A cancelled backend step and an empty user ID have texts of their own, and a failure
  // passes on the backend's message.
  const Case cases[] = {
      {false, false, true, {}, "Unexpected Exception"},
      {true, true, false, {}, "error"},
      {true, false, true, {}, "Is not Authenticated"},
      {true, true, true, {true}, "Auth IsCanceled"},
      {true, true, true, {false, true, "credential fetch failed"}, "credential fetch failed"},
      {true, true, true, {false, false, "", ""}, "Auth error"},
      {true, true, true, {false, false, "", "gs-1"}, "gs-1"},
  };
  StartHub();
  BFGameServiceAuth provider;
  for (const Case& c : cases) {
    m_SignIn->SetGameServiceLogin(c.LoginSucceeds, c.Authenticated);
    m_SignIn->SetHasBackendAuth(c.HasBackendAuth);
    m_SignIn->SetCredentialResult(c.Backend);
    auto reply = provider.SignIn();
    ASSERT_TRUE(Await(reply));
    EXPECT_EQ(reply->Text, c.Text);
  }
}

TEST_F(OnlineHubTest, SignInAnsweredFromAWorkerArrivesOnTheMainThread) {
  StartHub();
  // The sign-in has two steps, account and then credential, and each is answered from a worker
  // thread. Joining the workers before running frames makes sure the answer is waiting when the
  // frame looks for it, so the test doesn't depend on thread timing.
  m_SignIn->SetScript({engine::ReplyMode::OffThread, 0.01});
  BFAccountTokenAuth provider;
  auto reply = provider.SignIn();
  Frames(1);
  m_SignIn->JoinWorkers();
  Frames(1);  // the account answer
  m_SignIn->JoinWorkers();
  ASSERT_TRUE(Await(reply));
  EXPECT_TRUE(reply->Success);
}

TEST_F(OnlineHubTest, DeviceProviderSignsInAfterTwoSecondsStaysSignedInAndNeverReachesTheCloud) {
  BFDeviceAuth device;
  device.Init();
  EXPECT_FALSE(device.IsSignedIn());
  auto reply = device.SignIn();
  // The check brackets the wait: still open after 19 ticks, done after 22. A few frames of margin
  // keep rounding in the summed frame times from deciding the result.
  for (int i = 0; i < 19; ++i) {
    device.Tick();
    engine().Tick();
  }
  EXPECT_FALSE(reply->IsDone());
  for (int i = 0; i < 3; ++i) {
    device.Tick();
    engine().Tick();
  }
  ASSERT_TRUE(reply->IsDone());
  EXPECT_TRUE(reply->Success);
  // A fresh object stands for a restart: it finds the same user ID after Init, so the sign-in is
  // kept outside the object. Even signed in, this provider refuses to write a record.
  BFDeviceAuth afterRestart;
  afterRestart.Init();
  EXPECT_TRUE(afterRestart.IsSignedIn());
  EXPECT_EQ(afterRestart.AuthUserId(), device.AuthUserId());
  EXPECT_FALSE(afterRestart.WriteRecord(afterRestart.AuthUserId(), "{}")->Success);
  afterRestart.SignOut();
  EXPECT_EQ(afterRestart.AuthUserId(), "");
}

TEST_F(OnlineHubTest, CloudRecordRoundTripThroughTheDatabase) {
  StartHub();
  BFAuthProvider provider(std::make_unique<BFAccountTokenAuth>());
  auto signIn = provider.SignIn();
  ASSERT_TRUE(Await(signIn));
  ASSERT_TRUE(signIn->Success);

  BFUserAuthServerData record;
  record.ts = 1767000000123;
  record.UID = "player-1";
  record.Gold = 4321;
  record.HMTS = 9007199254740993;  // beyond a double's exact range
  record.AddMail({7, 1, 1767000000, 86400, 3, "7005"});
  record.AddKitchenDeco({4779778, 2});
  auto write = provider.WriteCloudRecord(engine::ToJson(record));
  // The write has to be finished before the read starts, or the read could find no record yet.
  ASSERT_TRUE(Await(write));
  EXPECT_TRUE(write->Success);

  auto read = provider.ReadCloudRecord();
  ASSERT_TRUE(Await(read));
  ASSERT_TRUE(read->Success);
  BFUserAuthServerData back;
  ASSERT_TRUE(engine::FromJson(read->Text, back));
  EXPECT_EQ(engine::ToJson(back), engine::ToJson(record));
  // 9007199254740993 is 2^53 + 1, and a double would turn it into 9007199254740992. If the loss
  // happened while writing, both JSON texts above would hold the same wrong number and still
  // match, so the field is checked by itself.
  EXPECT_EQ(back.HMTS, 9007199254740993);

  // Only the signed-in user's record is reachable.
  BFAccountTokenAuth direct;
  EXPECT_FALSE(direct.ReadRecord("someone-else")->Success);
  provider.SignOut();
  auto afterSignOut = provider.WriteCloudRecord("{}");
  EXPECT_FALSE(afterSignOut->Success);
}

}  // namespace
