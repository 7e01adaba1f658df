/*
 * Runs the account sync against a local backend whose database file plays the cloud. BFAccountSync
 * is static and works on whatever store and provider were last attached, so the fixture attaches a
 * pair, and NewDevice swaps in a new pair over the same database. Replies arrive asynchronously: a
 * test starts an action, then Settle drains the backend and ticks until nothing is in flight.
 * CloudText reads the record past the sync, so a test can compare what was really stored with the
 * account in memory.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/singleton_registry.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/tag_categories.h"
#include "game/player/account_sync.h"
#include "game/player/local_auth_backend.h"
#include "save_fixture.h"

using namespace player_test;

namespace {

// Over the local backend, a sign-in whose reply waits until Answer(): late by as many frames as
// the test lets pass.
class LateSignInBackend final : public IAuthProvider {
 public:
  // Only a reference is kept, so the inner backend must outlive this one.
  explicit LateSignInBackend(BFLocalAuthBackend& inner) : m_Inner(inner) {}

  // The inner sign-in starts at once, but the caller gets a second reply that stays unfinished
  // until Answer() copies the result over.
  std::shared_ptr<BFAuthReply> SignIn() override {
    m_Held.push_back({m_Inner.SignIn(), std::make_shared<BFAuthReply>()});
    return m_Held.back().second;
  }
  void Answer() {
    // Draining first makes sure each inner reply has its result before it is copied. Clearing the
    // list afterwards keeps a second Answer() from finishing the same replies again.
    m_Inner.Drain();
    for (auto& [inner, outer] : m_Held) outer->Finish(inner->Success, inner->Text);
    m_Held.clear();
  }
  void SignOut() override { m_Inner.SignOut(); }
  bool IsSignedIn() const override { return m_Inner.IsSignedIn(); }
  std::string AuthUserId() const override { return m_Inner.AuthUserId(); }
  AuthType GetAuthType() const override { return m_Inner.GetAuthType(); }
  std::shared_ptr<BFAuthReply> WriteRecord(const std::string& userId, const std::string& json) override {
    return m_Inner.WriteRecord(userId, json);
  }
  std::shared_ptr<BFAuthReply> ReadRecord(const std::string& userId) override { return m_Inner.ReadRecord(userId); }

 private:
  BFLocalAuthBackend& m_Inner;
  // Each pair holds the inner reply first and the one handed to the caller second.
  std::vector<std::pair<std::shared_ptr<BFAuthReply>, std::shared_ptr<BFAuthReply>>> m_Held;
};

class AccountSyncTest : public SaveTest {
 protected:
  AccountSyncTest() {
    auto contents = std::make_shared<BFContentsCommonCategory>();
    // Limits for IsUploadDue: ten clears are enough by themselves, three are enough once 600 s
    // have passed, and a gold change of 1000 is enough without any clear.
    contents->MaxServerSaveClearStageCount = 10;
    contents->MinServerSaveClearStageCount = 3;
    contents->MaxServerSaveInterTimeSec = 3600;
    contents->MinServerSaveInterTimeSec = 600;
    contents->ForceServerSaveGoldGap = 1000;
    BFSingleton<BFContentsCommonCategory>::SetInstance(contents);
    GameConstants::MaxStageLevel = 100;
    // The file lies outside store and provider, so the record survives when NewDevice replaces
    // both.
    m_Database = m_Root / "online" / "userdb.sqlite";
    NewDevice();
  }
  ~AccountSyncTest() override {
    // The sync holds plain pointers to store and provider, so it is detached before they go. The
    // hooks are dropped as well, since they may refer to locals of a finished test.
    BFAccountSync::Attach(nullptr, nullptr);
    BFAccountSync::SetHooks({});
    // The late backend refers to the one owned by m_Auth, hence this order.
    m_Late.reset();
    m_Auth.reset();
    engine::SingletonRegistry::Get().Clear();
  }

  // A fresh store and provider over the same online database.
  void NewDevice() {
    BFAccountSync::Attach(nullptr, nullptr);
    // The old provider takes its backend with it, so the database is released before the next
    // backend opens it. From here until the assignment below, m_Backend points at a destroyed
    // object.
    m_Auth.reset();
    m_Store = std::make_unique<BFLocalSaveManager>();
    auto backend = std::make_unique<BFLocalAuthBackend>(m_Database, "auth-user-1");
    // The pointer is taken before the move; afterwards the provider owns the backend and the tests
    // still need it for Drain and the failure switches.
    m_Backend = backend.get();
    m_Auth = std::make_unique<BFAuthProvider>(std::move(backend));
    BFAccountSync::Attach(m_Store.get(), m_Auth.get());
  }

  // Frames until every reply in flight has been picked up; each frame first waits for the
  // replies the last one asked for, so no frame depends on how fast the worker threads are.
  void Settle() {
    for (int frame = 0; frame < 100; ++frame) {
      m_Backend->Drain();
      BFAccountSync::Tick();
      // Both states are asked, because a tick that picks up one reply can start the next request,
      // such as an upload after a sign-in.
      if (!BFAccountSync::IsBusy() && !BFAccountSync::IsUploading()) return;
    }
    FAIL() << "replies never came";
  }

  void SignIn(bool expectOk = true) {
    // The callback writes to this local, so Settle has to run before the helper returns. The flag
    // also catches a callback that never came.
    bool answered = false;
    BFAccountSync::SignIn([&](bool ok, const std::string&) {
      answered = true;
      EXPECT_EQ(ok, expectOk);
    });
    Settle();
    EXPECT_TRUE(answered);
  }

  std::string CloudText() {
    // Goes to the backend directly, so reading changes nothing in the sync. An empty text means
    // that there is no record.
    auto reply = m_Backend->ReadRecord("auth-user-1");
    m_Backend->Drain();
    return reply->Text;
  }

  BFLocalData_Account& Account() { return m_Store->Account(); }

  std::filesystem::path m_Database;
  std::unique_ptr<BFLocalSaveManager> m_Store;
  std::unique_ptr<BFAuthProvider> m_Auth;
  BFLocalAuthBackend* m_Backend = nullptr;
  // A second provider over the same backend, for a late sign-in.
  std::unique_ptr<BFAuthProvider> m_Late;
};

TEST_F(AccountSyncTest, UploadThenDownloadOnANewDevice) {
  Account() = MakeAccount(5);
  Account().UserData.BestClearStageLevel = 42;
  SignIn();
  // No cloud record yet: the local account goes up.
  const std::string text = CloudText();
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find(R"("Level":42)"), std::string::npos);
  EXPECT_FALSE(Account().OnlyClientData.NeedSyncFromServer);
  EXPECT_GT(Account().UserData.ServerTimeStamp, 0);

  NewDevice();
  Account().UserData.UserID = "n-fresh";
  Account().UserData.BestClearStageLevel = 3;
  std::vector<int32_t> shown;
  // Only the popup hook is filled; its second and fourth arguments are the local and the cloud
  // level.
  BFAccountSync::SetHooks({[&](int32_t, int32_t localLevel, int32_t, int32_t cloudLevel) {
                             shown = {localLevel, cloudLevel};
                           },
                           {},
                           {}});
  SignIn();
  // The cloud is at 42 and this device at 3, yet the record only waits: the local account is
  // replaced after the player confirms, not at sign-in.
  ASSERT_TRUE(BFAccountSync::HasPendingCloudRecord());
  EXPECT_TRUE(Account().OnlyClientData.NeedSyncFromServer);  // nothing goes up while the choice waits
  BFAccountSync::SyncAfterResponse();
  Settle();
  EXPECT_EQ(CloudText(), text);
  BFAccountSync::TryShowDataSyncPopup();
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 42}));

  BFAccountSync::ConfirmCloudRecord();
  const BFLocalData_Account expected = MakeAccount(5);
  EXPECT_EQ(Account().UserData.UserID, expected.UserData.UserID);
  EXPECT_EQ(Account().UserData.BestClearStageLevel, 42);
  EXPECT_EQ(Account().MailData.MailCount(), expected.MailData.MailCount());
  // The sender does not travel with the record, so a downloaded mail has an empty one.
  EXPECT_EQ(Account().MailData.MailItemList[0].SenderUserID, "");
  EXPECT_TRUE(Account().OnlyClientData.ExistNewMailItem);
  EXPECT_EQ(Account().KitchenData, expected.KitchenData);
  EXPECT_TRUE(Account().OnlyClientData.DailyRewardAccepted);
  EXPECT_TRUE(m_Store->IsDirty());
  EXPECT_EQ(Count("usr_DataSyncConfirm"), 1);
}

TEST_F(AccountSyncTest, UnreadableOrImplausibleCloudRecordIsNeverOverwritten) {
  // The first text breaks off inside the Gold value; the others are valid JSON whose content is
  // refused, such as the negative gold of the last.
  const char* records[] = {R"({"Level":12,"Gold":)", R"({"Level":12,"W01":5})",
                           R"({"Level":12,"ML":[{"ID":1,"Ty":0,"Co":1,"Te":"one"}]})", R"({"Gold":-4})"};
  for (const char* cloud : records) {
    SCOPED_TRACE(cloud);
    NewDevice();
    // Signs in through the provider alone to plant the record, without waking the sync. Each drain
    // lets one step finish before the next: the sign-in before the write, the write before the
    // sign-out.
    ASSERT_TRUE(m_Auth->SignIn() != nullptr);
    m_Backend->Drain();
    m_Auth->WriteCloudRecord(cloud);
    m_Backend->Drain();
    m_Auth->SignOut();

    Account() = MakeAccount(1);
    const BFLocalData_Account before = Account();
    SignIn();
    // Several rounds, because an upload wrongly retried after a later response would also destroy
    // the record.
    for (int i = 0; i < 3; ++i) {
      BFAccountSync::SyncAfterResponse();
      Settle();
    }
    EXPECT_EQ(CloudText(), cloud);
    EXPECT_TRUE(Account().OnlyClientData.NeedSyncFromServer);
    EXPECT_FALSE(BFAccountSync::HasPendingCloudRecord());
    // The flag is the one permitted difference, so it is set back before the whole accounts are
    // compared.
    Account().OnlyClientData.NeedSyncFromServer = before.OnlyClientData.NeedSyncFromServer;
    EXPECT_EQ(Account(), before);
  }
}

TEST_F(AccountSyncTest, FailedUploadIsRetriedAndCountersResetOnlyOnSuccess) {
  Account() = MakeAccount(1);
  SignIn();
  ASSERT_FALSE(CloudText().empty());
  const int64_t stamp = Account().UserData.ServerTimeStamp;

  // Reaches MaxServerSaveClearStageCount, so the upload is due although the last one has only just
  // happened.
  Account().OnlyClientData.StageClearCount = 10;  // due
  m_Backend->SetWritesFail(true);
  BFAccountSync::SyncAfterResponse();
  Settle();
  EXPECT_EQ(Account().OnlyClientData.StageClearCount, 10);
  EXPECT_EQ(Account().UserData.ServerTimeStamp, stamp);
  // Counter and stamp are untouched by the failure, and that is what makes the next response try
  // again.
  EXPECT_TRUE(BFAccountSync::IsUploadDue());

  m_Backend->SetWritesFail(false);
  // Changed between the attempts to show that the retry sends the account as it is now, not the
  // text that failed.
  Account().UserData.Gold = 31337;
  BFAccountSync::SyncAfterResponse();
  Settle();
  EXPECT_EQ(Account().OnlyClientData.StageClearCount, 0);
  EXPECT_EQ(Account().OnlyClientData.LastSaveGold, 31337);
  EXPECT_NE(CloudText().find(R"("Gold":31337)"), std::string::npos);
  EXPECT_FALSE(BFAccountSync::IsUploadDue());
}

TEST_F(AccountSyncTest, FailingOrSlowSignIn) {
  Account() = MakeAccount(1);
  m_Backend->SetSignInFails(true);
  SignIn(false);
  EXPECT_FALSE(BFAccountSync::IsSignedIn());
  BFAccountSync::SyncAfterResponse();
  Settle();
  EXPECT_EQ(CloudText(), "");  // signed out: nothing is read or written

  m_Backend->SetSignInFails(false);
  LateSignInBackend* late = nullptr;
  {
    // Wraps the backend still owned by m_Auth, so m_Auth stays alive while the sync is attached to
    // m_Late.
    auto backend = std::make_unique<LateSignInBackend>(*m_Backend);
    late = backend.get();
    m_Late = std::make_unique<BFAuthProvider>(std::move(backend));
  }
  BFAccountSync::Attach(m_Store.get(), m_Late.get());
  int calls = 0;
  BFAccountSync::SignIn([&](bool, const std::string&) { ++calls; });
  BFAccountSync::SignIn([&](bool, const std::string&) { calls += 100; });  // ignored while busy
  for (int frame = 0; frame < 3; ++frame) {
    // This finishes the inner reply only; the sync waits on the outer one and must stay busy.
    m_Backend->Drain();
    BFAccountSync::Tick();
    EXPECT_TRUE(BFAccountSync::IsBusy()) << "frame " << frame;
  }
  EXPECT_EQ(calls, 0);
  late->Answer();
  Settle();
  // One call, not 101: the second sign-in was dropped together with its callback.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(BFAccountSync::IsSignedIn());
}

TEST_F(AccountSyncTest, WhoIsAheadAndWhenAnUploadIsDue) {
  Account() = MakeAccount(1);
  BFLocalUserData& l = Account().UserData;
  // Below the top level stars do not count (50 against 50 with 1 and 9 stars is a tie), but
  // purchases do, as the row with 1 and 2 shows.
  struct Case {
    int32_t localLevel, cloudLevel, localStars, cloudStars, localBuys, cloudBuys;
    bool cloudAhead, localAhead;
  } cases[] = {
      {10, 12, 0, 0, 0, 0, true, false},    {12, 10, 0, 0, 0, 0, false, true},  {50, 50, 1, 9, 0, 0, false, false},
      {50, 50, 0, 0, 1, 2, true, false},    {100, 100, 1, 9, 5, 0, true, true}, {100, 100, 9, 1, 0, 5, true, true},
      {100, 100, 5, 5, 1, 1, false, false},
  };
  // At the top level more stars put a copy ahead, and so do more purchases: both can be ahead
  // (the cloud is asked first).
  for (const Case& c : cases) {
    l.BestClearStageLevel = c.localLevel;
    l.TotalStarCount = c.localStars;
    l.TotalPurchaseCount = c.localBuys;
    BFUserAuthServerData cloud;
    cloud.Level = c.cloudLevel;
    cloud.Star = c.cloudStars;
    cloud.Purchase = c.cloudBuys;
    EXPECT_EQ(BFAccountSync::IsCloudAhead(cloud), c.cloudAhead) << c.localLevel << " " << c.cloudLevel;
    EXPECT_EQ(BFAccountSync::IsLocalAhead(cloud), c.localAhead) << c.localLevel << " " << c.cloudLevel;
  }

  // With a fixed clock the ages below are exact; the stamp is in milliseconds, the limits are in
  // seconds.
  BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + 1'800'000'000LL * BFTimeUtil::TicksPerSecond, 0);
  BFLocalOnlyClientData& d = Account().OnlyClientData;
  d.NeedSyncFromServer = false;
  d.LastSaveGold = l.Gold;
  l.ServerTimeStamp = BFTimeUtil::UnixTimeMilliseconds() - 100'000;  // 100 s ago
  // Nine clears are one short of the sure limit of ten but above the lower limit of three, so the
  // age of the last upload decides.
  d.StageClearCount = 9;
  EXPECT_FALSE(BFAccountSync::IsUploadDue());
  l.ServerTimeStamp -= 600'000;  // 700 s ago, past the short interval
  EXPECT_TRUE(BFAccountSync::IsUploadDue());
  d.StageClearCount = 0;
  EXPECT_FALSE(BFAccountSync::IsUploadDue());
  // A loss of 1000 gold reaches the gap as well, here with no stage cleared.
  l.Gold = d.LastSaveGold - 1000;
  EXPECT_TRUE(BFAccountSync::IsUploadDue());
  d.NeedSyncFromServer = true;
  // The gold gap still stands, but the flag blocks it: nothing may go up before the cloud record
  // has been dealt with.
  EXPECT_FALSE(BFAccountSync::IsUploadDue());
  l.ServerTimeStamp = 0;
  d.NeedSyncFromServer = false;
  l.Gold = d.LastSaveGold;
  // With no clears and no gold gap, the zero stamp alone makes the upload due.
  EXPECT_TRUE(BFAccountSync::IsUploadDue());
  // The fixture's destructor does not release the clock, so the test does it here.
  BFTimeUtil::ResetWallClock();
}

}  // namespace
