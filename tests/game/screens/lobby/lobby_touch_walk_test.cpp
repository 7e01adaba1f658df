// A visit to the lobby as a player makes it, by touches on the buttons through the UI camera:
// every tab, a mail claimed, the first star chest collected, a decoration bought, and a stage of
// the game's content played from Home's Play button to its clear and back; the saved account
// afterwards holds each change.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "game/data/item_records.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/lobby/field_mail_controller.h"
#include "game/screens/lobby/field_mail_view.h"
#include "game/screens/lobby/field_star_tab.h"
#include "game/screens/lobby/kitchen_deco_object.h"
#include "game/screens/lobby/kitchen_ui.h"
#include "game/screens/popups/chest_reward_popup.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "game/stage/ingame_logic_manager.h"
#include "lobby_scene_fixture.h"
#include "tests/support/finger_drag.h"
#include "tests/support/screens/matching_swap.h"
#include "tests/support/stage/golden_fixture.h"

namespace lobby_test {
namespace {

constexpr uint32_t kStageUid = 1013;
constexpr uint32_t kChestDrop = 8802;

class LobbyTouchWalkTest : public LobbySceneTest {
 protected:
  // Sets up all that the walk needs on top of the plain lobby: levels with a playable stage, a
  // weapon to enter it with, and two star chests. It runs before Login, so the account is complete
  // when the client first reads it.
  LobbyTouchWalkTest() {
    // The game's own stage entry and stage scene.
    BFInstallStageEntry();
    // Three levels of one content stage; the lobby's Play opens the next.
    GameConstants::MaxStageLevel = 3;
    auto fields = std::make_shared<BFFieldCategory>();
    auto list = std::make_shared<BFFieldListData>();
    // The three levels differ only in UID (701 to 703) and number. They share one stage map, so
    // whichever level Play opens, the same board is loaded.
    for (int32_t level = 1; level <= 3; ++level) {
      auto field = std::make_shared<BFFieldData>();
      field->UID = 700 + static_cast<uint32_t>(level);
      field->Level = level;
      field->StageMapUID = kStageUid;
      list->FieldList.push_back(field);
    }
    // Both entries hold the same list object, so the levels are found the same way through either.
    fields->Datas = {list, list};
    BFSingleton<BFFieldCategory>::SetInstance(fields);
    auto stages = std::make_shared<BFStageCategory>();
    stages->Datas.Add(kStageUid, golden_test::ContentStage(kStageUid));
    BFSingleton<BFStageCategory>::SetInstance(stages);
    // The default weapon has to be known in three places: as a row in the item table, in the list
    // of weapon ids, and as an owned count in the account.
    auto weapon = std::make_shared<BFItemData_Weapon>();
    weapon->UID = GameConstants::DefaultWeaponUID;
    BFSingleton<BFItemCategory>::Instance()->Datas.Add(weapon->UID, weapon);
    GameConstants::WeaponItemUIDList = {GameConstants::DefaultWeaponUID};
    Account().UserData.WeaponCount01 = 1;
    // A current account: its first weapon is the default one.
    Account().UserData.CreateVersionNumber = 100;

    GameConstants::GoldItemUID = 600002;
    player_test::AddFixedDrop(kChestDrop, 600002, 500);
    auto chests = std::make_shared<BFChestCategory>();
    // The walk has 12 stars, enough for the first chest at 10 and not for the second at 30.
    for (int32_t stars : {10, 30}) {
      auto chest = std::make_shared<BFChestData>();
      chest->MaxStarCount = chest->MaxStarCount02 = stars;
      chest->NormalRewardID = kChestDrop;
      chests->NewStarChestList.push_back(chest);
    }
    BFSingleton<BFChestCategory>::SetInstance(chests);
  }
  // Popups are released here, while the engine still exists; the base destructor that runs next
  // tears it down. The manager may be null if the test ended before it was made.
  ~LobbyTouchWalkTest() override {
    if (BFPopupManager* popups = BFPopupManager::Instance()) popups->ReleaseAll();
  }

  // The frames let the tab change finish before the current tab is read. The ASSERT ends only this
  // helper, so callers follow it with a HasFatalFailure check.
  void OpenTab(FieldContentsType tab) {
    Tap(TabButton(tab));
    m_Engine->RunFrames(30);
    ASSERT_EQ(CurrentTab(), tab);
  }
  engine::Camera* UiCamera() const {
    return BFUIRoot::Get()->GetGameObject()->GetComponentInChildren<engine::Camera>(true);
  }
  // Null while another scene, such as the lobby, is current. Play, CellOnScreen and Drag use the
  // result unchecked, so they are for use once WaitsForInput has been true.
  BFIngameStageScene* Stage() const { return dynamic_cast<BFIngameStageScene*>(m_Manager->CurrentFramework()); }
  // A reference into the running stage, not a copy: what the test writes here changes the game
  // being played.
  BFStagePlayState& Play() const { return Stage()->Logic()->Stage.PlayState; }
  // The pointers are tested in the order in which they depend on each other, because this is
  // polled from the moment the stage starts to load, when some of them may still be null.
  bool WaitsForInput() const {
    const BFIngameStageScene* scene = Stage();
    return m_Manager->CurrentSceneType() == BFSceneType::InGame && scene && scene->IsReady() && scene->Logic() &&
           scene->Logic()->Flow && scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle;
  }
  bool InLobby() const { return m_Manager->CurrentSceneType() == BFSceneType::InField && !m_Manager->IsLoading(); }
  // Goes from board cell to world position by the stage's layout, then to the screen by the UI
  // camera, so the finger lands where the block is drawn.
  engine::Vector2 CellOnScreen(BoardCoord c) const {
    const engine::Vector2 w = Stage()->Layout().CellToWorld(static_cast<float>(c.X), static_cast<float>(c.Y));
    const engine::Vector3 p = UiCamera()->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y};
  }
  void Drag(BoardCoord a, BoardCoord b) {
    const engine::Vector2 from = CellOnScreen(a), to = CellOnScreen(b);
    velmira_testing::FingerDrag(*m_Engine, from, to);
    m_Engine->RunFrames(1);
  }
  // Two neighbouring blocks with widgets whose swap lines up three of a colour.
  std::optional<std::pair<BoardCoord, BoardCoord>> MatchingSwap() const {
    return velmira_testing::FindMatchingSwap(*Stage());
  }
  // The path is looked up from the popup's root. Waiting covers popups that appear some frames
  // after their cause, and the further 60 frames let the window settle so that the button is where
  // the touch goes.
  void TapPopup(BFPopupType type, std::string_view path) {
    ASSERT_TRUE(FramesUntil([&] { return BFPopupHelper::IsPopupShowing(type); }, 600))
        << "popup " << static_cast<int>(type) << " never showed";
    m_Engine->RunFrames(60);
    const engine::Transform* t = BFPopupManager::Instance()->GetPopup(type)->GetTransform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    Tap(t->GetGameObject());
  }
};

TEST_F(LobbyTouchWalkTest, EveryTabAMailAChestADecorationAndAClearedStageEndSavedInTheAccount) {
  Account().UserData.BestClearStageLevel = 1;
  // The chest later records 10 used stars and the shelf 3, 13 in all out of these 12. Both go
  // through because chests and decorations each keep their own count of used stars.
  Account().UserData.TotalStarCount = 12;
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  // Read after Login and before the first claim, so the final check measures only what the walk
  // earned.
  const int32_t gold = Account().UserData.Gold;

  for (FieldContentsType tab : {FieldContentsType::Star, FieldContentsType::Shop, FieldContentsType::Mail,
                                FieldContentsType::Setting, FieldContentsType::Home}) {
    OpenTab(tab);
    ASSERT_FALSE(HasFatalFailure()) << static_cast<int>(tab);
  }

  // The gold mail.
  OpenTab(FieldContentsType::Mail);
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_Mail* mail = Flow()->Switcher()->Find<BFFieldMailController>(FieldContentsType::Mail)->View();
  // Mail 3 is the one claimed. Its row must exist first; otherwise its absence after the touch
  // would prove nothing.
  ASSERT_TRUE(mail && mail->ItemView(3));
  Tap(mail->ItemView(3)->GetGameObject());
  m_Engine->RunFrames(3);
  EXPECT_EQ(mail->ItemView(3), nullptr);

  // The first star chest.
  OpenTab(FieldContentsType::Star);
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_Star* star = Flow()->Switcher()->Find<BFFieldStarController>(FieldContentsType::Star)->View();
  BFUIFieldContents_StarItemReward* first = star->Rows()[0]->m_NormalItemUI.Get();
  ASSERT_TRUE(first->m_GetButtonGroup->ActiveSelf());
  Tap(first->m_GetButtonGroup.Get());
  auto* chest = BFPopupHelper::GetPopup<BFPopup_ItemChestReward>(BFPopupType::ItemChestReward);
  // The popup pointer is tested inside the wait, so a popup that was not found ends in a failed
  // assertion and not in a null access.
  ASSERT_TRUE(FramesUntil([&] { return chest && chest->IsShow(); }, 60));
  ASSERT_TRUE(FramesUntil([&] { return chest->m_NoneAdsButtonGroup->ActiveSelf(); }, 300));
  Tap(chest->m_NoneAdsButtonGroup->GetTransform()->Find("Button")->GetGameObject());
  ASSERT_TRUE(FramesUntil([] { return !BFPopupHelper::IsAnyPopupOpen(); }, 120));

  // The shelf from the kitchen.
  OpenTab(FieldContentsType::Home);
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_Home* home = BFUIFieldContents_Home::Get();
  Tap(home->m_KitchenShowButton->GetGameObject());
  BFKitchenUI* kitchen = home->m_KitchenUI.Get();
  ASSERT_TRUE(kitchen->IsKitchenEditMode());
  // Buying takes two touches: the sale button on the decoration opens the sale info, and the buy
  // button there makes the purchase.
  Tap(kitchen->GetUIDecoObjectByID(kShelf)->m_SaleButtonGroup.Get());
  ASSERT_TRUE(kitchen->SaleInfo()->IsShown());
  Tap(kitchen->SaleInfo()->m_BuyButton.Get());
  // The purchase plays out over some frames. The decoration's state is read only after that, and
  // the kitchen is closed afterwards.
  ASSERT_TRUE(FramesUntil([&] { return !kitchen->IsBuyPlaying(); }, 60));
  EXPECT_EQ(kitchen->GetUIDecoObjectByID(kShelf)->DecoState(), KitchenDecoState::Open);
  Tap(home->m_KitchenCloseButton.Get());
  ASSERT_FALSE(kitchen->IsKitchenEditMode());

  // Level 2 from Play, cleared by a move, and back to the lobby.
  Tap(PlayButton());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsAnyPopupOpen(); }, 60));
  TapPopup(BFPopupHelper::GetTopPopupType(), "Window/Play/Normal");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }, 1200)) << "the stage never waited for a move";
  // The missions are filled in directly, so one matching move is enough to end the stage, whatever
  // blocks it removes. The clear itself still comes from the game's own rules after that move.
  for (BFMissionTarget& m : Play().Missions) m.Collected = m.Target;
  const auto swap = MatchingSwap();
  ASSERT_TRUE(swap.has_value());
  Drag(swap->first, swap->second);
  // The limit is generous because the move and the stage's ending all play out before the clear
  // popup shows.
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew); }, 3000));
  TapPopup(BFPopupType::IngameClearNew, "Window/Continue");
  ASSERT_FALSE(HasFatalFailure());
  // One touch on Continue may leave the same popup showing, in which case it needs a second.
  if (BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew))
    TapPopup(BFPopupType::IngameClearNew, "Window/Continue");
  // Continue offers the next level; closing its enter popup leaves for the lobby.
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsAnyPopupOpen(); }, 600)) << "no next stage was offered";
  TapPopup(BFPopupHelper::GetTopPopupType(), "Window/CloseGroup/Close");
  ASSERT_FALSE(HasFatalFailure());
  // The lobby is looked up afresh through Flow(), since returning from the stage builds a new
  // scene. The pointers taken during the first visit, such as home and kitchen, are not used past
  // this point.
  ASSERT_TRUE(FramesUntil([&] { return InLobby() && Flow() && CurrentTab() == FieldContentsType::Home; }, 1200))
      << "the clear did not lead back to the lobby";

  const BFLocalData_Account saved = Reloaded();
  EXPECT_EQ(saved.MailData.FindMail(3), nullptr);
  // A lower bound and not an exact sum, because clearing the stage may pay gold too.
  EXPECT_GE(saved.UserData.Gold, gold + 500 + 500) << "the mail's and the chest's gold";
  EXPECT_EQ(saved.UserData.StarChestNormalAccumUseStar, 10);
  EXPECT_EQ(saved.UserData.KitchenDecoAccumUseStar, 3);
  // The account began at level 1 and Play opened the next one, so a single clear has to leave
  // exactly 2.
  EXPECT_EQ(saved.UserData.BestClearStageLevel, 2);
}

}  // namespace
}  // namespace lobby_test
