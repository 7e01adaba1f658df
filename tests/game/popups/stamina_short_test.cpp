// The heart-shortage popup over the local server and a save of its own: what it shows for the
// hearts and the advert allowance, and the gold purchase touched through its button.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/core/time_util.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/popups/popup_common.h"
#include "game/popups/popup_helper.h"
#include "game/popups/stamina_short_popup.h"
#include "tests/engine/render/golden.h"
#include "tests/support/popup_scene.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;
using Popup = BFPopup_StaminaShort;

class StaminaShort : public velmira_testing::PopupScene {
 public:
  StaminaShort() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-popup-XXXXXX").string();
    m_Dir = mkdtemp(pattern.data());
    engine::DataFolder::SetSetting(m_Dir);
    engine::Prefs::ResetCurrent();
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + kNow * BFTimeUtil::TicksPerSecond, 0);
    auto contents = std::make_shared<BFContentsCommonCategory>();
    contents->HeartFillIntervalSec = 1800;
    contents->HeartMaxCount = 5;
    contents->SteminaImmediateBuyCost = 1200;
    contents->SteminaImmediateBuyReawrdCount = 5;
    contents->RewardAdsStaminaRewardCount = 2;
    contents->MaxRewardAdsHeartCount = 3;
    contents->RewardAdsHeartFillIntervalTimeSec = 3600;
    BFSingleton<BFContentsCommonCategory>::SetInstance(contents);
    m_Store = std::make_shared<BFLocalSaveManager>();
    m_Store->Init();
    BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
    Account().UserData.UserID = "n1";
    Account().UserData.Gold = 5000;
    Account().UserData.HeartModifyTimeSec = kNow;                            // no hearts
    Account().OnlyClientData.RewardAdsHeartModifyTimeSec = kNow - 3 * 3600;  // every advert heart
    m_Texts = {{Popup::TitleTextId, "Out of hearts"},
               {Popup::BuyDoneTitleTextId, "Hearts bought"},
               {Popup::DoneTextId, "Your hearts are full."},
               {Popup::AdsCaptionTextId, "Watch an advert"}};
    engine::Sprite* back = AddSprite(Child("Backdrop"), "white", 720, 1280);
    back->SetColor(engine::Color(0.25f, 0.45f, 0.6f, 1));
    m_Layer->GetTransform()->SetAsLastSibling();
  }
  ~StaminaShort() override {
    m_Manager->ReleaseAll();
    BFTimeUtil::ResetWallClock();
    BFSingleton<BFLocalSaveManager>::SetInstance(nullptr);
    BFSingleton<BFContentsCommonCategory>::SetInstance(nullptr);
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Dir, ec);
  }

  BFLocalData_Account& Account() { return m_Store->Account(); }
  Popup* Open() {
    BFPopupHelper::RequestPopup(std::make_shared<StaminaShortPopupRequest>());
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Popup>(BFPopupType::StaminaShort);
  }
  static bool Enabled(const Popup* p, const char* path) {
    engine::GameObject* o = Find(p, path);
    return o && o->GetComponent<engine::Button>()->IsEnabled();
  }
  static bool Active(const Popup* p, const char* path) {
    engine::GameObject* o = Find(p, path);
    return o && o->ActiveInHierarchy();
  }

  std::filesystem::path m_Dir;
  std::shared_ptr<BFLocalSaveManager> m_Store;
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
  engine::SetLayerRecursive(m_Root, engine::kUiLayer);
  Frame(2);
  EXPECT_TRUE(engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__),
                                             "stamina_short", 6.0));

  // A heart refills while it shows: the count follows within a frame.
  Account().UserData.HeartModifyTimeSec = kNow - 1800;
  Frame();
  EXPECT_EQ(TextAt(popup, "Window/Hearts/Count"), "1");

  // The advert allowance used up: the button disables and the wait counts down each 0.1 s.
  Account().OnlyClientData.RewardAdsHeartModifyTimeSec = kNow;
  Seconds(0.15);
  EXPECT_FALSE(Enabled(popup, "Window/Ads/AdsButton"));
  EXPECT_TRUE(Active(popup, "Window/Ads/Time"));
  EXPECT_EQ(TextAt(popup, "Window/Ads/Time"), "01:00:00");
  BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + (kNow + 61) * BFTimeUtil::TicksPerSecond, 0);
  Seconds(0.15);
  EXPECT_EQ(TextAt(popup, "Window/Ads/Time"), "00:58:59");
  BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + (kNow + 3600) * BFTimeUtil::TicksPerSecond, 0);
  Seconds(0.15);
  EXPECT_TRUE(Enabled(popup, "Window/Ads/AdsButton")) << "the next advert heart enables it";

  // Shown again with hearts left: gold does not buy more.
  m_Manager->CloseAll();
  Seconds(0.5);
  popup = Open();
  EXPECT_FALSE(Enabled(popup, "Window/Gold/Buy"));
}

TEST_F(StaminaShort, InfiniteHeartsShowTheInfiniteIconAndLeaveTheCount) {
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
  EXPECT_EQ(Account().UserData.Gold, 3800);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 5);
  EXPECT_TRUE(m_Store->IsDirty()) << "the purchase is to be saved";
  auto* done = BFPopupHelper::GetPopup<BFPopup_Common>(BFPopupType::Common);
  ASSERT_TRUE(done && done->IsShow());
  EXPECT_EQ(TextAt(done, "Title"), "Hearts bought");
  Tap(Find(done, "Buttons/Confirm/OK"));
  Seconds(0.5);
  EXPECT_FALSE(done->IsShow());
  EXPECT_FALSE(popup->IsShow());
}

TEST_F(StaminaShort, ShortOfGoldSendsNothingAndAFailedPurchaseShowsTheErrorPopup) {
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
  Account().UserData.HeartModifyTimeSec = kNow - 5 * 1800;
  Tap(Find(popup, "Window/Gold/Buy"));
  Seconds(0.3);
  EXPECT_EQ(Account().UserData.Gold, 5000);
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::Error));
  EXPECT_TRUE(popup->IsShow());
}

}  // namespace
