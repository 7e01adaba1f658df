// Adverts and the rewarded-advert flow over the local advertising stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "engine/core/singleton_registry.h"
#include "engine/online/ad_service.h"
#include "engine/online/analytics_service.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/player/local_save_manager.h"
#include "game/player/reward_grant.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"
#include "game/services/online_services.h"
#include "game/services/reward_ads_helper.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::LocalAdService;
using engine::ReplyMode;
using ShowEnd = engine::LocalAdService::ShowEnd;

// Drives the rewarded-advert flow from request to answer against a scripted local advert service.
// The constructor installs game data, a save store, the online services and the helper's hooks,
// then creates BFAdsManager and ticks until the first advert is loaded. Tests script loads and
// shows on m_Ads, start a flow through BFRewardAdsHelper and tick the engine, since answers,
// timeouts and reloads arrive with the frames. The hooks record locks, toasts and retry popups in
// members, which the tests then compare with the expected outcome.
class RewardAdsTest : public engine::testing::EngineTest {
 protected:
  RewardAdsTest() {
    // An account whose heart and revival advert allowances are full, to see them spent.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-ads-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX inside the buffer it is given, which is why pattern is
    // a mutable string and not a literal. The data folder is set before the prefs and the store
    // come up, so they start in this fresh directory.
    m_Dir = mkdtemp(pattern.data());
    engine::DataFolder::SetSetting(m_Dir);
    engine::Prefs::ResetCurrent();
    m_Contents->MaxRewardAdsHeartCount = kMaxAllowance;
    m_Contents->RewardAdsHeartFillIntervalTimeSec = 3600;
    m_Contents->MaxRewardAdsRevivalCount = kMaxAllowance;
    m_Contents->RewardAdsRevivalFillIntervalTimeSec = 3600;
    BFSingleton<BFContentsCommonCategory>::SetInstance(m_Contents);
    m_Store->Init();
    BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
    // Both allowances must be full before a flow runs, because UsedAllowances measures spending
    // from the full total.
    FillAllowances();
    BFOnlineServices services;
    services.Analytics = m_Analytics;
    services.Attribution = m_Attribution;
    services.Ads = m_Ads;
    BFOnlineServices::Install(services);
    BFAnalytics::Init();
    BFAttributionHelper::Initialize();
    // The hooks capture this, so they must be taken out again before the fixture's members are
    // destroyed.
    BFRewardAdsHelper::Hooks hooks;
    // Both lock pairs feed one counter per key. A lock raises it and an unlock lowers it, so a
    // balanced flow ends at 0, while a missing unlock leaves 1 and a surplus one leaves -1.
    hooks.NetLock = [this](const std::string& key, float) { ++m_Locks[key]; };
    hooks.NetUnLock = [this](const std::string& key) { --m_Locks[key]; };
    hooks.DirectLock = [this](const std::string& key) { ++m_Locks[key]; };
    hooks.DirectUnLock = [this](const std::string& key) { --m_Locks[key]; };
    hooks.ShowToast = [this](int32_t id) { m_Toasts.push_back(id); };
    hooks.ShowRetryPopup = [this](const std::string& failure, std::function<void(bool)> answer) {
      m_RetryFailures.push_back(failure);
      // Holding keeps the popup open: the callback is stored and the flow stays unanswered until
      // the test calls m_HeldAnswer itself.
      if (m_HoldAnswer) {
        m_HeldAnswer = std::move(answer);
        return;
      }
      // Scripted answers are used up from the front, and an empty list counts as No, so a flow
      // cannot retry forever by accident.
      bool yes = !m_RetryAnswers.empty() && m_RetryAnswers.front();
      if (!m_RetryAnswers.empty()) m_RetryAnswers.erase(m_RetryAnswers.begin());
      answer(yes);
    };
    BFRewardAdsHelper::SetHooks(hooks);
    // At 0.1 s a frame an advert plays for about 5 frames, well inside Watch's frame limit.
    m_Ads->SetPlaySeconds(0.5);
    BFAdsManager::CreateInstance();
    Frames(5);  // started, initialised, first advert loaded
  }
  ~RewardAdsTest() override {
    // Emptied first, so that nothing torn down below can call a lambda that refers to this
    // fixture.
    BFRewardAdsHelper::SetHooks({});
    BFAttributionHelper::Release();
    BFAnalytics::Release();
    // Reset by hand, because a base class member would otherwise outlive this destructor body and
    // the engine would still be there after the services and singletons below are gone.
    m_Engine.reset();
    BFOnlineServices::Install({});
    BFSingleton<BFLocalSaveManager>::SetInstance(nullptr);
    BFSingleton<BFContentsCommonCategory>::SetInstance(nullptr);
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    std::error_code ec;
    // The error_code overload reports filesystem errors instead of throwing, which matters inside
    // a destructor.
    std::filesystem::remove_all(m_Dir, ec);
  }

  void FillAllowances() {
    // A modify time of zero makes an allowance count as full. After this call UsedAllowances gives
    // 10 - 5 - 5 = 0.
    m_Store->Account().OnlyClientData.RewardAdsHeartModifyTimeSec = 0;
    m_Store->Account().OnlyClientData.RewardAdsRevivalModifyTimeSec = 0;
  }
  // Heart and revival advert allowances spent since they were last filled.
  int UsedAllowances() const {
    // The two kinds are summed, so one spent heart advert gives 10 - 4 - 5 = 1, and so does one
    // spent revival advert. The result does not tell which kind was used.
    return 2 * kMaxAllowance - BFGameUtil::RewardAdsHeartCount() - BFGameUtil::RewardAdsRevivalCount();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine().Tick();
  }
  // Runs frames until the flow answered (or the limit).
  std::optional<bool> Watch(RewardAdsType type, int frameLimit = 600) {
    // Shared with the callback, so an answer that comes after Watch has returned still writes to
    // live memory. If the frame limit passes first the result stays empty, which equals neither
    // true nor false and fails either expectation.
    auto answer = std::make_shared<std::optional<bool>>();
    m_Answers = 0;
    BFRewardAdsHelper::ShowRewardAds(type, [this, answer](bool ok) {
      ++m_Answers;
      *answer = ok;
    });
    // The default 600 frames are 60 s, longer than both the 20 s load timeout and the 35 s show
    // watchdog, so those can run out inside one call.
    for (int i = 0; i < frameLimit && !answer->has_value(); ++i) engine().Tick();
    Frames(3);  // anything late would show up now
    return *answer;
  }
  bool LocksReleased() const {
    // Counts are kept for the whole test, so a lock leaked by one table case also fails the cases
    // after it.
    for (const auto& [key, count] : m_Locks)
      if (count != 0) return false;
    return true;
  }

  std::shared_ptr<LocalAdService> m_Ads = std::make_shared<LocalAdService>();
  std::shared_ptr<engine::RecordingAnalyticsSink> m_Analytics = std::make_shared<engine::RecordingAnalyticsSink>();
  std::shared_ptr<engine::RecordingAnalyticsSink> m_Attribution = std::make_shared<engine::RecordingAnalyticsSink>();
  std::map<std::string, int> m_Locks;
  std::vector<int32_t> m_Toasts;
  // Used as the maximum for both kinds, which is what lets UsedAllowances start from twice this
  // value.
  static constexpr int32_t kMaxAllowance = 5;
  std::filesystem::path m_Dir;
  std::shared_ptr<BFContentsCommonCategory> m_Contents = std::make_shared<BFContentsCommonCategory>();
  std::shared_ptr<BFLocalSaveManager> m_Store = std::make_shared<BFLocalSaveManager>();
  std::vector<std::string> m_RetryFailures;
  std::vector<bool> m_RetryAnswers;
  // Counts answers to flows started through Watch, which resets it. Flows started directly with
  // ShowRewardAds do not touch it.
  int m_Answers = 0;
  bool m_HoldAnswer = false;
  std::function<void(bool)> m_HeldAnswer;
};

TEST_F(RewardAdsTest, ManagerStartsTheServiceQuietlyAndLoadsTheFirstAdvert) {
  BFAdsManager* manager = BFAdsManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsInitComplete());
  EXPECT_FLOAT_EQ(m_Ads->AppVolume(), 0.2f);
  EXPECT_TRUE(manager->IsLoaded(AdsKind::RewardedVideo));
  manager->Load(AdsKind::RewardedVideo);  // its load is still counted as requested
  EXPECT_EQ(m_Analytics->Count("dev_AdsAlreadyLoaded"), 0);
  // Clear ends the requested state but keeps the loaded advert. The next Load therefore gets as
  // far as finding it loaded and reports that, and the service still sees a single load.
  manager->Find(AdsKind::RewardedVideo)->Clear();
  manager->Load(AdsKind::RewardedVideo);
  EXPECT_EQ(m_Analytics->Count("dev_AdsAlreadyLoaded"), 1);
  EXPECT_EQ(m_Ads->LoadCount(), 1);
}

// The networks hear the answer the player recorded, and no consent without one.
TEST_F(RewardAdsTest, TheNetworksGetTheRecordedConsentAnswerNeverAGrantedDefault) {
  EXPECT_FALSE(m_Ads->NetworkConsent().has_value()) << "outside the consent regions the start hands nothing over";
  struct Case {
    const char* name;
    std::function<bool()> answer;
    bool granted;
  } cases[] = {
      {"no answer source", {}, false}, {"refused", [] { return false; }, false}, {"agreed", [] { return true; }, true}};
  // An absent answer source must give the same result as a refusal. consentRequired stays true in
  // all three cases, so it must not be read as the player's answer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BFAdsManager::SetConsentAnswer(c.answer);
    BFAdsManager::SettingGDPR();
    ASSERT_TRUE(m_Ads->NetworkConsent().has_value());
    const engine::AdNetworkConsent& consent = *m_Ads->NetworkConsent();
    EXPECT_TRUE(consent.consentRequired);
    EXPECT_EQ(consent.consentText, c.granted ? "1" : "0");
    EXPECT_EQ(consent.userConsent, c.granted);
    EXPECT_EQ(consent.userConsentText, c.granted ? "1" : "0");
    EXPECT_EQ(consent.gdprConsent, c.granted ? 1 : 0);
  }
  // The answer source is set through a static call and the fixture's destructor does not reset it,
  // so it is emptied here.
  BFAdsManager::SetConsentAnswer({});
}

TEST_F(RewardAdsTest, EachShowEndGivesItsAnswerToastAndReload) {
  struct Case {
    ShowEnd End;
    RewardAdsType Type;
    bool Answer;
    std::vector<int32_t> Toasts;
    std::string Event;
    bool Reloads;
    int Allowances;
  };
  // Heart and Revival spend an allowance when the answer is true. Roulette is also answered true
  // but spends none, and the cancelled Revival keeps its allowance.
  const Case cases[] = {
      {ShowEnd::WatchedToEnd, RewardAdsType::Heart, true, {}, "chk_ShowRewardAds", true, 1},
      {ShowEnd::WatchedToEnd, RewardAdsType::Roulette, true, {}, "chk_ShowRewardAds", true, 0},
      {ShowEnd::ClosedEarly, RewardAdsType::Revival, false, {602114}, "chk_CancelRewardAds", true, 0},
      {ShowEnd::FailsToShow, RewardAdsType::FreePresent, false, {605442}, "chk_FailedRewardAds", false, 0},
      // The service goes silent: the watchdog answers Finished after 35 s, as the advert was shown.
      {ShowEnd::Silent, RewardAdsType::Revival, true, {}, "chk_ShowRewardAds", true, 1},
  };
  for (const Case& c : cases) {
    // Both WatchedToEnd cases print the same trace number, so tell them apart by the reward type
    // or the allowances.
    SCOPED_TRACE(static_cast<int>(c.End));
    m_Toasts.clear();
    // Without refilling, the heart advert spent in the first case would still be counted in the
    // Roulette case, giving 1 where 0 is expected.
    FillAllowances();
    // Three cases expect exactly one chk_ShowRewardAds, so events from earlier cases must not
    // remain.
    m_Analytics->Clear();
    m_Attribution->Clear();
    // A failed show leaves the advert to the 30 s retry; start each case from a loaded advert.
    BFAdsManager::Instance()->ClearAndDestroyAd(AdsKind::RewardedVideo);
    BFAdsManager::Instance()->Load(AdsKind::RewardedVideo);
    Frames(2);
    ASSERT_TRUE(BFRewardAdsHelper::IsLoaded(AdsKind::RewardedVideo));
    // Taken after the preparing load, so a higher count later can come only from the flow's own
    // reload.
    int loadsBefore = m_Ads->LoadCount();
    m_Ads->SetShowEnd(c.End);

    // 500 frames are 50 s, enough for the silent case to reach the 35 s watchdog.
    EXPECT_EQ(Watch(c.Type, 500), c.Answer);
    EXPECT_EQ(m_Answers, 1);
    EXPECT_TRUE(LocksReleased());
    EXPECT_EQ(m_Toasts, c.Toasts);
    EXPECT_EQ(m_Analytics->Count(c.Event), 1);
    EXPECT_EQ(m_Analytics->Count("chk_ClickRewardAds"), 1);
    EXPECT_EQ(UsedAllowances(), c.Allowances);
    // A failed show gives no reload here, because its 30 s retry lies far beyond the three extra
    // frames Watch runs.
    EXPECT_EQ(m_Ads->LoadCount() > loadsBefore, c.Reloads);
    EXPECT_EQ(m_Attribution->Count("ad_rewarded"), c.Answer ? 1 : 0);
    EXPECT_EQ(m_Analytics->Count("dev_ADFinishInCoroutine"), c.End == ShowEnd::Silent ? 1 : 0);
  }
}

TEST_F(RewardAdsTest, RewardAndCloseInTwoFramesAnswerOnceAndReportTheLateClose) {
  m_Ads->SetShowEnd(ShowEnd::RewardThenClose);
  EXPECT_EQ(Watch(RewardAdsType::IngameClear), true);
  EXPECT_EQ(m_Answers, 1);
  EXPECT_EQ(m_Toasts, std::vector<int32_t>{}) << "the later close is not a cancel";
  // The advert was destroyed and reloaded at once, so its late close never arrives; a close
  // queued by the old advert object is reported instead of answered.
  BFAdsManager::Instance()->Find(AdsKind::RewardedVideo)->QueueResult(AdsResult::UserCanceld);
  // One frame takes up the queued close. No flow is waiting for a result, so it shows up as an
  // event.
  Frames(1);
  EXPECT_EQ(m_Analytics->Count("dev_AdsEventNoneCallback"), 1);
}

TEST_F(RewardAdsTest, LoadFailureOffersARetryWithTheServicesMessage) {
  // The advert loaded by the constructor has to go first, otherwise the flow would show it and
  // never reach the scripted load failure.
  BFAdsManager::Instance()->ClearAndDestroyAd(AdsKind::RewardedVideo);
  m_Ads->SetLoadScript({ReplyMode::Refuse}, "No fill");
  m_RetryAnswers = {false};
  EXPECT_EQ(Watch(RewardAdsType::Heart), false);
  EXPECT_TRUE(LocksReleased());
  EXPECT_EQ(m_RetryFailures, std::vector<std::string>{"No fill"});
  EXPECT_EQ(m_Analytics->Count("dev_AdsLoadFailed"), 1);
  EXPECT_EQ(UsedAllowances(), 0);

  // The player taps Yes a little later; this time the advert comes, answered from a worker thread.
  m_RetryFailures.clear();
  m_HoldAnswer = true;
  BFAdsManager::Instance()->ClearAndDestroyAd(AdsKind::RewardedVideo);
  auto answer = std::make_shared<std::optional<bool>>();
  BFRewardAdsHelper::ShowRewardAds(RewardAdsType::Heart, [answer](bool ok) { *answer = ok; });
  // The Refuse script is still in force, so this flow fails its first load too, and the popup hook
  // stores the answer.
  for (int i = 0; i < 10 && !m_HeldAnswer; ++i) engine().Tick();
  ASSERT_TRUE(m_HeldAnswer);
  // Changed only once the popup is up. Any earlier, the first load could succeed, no popup would
  // open and m_HeldAnswer would stay empty.
  m_Ads->SetLoadScript({ReplyMode::OffThread, 0.01});
  Frames(3);
  m_HeldAnswer(true);
  for (int i = 0; i < 100 && !answer->has_value(); ++i) {
    // Waits for the worker thread before the tick. Without it the 100 frames could be over in real
    // time before the worker has replied.
    m_Ads->JoinWorkers();
    engine().Tick();
  }
  EXPECT_EQ(*answer, true);
  // One popup in total: the first load was refused and the retried one was not.
  EXPECT_EQ(m_RetryFailures.size(), 1u);
  EXPECT_TRUE(LocksReleased());
}

TEST_F(RewardAdsTest, LoadThatNeverAnswersTimesOutAfterTwentySeconds) {
  BFAdsManager::Instance()->ClearAndDestroyAd(AdsKind::RewardedVideo);
  m_Ads->SetLoadScript({ReplyMode::NeverAnswer});
  m_RetryAnswers = {false};
  auto answer = std::make_shared<std::optional<bool>>();
  BFRewardAdsHelper::ShowRewardAds(RewardAdsType::DailyReward, [answer](bool ok) { *answer = ok; });
  Frames(190);  // 19 s at 0.1 s a frame
  EXPECT_FALSE(answer->has_value());
  // The wait lock is held exactly once while the load is pending.
  EXPECT_EQ(m_Locks[BFRewardAdsHelper::WaitLockKey], 1);
  // This brings the total to 210 frames, 21 s, just past the limit. The popup then opens with
  // "timeout" and the scripted No ends the flow.
  Frames(20);
  EXPECT_EQ(*answer, false);
  EXPECT_EQ(m_RetryFailures, std::vector<std::string>{"timeout"});
  EXPECT_EQ(m_Analytics->Count("dev_AdsLoadTimeOut"), 1);
  EXPECT_TRUE(LocksReleased());
}

TEST_F(RewardAdsTest, FailedLoadReloadsByItselfThirtySecondsLater) {
  BFAdsManager* manager = BFAdsManager::Instance();
  manager->ClearAndDestroyAd(AdsKind::RewardedVideo);
  // An empty failure message is replaced, as the "unknown error" expectation below shows.
  m_Ads->SetLoadScript({ReplyMode::Refuse}, "");
  manager->Load(AdsKind::RewardedVideo);
  Frames(2);
  EXPECT_TRUE(manager->IsLoadInBackground(AdsKind::RewardedVideo));
  EXPECT_EQ(manager->GetFailedMsg(AdsKind::RewardedVideo), "unknown error");
  int loads = m_Ads->LoadCount();
  // Sent while the 30 s retry is pending. It is refused as well, so the wait measured below starts
  // from this second failure.
  manager->Load(AdsKind::RewardedVideo);  // the player's own load goes at once
  EXPECT_EQ(m_Ads->LoadCount(), loads + 1);
  Frames(2);
  loads = m_Ads->LoadCount();
  m_Ads->SetLoadScript({});
  // 29 s after the second failure nothing has been loaded. The next 15 frames pass the 30 s mark
  // and bring exactly one load, which the default script lets succeed.
  Frames(290);
  EXPECT_EQ(m_Ads->LoadCount(), loads);
  Frames(15);
  EXPECT_EQ(m_Ads->LoadCount(), loads + 1);
  Frames(2);
  EXPECT_TRUE(manager->IsLoaded(AdsKind::RewardedVideo));
}

TEST_F(RewardAdsTest, WithoutManagerTheFlowAnswersFalseAtOnce) {
  BFSingleton<BFAdsManager>::DestroyInstance();
  Frames(1);
  std::optional<bool> answer;
  // No frame runs between the call and the check, so the answer must come inside the call itself.
  // The ad break below must likewise continue at once, or the game would wait on it.
  BFRewardAdsHelper::ShowRewardAds(RewardAdsType::Heart, [&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  bool continued = false;
  BFRewardAdsHelper::ShowAdBreak(0, [&] { continued = true; });
  EXPECT_TRUE(continued);
}

}  // namespace
