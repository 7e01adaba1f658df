// The lobby's ways into the reward popups, by touch: the left bar's roulette button opens the
// wheel, a collected star chest opens in the chest popup, after which the road refreshes, and the
// Star title's ticket button offers the star ticket.
#include <memory>

#include "game/data/tag_categories.h"
#include "game/screens/lobby/field_star_tab.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "game/screens/lobby/ui_field_left_bar.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/chest_reward_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/roulette_popup.h"
#include "lobby_scene_fixture.h"

namespace {

using lobby_test::LobbySceneTest;
constexpr uint32_t kChestDrop = 9901;

class LobbyRewardOpeners : public LobbySceneTest {
 protected:
  LobbyRewardOpeners() { GameConstants::GoldItemUID = 600002; }
  // The three tables are singletons shared by the whole test process, so rows left here would
  // reach the next test. They are cleared together whichever of them the test installed, and the
  // item ids set through GameConstants are reset as well.
  ~LobbyRewardOpeners() override {
    GameConstants::ResetDerivedIds();
    BFSingleton<BFRouletteCategory>::SetInstance(nullptr);
    BFSingleton<BFChestCategory>::SetInstance(nullptr);
    BFSingleton<BFRewardDropCategory>::SetInstance(nullptr);
  }
};

TEST_F(LobbyRewardOpeners, TheRouletteButtonOpensTheWheel) {
  auto table = std::make_shared<BFRouletteCategory>();
  // Eight slots of equal rate, each with a drop of its own that pays 10 gold. The ids run from
  // 9911 to 9918, which keeps them apart from kChestDrop itself (9901).
  for (uint32_t i = 0; i < 8; ++i) {
    player_test::AddFixedDrop(kChestDrop + 10 + i, 600002, 10);
    auto row = std::make_shared<BFRouletteRewardData>();
    row->RewardID = kChestDrop + 10 + i;
    row->Rate = 1.0f;
    table->SlotDataList.push_back(row);
  }
  BFSingleton<BFRouletteCategory>::SetInstance(table);
  auto contents = BFSingleton<BFContentsCommonCategory>::Instance();
  contents->RouletteRewardStartStageLevel = 1;
  contents->MaxRewardAdsRouletteCount = 3;
  // Level 5 is past the start level of 1 set above, so the roulette is open to this account. It is
  // written before Login, because the player state is filled from the server's answers.
  Account().UserData.BestClearStageLevel = 5;
  Login();
  EnterLobby();
  // An ASSERT inside Login or EnterLobby returns only from that helper. This check ends the test
  // itself, before it follows pointers into a lobby that never opened.
  ASSERT_FALSE(HasFatalFailure());
  m_Engine->RunFrames(5);
  BFFieldMainUI_LeftBarRoulette* button = BFUIFieldContents_Home::Get()->m_LeftBar.Get()->m_LeftBarRoulette.Get();
  ASSERT_TRUE(button->GetActiveRootObject());
  Tap(button->m_RootObject.Get());
  m_Engine->RunFrames(20);
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::Roulette));
  auto* wheel = BFPopupHelper::GetPopup<BFPopup_Roulette>(BFPopupType::Roulette);
  EXPECT_EQ(wheel->SlotCount(), 8) << "laid out from the server's answer";
}

TEST_F(LobbyRewardOpeners, ACollectedStarChestOpensInTheChestPopup) {
  player_test::AddFixedDrop(kChestDrop, 600002, 500);
  auto chests = std::make_shared<BFChestCategory>();
  for (int32_t stars : {10, 30}) {
    auto chest = std::make_shared<BFChestData>();
    // Both star columns get the same number, so the chest needs the same stars whichever column
    // the season reads.
    chest->MaxStarCount = chest->MaxStarCount02 = stars;
    chest->NormalRewardID = kChestDrop;
    chests->NewStarChestList.push_back(chest);
  }
  BFSingleton<BFChestCategory>::SetInstance(chests);
  // 12 stars pass the first chest's 10 but not the second's 30, so the first row is the one with
  // something to collect.
  Account().UserData.TotalStarCount = 12;
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  const int32_t gold = Account().UserData.Gold;
  Tap(TabButton(FieldContentsType::Star));
  m_Engine->RunFrames(30);
  BFUIFieldContents_Star* tab = Flow()->Switcher()->Find<BFFieldStarController>(FieldContentsType::Star)->View();
  BFUIFieldContents_StarItemReward* first = tab->Rows()[0]->m_NormalItemUI.Get();
  ASSERT_TRUE(first->m_GetButtonGroup->ActiveSelf());
  Tap(first->m_GetButtonGroup.Get());
  m_Engine->RunFrames(5);
  // The 500 gold is already in the saved account five frames after the touch, while the popup is
  // still up. Closing the chest only refreshes the road; it does not pay the reward.
  EXPECT_EQ(Reloaded().UserData.Gold, gold + 500);
  auto* popup = BFPopupHelper::GetPopup<BFPopup_ItemChestReward>(BFPopupType::ItemChestReward);
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(popup->ChestRequest()->ChestKind, ChestRewardKind::StarChest);
  ASSERT_EQ(popup->ChestRequest()->RewardLines.size(), 1u);
  EXPECT_EQ(popup->ChestRequest()->RewardLines[0].Count, 500);
  EXPECT_FALSE(first->m_AlreadyGetGroup->ActiveSelf()) << "the road refreshes once the chest closes";
  // The close button's group is not active at once. These frames let the chest finish opening, and
  // a touch sent earlier would have no button to hit.
  m_Engine->RunFrames(120);
  ASSERT_TRUE(popup->m_NoneAdsButtonGroup->ActiveSelf());
  Tap(popup->m_NoneAdsButtonGroup->GetTransform()->Find("Button")->GetGameObject());
  m_Engine->RunFrames(30);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_TRUE(first->m_AlreadyGetGroup->ActiveSelf());
}

TEST_F(LobbyRewardOpeners, TheStarTitlesTicketButtonOpensTheTicketPopupUntilATicketIsOwned) {
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  Tap(TabButton(FieldContentsType::Star));
  m_Engine->RunFrames(30);
  BFUIFieldMain* frame = BFUIFieldMain::Get();
  ASSERT_NE(frame, nullptr);
  // The group object itself is the touch target here. It has to be active along with its parents,
  // which is why the next check asks for ActiveInHierarchy and not ActiveSelf.
  engine::GameObject* ticketButton = frame->m_StarTicketGetGroup.Get();
  ASSERT_TRUE(ticketButton && ticketButton->ActiveInHierarchy()) << "offered while the season has no ticket";
  Tap(ticketButton);
  m_Engine->RunFrames(20);
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::BuyStarTicket));
}

}  // namespace
