// The developer cheat popup of a development build: its buttons reach the on-device server and
// change the saved account. (That a build without the developer tools has none is checked on the
// build graph by the dev_tools_option test.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/ui/text_input.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/popups/popup_helper.h"
#include "game/popups/popup_request.h"
#include "game/services/local_notification.h"
#include "tests/game/popups/popup_server_scene.h"
#if VELMIRA_DEV_TOOLS
#include "game/devtools/cheat/cheat_popup.h"
#endif

namespace {

#if VELMIRA_DEV_TOOLS

struct Sent {
  int32_t Channel;
  std::string Title;
  int64_t Delay;
  bool operator==(const Sent&) const = default;
};

class RecordingSender final : public BFNotificationSender {
 public:
  explicit RecordingSender(std::vector<Sent>* sent) : m_Sent(sent) {}
  bool Init() override { return true; }
  void Release() override {}
  void Schedule(int32_t channel, const std::string& title, const std::string& text, int32_t badge,
                int64_t delay) override {
    EXPECT_EQ(text, BFCheatTools::NotificationText);
    EXPECT_EQ(badge, 0);
    m_Sent->push_back({channel, title, delay});
  }
  void CancelAllScheduled() override {}
  void CancelAllDisplayed() override {}

 private:
  std::vector<Sent>* m_Sent;
};

class CheatPopup : public velmira_testing::PopupServerScene {
 public:
  CheatPopup() {
    BFRegisterCheatTools();
    m_Texts[BFPopup_Cheat::PromptTitleTextId] = "Input";
    m_Texts[BFPopup_Cheat::NotNumberTextId] = "Not a number";
  }
  ~CheatPopup() override {
    BFNotificationCenter::Release();
    engine::Device::ResetForTests();
  }

  BFPopup_Cheat* Open(bool thirdTab = false) {
    auto request = std::make_shared<CheatPopupRequest>();
    request->ShowThirdTab = thirdTab;
    EXPECT_TRUE(m_Manager->Show(request));
    Seconds(0.5);
    return dynamic_cast<BFPopup_Cheat*>(m_Manager->GetPopup(BFPopupType::Cheat));
  }
  std::string CommonText() const { return TextAt(m_Manager->GetPopup(BFPopupType::Common), "Context"); }
};

TEST_F(CheatPopup, OpensOnItsFirstOrThirdTabAndOnlyForItsOwnRequest) {
  BFPopup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ActiveTab(), 0);
  EXPECT_EQ(TextAt(popup, "Window/Tab0/PossibleStartLevel"), "1 ~ " + std::to_string(GameConstants::MaxStageLevel));
  Tap(Find(popup, "Window/TabButton1"));
  EXPECT_EQ(popup->ActiveTab(), 1);
  m_Manager->CloseAll();
  Seconds(0.5);
  EXPECT_EQ(Open(true)->ActiveTab(), 2);
  EXPECT_NE(TextAt(popup, "Window/Tab2/DeviceInfo").find("W : "), std::string::npos) << "the device text";
  m_Manager->CloseAll();
  Seconds(0.5);
  auto other = std::make_shared<BFPopupRequest>(BFPopupType::Cheat);
  EXPECT_FALSE(m_Manager->Show(other)) << "a request of another class";
}

// Each button sends its command; the saved account shows its effect.
TEST_F(CheatPopup, TheAccountButtonsChangeTheSavedAccount) {
  Account().UserData.Gold = 50;
  for (int i = 0; i < 3; ++i) {
    *Account().UserData.RuneCount(i) = i;
    *Account().UserData.BoostCount(i) = 10 + i;
  }
  BFPopup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  Tap(Find(popup, "Window/Tab0/GetGold"));
  EXPECT_EQ(Saved().UserData.Gold, 10050);
  Tap(Find(popup, "Window/Tab0/GetConsumeItems"));
  BFLocalData_Account saved = Saved();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(*saved.UserData.RuneCount(i), i + 100) << "rune " << i;
    EXPECT_EQ(*saved.UserData.BoostCount(i), 10 + i + 100) << "booster " << i;
  }
  // Without free hearts running, two presses give two hours from now.
  Tap(Find(popup, "Window/Tab0/StartFreeHeartTime"));
  EXPECT_EQ(Saved().OnlyClientData.EndWingFreeTimeSec, kNow + 3600);
  Tap(Find(popup, "Window/Tab0/StartFreeHeartTime"));
  EXPECT_EQ(Saved().OnlyClientData.EndWingFreeTimeSec, kNow + 7200);
  Tap(Find(popup, "Window/Tab0/EndFreeHeartTime"));
  EXPECT_EQ(Saved().OnlyClientData.EndWingFreeTimeSec, 0);
  EXPECT_TRUE(popup->IsShow()) << "the popup stays open";
}

TEST_F(CheatPopup, AnUnknownRewardIsNotAvailableAndSavesNothingAndANonNumberIsRefused) {
  Account().UserData.Gold = 50;
  m_Store->MarkDirty();
  ASSERT_EQ(Saved().UserData.Gold, 50);
  BFPopup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->OnClickTabButton(popup->m_Tabs[1].Get());
  popup->m_LBRewardDrop->SetValue("4242");
  Tap(Find(popup, "Window/Tab1/RewardDrop"));
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::Common));
  EXPECT_EQ(CommonText(), "Not available\nRewardID : 4242");
  EXPECT_EQ(Saved().UserData.Gold, 50);
  EXPECT_TRUE(popup->IsShow());
  m_Manager->ClosePopup(BFPopupType::Common);
  Seconds(0.5);
  popup->m_LBRewardDrop->SetValue("99999999999");
  Tap(Find(popup, "Window/Tab1/RewardDrop"));
  EXPECT_EQ(CommonText(), "Not a number") << "beyond an id";
}

TEST_F(CheatPopup, TheDeviceTestsScheduleFourRemindersAndFitTheResolution) {
  std::vector<Sent> sent;
  BFNotificationCenter::Init(std::make_unique<RecordingSender>(&sent));
  BFPopup_Cheat* popup = Open(true);
  ASSERT_NE(popup, nullptr);
  Tap(Find(popup, "Window/Tab2/RegisterPush"));
  const std::vector<Sent> expected = {
      {BFLocalNotification::ChannelOf(NotificationKind::FullStamina), "heart", 70000},
      {BFLocalNotification::ChannelOf(NotificationKind::ReconnectingInduce), "longtimenosee", 70010},
      {BFLocalNotification::ChannelOf(NotificationKind::DailyReward), "morning", 70020},
      {BFLocalNotification::ChannelOf(NotificationKind::EveryDay), "evening", 70030},
  };
  EXPECT_EQ(sent, expected);

  struct Case {
    int w, h, fitW, fitH;
  };
  for (const Case& c : {Case{1080, 2340, 720, 1560}, Case{1536, 2048, 960, 1280}}) {
    engine::Device::ResetForTests();
    engine::DeviceOverrides o;
    o.screenWidth = c.w;
    o.screenHeight = c.h;
    engine::Device::SetOverrides(o);
    popup->OnClickResolutionChange();
    EXPECT_EQ(engine::Device::ScreenWidth(), c.fitW) << c.w << "x" << c.h;
    EXPECT_EQ(engine::Device::ScreenHeight(), c.fitH) << c.w << "x" << c.h;
    EXPECT_TRUE(engine::Device::IsFullScreen());
  }
}

#endif

}  // namespace
