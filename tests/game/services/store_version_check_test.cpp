// The store version check over the local GET stand-in.
#include <gtest/gtest.h>

#include "engine/online/remote_config.h"
#include "engine/online/web_get.h"
#include "game/core/app_environment.h"
#include "game/player/auth_provider.h"
#include "game/services/analytics.h"
#include "game/services/online_hub.h"
#include "game/services/online_services.h"
#include "game/services/store_version_check.h"
#include "tests/support/engine_fixture.h"

namespace {

// Follows the store version check from the remote flag through the page request to the update
// decision, with a local web service and remote configuration. Tests set the page and the flag,
// start the hub and tick; BFStoreVersionCheck then fetches through the shared
// BFAppVersionGetterHelper and compares the version found with the app's. The app version is fixed
// at 1.2.3 so that the pages can match it or differ.
class StoreVersionCheckTest : public engine::testing::EngineTest {
 protected:
  static constexpr const char* Address = "https://store.example/store/apps/details?id=app";

  StoreVersionCheckTest() {
    // The app version is static state shared with other tests, so it is saved here and put back in
    // the destructor.
    m_SavedVersion = BFAppEnvironment::AppVersion;
    BFAppEnvironment::AppVersion = "1.2.3";
    BFOnlineServices services;
    services.Web = m_Web;
    services.RemoteConfig = m_Config;
    // Left empty so that no hub services start until StartHub supplies a database.
    services.Database = nullptr;
    BFOnlineServices::Install(services);
  }
  ~StoreVersionCheckTest() override {
    BFAnalytics::Release();
    BFAppEnvironment::AppVersion = m_SavedVersion;
    m_Engine.reset();
    BFOnlineServices::Install({});
  }
  // A hub whose remote configuration was fetched with the flag at `flag`.
  void StartHub(int64_t flag);
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The hub may be absent, before StartHub or after Release, so it is looked up anew in every
      // frame. The check is ticked before the helper that does its fetching.
      if (BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get()) hub->Tick();
      m_Check.Tick(Address);
      BFAppVersionGetterHelper::Instance().Tick();
      engine().Tick();
    }
  }
  static std::string Page(const std::string& version) {
    return "<div><span class=\"htlgb\">" + version + "</span></div>";
  }

  std::string m_SavedVersion;
  std::shared_ptr<engine::LocalWebGet> m_Web = std::make_shared<engine::LocalWebGet>();
  std::shared_ptr<engine::LocalRemoteConfig> m_Config = std::make_shared<engine::LocalRemoteConfig>();
  BFStoreVersionCheck m_Check;
};

// The hub starts its services only with a database; the remote flag needs it.
class NoDatabase : public IAuthProvider {
 public:
  // Replies are null and the user id is empty, so tests using this class must not depend on a
  // sign-in or a record.
  std::shared_ptr<BFAuthReply> SignIn() override { return nullptr; }
  void SignOut() override {}
  bool IsSignedIn() const override { return false; }
  std::string AuthUserId() const override { return ""; }
  AuthType GetAuthType() const override { return AuthType::Editor; }
  std::shared_ptr<BFAuthReply> WriteRecord(const std::string&, const std::string&) override { return nullptr; }
  std::shared_ptr<BFAuthReply> ReadRecord(const std::string&) override { return nullptr; }
};

void StoreVersionCheckTest::StartHub(int64_t flag) {
  // The database and the flag must both be in place before Init, because the hub fetches its
  // remote configuration with them.
  BFOnlineServices::Current().Database = std::make_shared<NoDatabase>();
  m_Config->SetRemoteValue("ChkV_release", flag);
  BFAnalytics::Init();
}

TEST(StoreVersionExtractTest, VersionCell) {
  struct Case {
    std::string Page;
    std::string Version;
  };
  // Tag matching ignores case. Exactly three numbers are accepted, and a part may have three
  // digits, as in 10.20.300, but not four. Anything else gives an empty string.
  const Case cases[] = {
      {"<SPAN CLASS=\"HTLGB\">1.2.3</span>", "1.2.3"}, {"x<span class=\"htlgb\">10.20.300<y", "10.20.300"},
      {"<span class=\"htlgb\">1.2.3.4</span>", ""},    {"<span class=\"htlgb\">1234.1.1</span>", ""},
      {"<span class=\"other\">1.2.3</span>", ""},      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BFAppVersionGetterHelper::ExtractVersion(c.Page), c.Version) << c.Page;
}

TEST_F(StoreVersionCheckTest, WithTheFlagOffNoRequestIsSent) {
  StartHub(0);
  // The page offers a different version on purpose, so a check that ignored the flag would ask for
  // an update and fail the test.
  m_Web->SetPage(Address, Page("9.9.9"));
  Frames(5);
  EXPECT_EQ(m_Web->RequestCount(), 0);
  EXPECT_FALSE(m_Check.NeedsUpdate());
}

TEST_F(StoreVersionCheckTest, OtherVersionAsksForAnUpdateAndTheSameIsSticky) {
  StartHub(1);
  m_Web->SetPage(Address, Page("1.2.4"));
  Frames(5);
  // Five ticks of the check lead to one request, not one per frame.
  EXPECT_EQ(m_Web->RequestCount(), 1);
  EXPECT_EQ(m_Check.StoreVersion(), "1.2.4");
  EXPECT_TRUE(m_Check.NeedsUpdate());

  BFAnalytics::Release();
  StartHub(1);
  m_Web->SetPage(Address, Page("1.2.3"));
  BFStoreVersionCheck fresh;
  // Replaced with a new object so that the update result from 1.2.4 cannot influence this part.
  m_Check = fresh;
  Frames(5);
  EXPECT_FALSE(m_Check.NeedsUpdate());
  EXPECT_TRUE(m_Check.IsUpToDate());
  // 1.2.03 differs from 1.2.3 as text. m_Check is kept this time, so the new version is fetched
  // and stored but the earlier up-to-date result still decides.
  m_Web->SetPage(Address, Page("1.2.03"));
  BFAnalytics::Release();
  StartHub(1);
  Frames(5);
  EXPECT_EQ(m_Check.StoreVersion(), "1.2.03");
  EXPECT_FALSE(m_Check.NeedsUpdate()) << "up to date stays for the run";
}

TEST_F(StoreVersionCheckTest, RequestThatNeverAnswersEndsWithATimeOut) {
  StartHub(1);
  m_Web->SetScript({engine::ReplyMode::NeverAnswer});
  // Lets the flag arrive and the request go out, so that the wait below starts with a fetch under
  // way.
  Frames(5);
  EXPECT_TRUE(BFAppVersionGetterHelper::Instance().IsFetching());
  Frames(150);  // 15 s at 0.1 s a frame
  EXPECT_FALSE(BFAppVersionGetterHelper::Instance().IsFetching());
  EXPECT_EQ(m_Check.StoreVersion(), "");
  // An unknown store version must not ask for an update, or a player with a poor connection would
  // be stopped.
  EXPECT_FALSE(m_Check.NeedsUpdate());
}

TEST_F(StoreVersionCheckTest, FailedOrPlainHttpFetchLeavesTheVersionUnknown) {
  std::vector<std::string> answers;
  m_Web->SetScript({engine::ReplyMode::Refuse});
  // Calls the helper directly without a hub, so the remote flag plays no part here.
  BFAppVersionGetterHelper::Instance().CheckVersionCheck(Address, [&](const std::string& v) { answers.push_back(v); });
  BFAppVersionGetterHelper::Instance().Tick();
  BFAppVersionGetterHelper::Instance().CheckVersionCheck("http://store.example/x",
                                                         [&](const std::string& v) { answers.push_back(v); });
  // The plain http address is answered inside the call, as no tick follows it. The request count
  // of 1 shows that it was not sent at all.
  EXPECT_EQ(answers, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(m_Web->RequestCount(), 1);
}

}  // namespace
