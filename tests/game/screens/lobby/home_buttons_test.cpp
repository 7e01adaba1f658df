// The Home tab's shortcut buttons touched in the lobby: the left bar's one-time offer and the
// goods bar's gold and heart buttons each open their popup.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/core/time_util.h"
#include "game/player/player_modules.h"
#include "game/screens/lobby/lobby_widgets.h"
#include "game/screens/lobby/ui_field_left_bar.h"
#include "game/screens/popups/goods_info.h"
#include "lobby_fixture.h"
#include "lobby_scene_fixture.h"

namespace lobby_test {
namespace {

// Logs an account in, enters the lobby, and works the Home tab's widgets, reading popup state,
// bounds and active flags as frames run. Each test begins with Enter and then checks
// HasFatalFailure, because a failed ASSERT inside a helper leaves only that helper. Opens also
// closes the popup it waited for, so one test can try several buttons in turn.
class HomeButtonsTest : public LobbySceneTest {
 protected:
  // The cleared stage is set before Login, so the session and the lobby entered after it start
  // from stage 4.
  void Enter() {
    Account().UserData.BestClearStageLevel = 4;
    Login();
    EnterLobby();
  }
  // Gives the popup up to 60 frames to show and returns that result alone. It then closes it and
  // waits up to 120 frames until none is open, so a leftover popup does not cover the next button.
  // An expected false runs the full 60 frames.
  bool Opens(BFPopupType type) {
    const bool opened = FramesUntil([type] { return BFPopupHelper::IsPopupShowing(type); }, 60);
    BFPopupHelper::ClosePopup(type);
    FramesUntil([] { return !BFPopupHelper::IsAnyPopupOpen(); }, 120);
    return opened;
  }
};

TEST_F(HomeButtonsTest, TheOfferAndTheGoldButtonOpenTheirPopups) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldMainUI_LeftBar* bar = BFUIFieldContents_Home::Get()->m_LeftBar.Get();
  ASSERT_TRUE(bar->m_BundleBuy->GetGameObject()->ActiveInHierarchy()) << "the one-time offer is not bought yet";
  Tap(bar->m_BundleBuy->m_BundleItemObj.Get());
  EXPECT_TRUE(Opens(BFPopupType::AdsBuyInduce));

  Tap(BFUIGoodsInfo::Get()->m_GoldAddButton->GetGameObject());
  EXPECT_TRUE(Opens(BFPopupType::GoldShop));
}

TEST_F(HomeButtonsTest, TheOfferStandsClearOfThePlayButtonAndNoMenuAlarmShows) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_Home* home = BFUIFieldContents_Home::Get();
  BFUIFieldMainUI_LeftBar* bar = home->m_LeftBar.Get();
  const engine::Transform* frame = home->GetTransform();
  const engine::Bounds offer = engine::CalculateRelativeWidgetBounds(frame, bar->m_BundleBuy->m_BundleItemObj.Get());
  const engine::Bounds play = engine::CalculateRelativeWidgetBounds(frame, PlayButton());
  // A gap on one axis is enough, and edges that just touch count as apart. Both boxes are measured
  // relative to the Home transform, so their numbers compare directly.
  const bool apart =
      offer.max.x <= play.min.x || play.max.x <= offer.min.x || offer.min.y >= play.max.y || play.min.y >= offer.max.y;
  EXPECT_TRUE(apart) << "offer " << offer.min.x << "," << offer.min.y << " .. " << offer.max.x << "," << offer.max.y
                     << "; play " << play.min.x << "," << play.min.y << " .. " << play.max.x << "," << play.max.y;

  // Every button carries its menu-open alarm, hidden; no kind asks for it, so asking shows none.
  const std::vector<BFUIMenuOpenButton*> alarms =
      bar->GetGameObject()->GetComponentsInChildren<BFUIMenuOpenButton>(true);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(alarms.empty());
  EXPECT_FALSE(bar->IsPossibleMenuOpenAlarm());
  bar->ShowMenuOpenAlarm();
  for (BFUIMenuOpenButton* alarm : alarms) EXPECT_FALSE(alarm->m_MenuOpenAlarmGroup->ActiveSelf());
}

// Once there is a kitchen its button shares the bottom row: the Play button steps aside for it.
TEST_F(HomeButtonsTest, ThePlayButtonStepsAsideForTheKitchenButton) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_Home* home = BFUIFieldContents_Home::Get();
  const engine::Transform* frame = home->GetTransform();
  ASSERT_TRUE(home->m_KitchenShowButton->GetGameObject()->ActiveInHierarchy());
  // Being off the middle shows only that Play moved; the bounds below show that it moved far
  // enough.
  EXPECT_NE(home->m_StageStartTransform->GetTransform()->LocalPosition().x, home->m_StageStartMiddleX);
  const engine::Bounds kitchen =
      engine::CalculateRelativeWidgetBounds(frame, home->m_KitchenShowButton->GetGameObject());
  const engine::Bounds play = engine::CalculateRelativeWidgetBounds(frame, PlayButton());
  EXPECT_LE(play.max.x, kitchen.min.x) << "play " << play.min.x << " .. " << play.max.x << "; kitchen " << kitchen.min.x
                                       << " .. " << kitchen.max.x;
}

TEST_F(HomeButtonsTest, TheHeartButtonOpensTheShortageOnlyWithNoHeartLeft) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  BFUIGoodsInfo* bar = BFUIGoodsInfo::Get();
  // Calls the handler directly instead of tapping, so the refusal comes from the handler itself,
  // whatever the button's state.
  bar->OnClickAddStamina();
  EXPECT_FALSE(Opens(BFPopupType::StaminaShort)) << "hearts are full";

  // No heart left, on the account and in the player state the bar reads.
  const int64_t now = BFTimeUtil::UnixTimeSeconds();
  Account().UserData.HeartModifyTimeSec = now;
  m_Player->GetModule<BFHeartWalletModule>()->HeartModifyTimeSec = now;
  // The bar gets a few frames to take in the new time before its button must be enabled.
  m_Engine->RunFrames(5);
  ASSERT_TRUE(bar->IsStaminaButtonEnabled());
  Tap(bar->m_StaminaAddButton->GetGameObject());
  EXPECT_TRUE(Opens(BFPopupType::StaminaShort));
}

}  // namespace
}  // namespace lobby_test
