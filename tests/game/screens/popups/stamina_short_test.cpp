// The heart-shortage popup over the local server: what it shows for the hearts and the advert
// allowance, and the gold purchase touched through its button.
#include <algorithm>
#include <memory>

#include "engine/online/ad_service.h"
#include "game/player/account_logic.h"
#include "game/player/reward_grant.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/stamina_short_popup.h"
#include "game/services/ads_manager.h"
#include "game/services/online_services.h"
#include "popup_server_scene.h"

namespace {

using Popup = BFPopup_StaminaShort;

// Sets up an account with no hearts, 5000 gold and a full advert allowance, next to the prices and
// limits the popup reads. A test changes that account, opens the popup by a request, touches its
// parts by path and reads the account back. Hearts and advert hearts are not set as counts: they
// follow from a timestamp measured against the pinned clock, so moving the timestamp back gives
// more of them. What decides the popup's opening state has to be set before Open.
class StaminaShort : public velmira_testing::PopupServerScene {
 public:
  StaminaShort() {
    m_Contents->SteminaImmediateBuyCost = 1200;
    m_Contents->SteminaImmediateBuyReawrdCount = 5;
    m_Contents->RewardAdsStaminaRewardCount = 2;
    m_Contents->MaxRewardAdsHeartCount = 3;
    m_Contents->RewardAdsHeartFillIntervalTimeSec = 3600;
    Account().UserData.Gold = 5000;
    Account().UserData.HeartModifyTimeSec = kNow;                            // no hearts
    // An advert heart returns every 3600 s, so three hours back makes 3, the maximum set above.
    Account().OnlyClientData.RewardAdsHeartModifyTimeSec = kNow - 3 * 3600;  // every advert heart
    m_Texts = {{Popup::TitleTextId, "Out of hearts"},
               {Popup::BuyDoneTitleTextId, "Hearts bought"},
               {Popup::DoneTextId, "Your hearts are full."},
               {Popup::AdsCaptionTextId, "Watch an advert"}};
  }

  // The 0.3 s lets the popup finish opening before a test touches it. The result may be null, so
  // tests check it before use.
  Popup* Open() {
    BFPopupHelper::RequestPopup(std::make_shared<StaminaShortPopupRequest>());
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Popup>(BFPopupType::StaminaShort);
  }
};

TEST_F(StaminaShort, HeartsAndAdvertAllowanceAreShownAsTheAccountHasThem) {
  Popup* popup = Open();
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/Hearts/Count"), "0");
  EXPECT_TRUE(Enabled(popup, "Window/Gold/Buy")) << "no hearts: gold buys them";
  EXPECT_EQ(TextAt(popup, "Window/Gold/Buy/Label"), "1,200");
  EXPECT_EQ(TextAt(popup, "Window/Ads/AdsButton/Reward"), "2");
  EXPECT_TRUE(Enabled(popup, "Window/Ads/AdsButton"));
  EXPECT_FALSE(Active(popup, "Window/Ads/Time"));
  EXPECT_TRUE(Shot(__FILE__, "stamina_short"));

  // A heart refills while it shows: the count follows within a frame.
  Account().UserData.HeartModifyTimeSec = kNow - 1800;
  // A heart takes 1800 s, so a timestamp 1800 s back counts as exactly 1.
  Frame();
  EXPECT_EQ(TextAt(popup, "Window/Hearts/Count"), "1");

  // The advert allowance used up: the button disables and the wait counts down each 0.1 s.
  Account().OnlyClientData.RewardAdsHeartModifyTimeSec = kNow;
  // Longer than one 0.1 s step of the countdown, so at least one update falls within the wait.
  Seconds(0.15);
  EXPECT_FALSE(Enabled(popup, "Window/Ads/AdsButton"));
  EXPECT_TRUE(Active(popup, "Window/Ads/Time"));
  EXPECT_EQ(TextAt(popup, "Window/Ads/Time"), "01:00:00");
  // 3600 - 61 leaves 3539 s, which reads as 58 minutes and 59 seconds.
  PinClock(kNow + 61);
  Seconds(0.15);
  EXPECT_EQ(TextAt(popup, "Window/Ads/Time"), "00:58:59");
  PinClock(kNow + 3600);
  Seconds(0.15);
  EXPECT_TRUE(Enabled(popup, "Window/Ads/AdsButton")) << "the next advert heart enables it";

  // Shown again with hearts left: gold does not buy more.
  m_Manager->CloseAll();
  // Gives the close time to finish before the same popup is asked for again. The clock now stands
  // 5400 s past the heart timestamp, so the account has 3 hearts.
  Seconds(0.5);
  popup = Open();
  EXPECT_FALSE(Enabled(popup, "Window/Gold/Buy"));
}

TEST_F(StaminaShort, InfiniteHeartsShowTheInfiniteIconAndLeaveTheCount) {
  // Hearts are infinite until this time, an hour ahead of the pinned clock.
  Account().OnlyClientData.EndWingFreeTimeSec = kNow + 3600;
  Popup* popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(Active(popup, "Window/Hearts/Free"));
  EXPECT_FALSE(Active(popup, "Window/Hearts/NotFree"));
  EXPECT_EQ(TextAt(popup, "Window/Hearts/Count"), "");
}

TEST_F(StaminaShort, GoldBuysHeartsThroughTheServerAndTheConfirmationClosesBoth) {
  Popup* popup = Open();
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Gold/Buy"));
  Seconds(0.3);
  // 5000 less the price of 1200. The account in memory is checked first, the saved copy after it.
  EXPECT_EQ(Account().UserData.Gold, 3800);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 5);
  EXPECT_EQ(Saved().UserData.Gold, 3800) << "the purchase is saved";
  auto* done = BFPopupHelper::GetPopup<BFPopup_Common>(BFPopupType::Common);
  ASSERT_TRUE(done && done->IsShow());
  EXPECT_EQ(TextAt(done, "Title"), "Hearts bought");
  Tap(Find(done, "Buttons/Confirm/OK"));
  Seconds(0.5);
  EXPECT_FALSE(done->IsShow());
  EXPECT_FALSE(popup->IsShow());
}

TEST_F(StaminaShort, ShortOfGoldSendsNothingAndAFailedPurchaseShowsTheErrorPopup) {
  // One gold under the price, the largest amount that must still be turned down.
  Account().UserData.Gold = 1199;
  Popup* popup = Open();
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Gold/Buy"));
  Seconds(0.3);
  EXPECT_EQ(Account().UserData.Gold, 1199);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::Common));
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::Error));

  // The server refuses when the hearts could not be added (they filled meanwhile).
  Account().UserData.Gold = 5000;
  // Five times 1800 s makes 5 hearts, the maximum. The gold is enough again, so a refusal can only
  // come from the hearts.
  Account().UserData.HeartModifyTimeSec = kNow - 5 * 1800;
  // This is still the popup that opened with no hearts, so its button takes the tap although the
  // hearts have filled since.
  Tap(Find(popup, "Window/Gold/Buy"));
  Seconds(0.3);
  EXPECT_EQ(Account().UserData.Gold, 5000);
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::Error));
  EXPECT_TRUE(popup->IsShow());
}

TEST_F(StaminaShort, EachWatchedAdvertSpendsOneAllowanceUntilTheButtonStops) {
  auto ads = std::make_shared<engine::LocalAdService>();
  // A short advert, so the 1.0 s after each tap covers both its playing and the reward.
  ads->SetPlaySeconds(0.2);
  BFOnlineServices services;
  services.Ads = ads;
  BFOnlineServices::Install(services);
  BFAdsManager::CreateInstance();
  Frame(5);

  int32_t hearts = 0;
  for (int32_t left = 3; left > 0; --left) {
    SCOPED_TRACE(left);
    ASSERT_EQ(BFGameUtil::RewardAdsHeartCount(), left);
    Popup* popup = Open();
    ASSERT_TRUE(popup && Enabled(popup, "Window/Ads/AdsButton"));
    Tap(Find(popup, "Window/Ads/AdsButton"));
    Seconds(1.0);
    // The rounds end at 2, 4 and 5 hearts: the last advert adds one, because the maximum cuts 6
    // down to 5. Unlike the gold button, the advert button stays enabled while hearts are left.
    hearts = std::min(hearts + 2, 5);
    EXPECT_EQ(BFAccountLogic::HeartCount(), hearts);
    EXPECT_EQ(BFGameUtil::RewardAdsHeartCount(), left - 1) << "the watched advert used its allowance";
    m_Manager->CloseAll();
    Seconds(0.5);
  }

  // All three used: the button is off, and a tap through to the handler still gives nothing.
  Popup* popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(Enabled(popup, "Window/Ads/AdsButton"));
  // Calling the handler directly goes round the disabled button, so the handler itself has to
  // refuse. The show count of 3 below proves that no fourth advert was started.
  popup->OnClickStaminaAdsBtn();
  Seconds(1.0);
  EXPECT_EQ(BFAccountLogic::HeartCount(), hearts);
  EXPECT_EQ(ads->ShowCount(), 3);
  // The installed services are global and would otherwise stay in place for the tests that follow.
  BFOnlineServices::Install({});
}

}  // namespace
