// The in-game screen: the top bar's counters, the mission icons, presentation skipped during a
// replay, the finish-time skip button, select mode and the pause button.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "game/core/time_util.h"
#include "game/pipeline/board_layout.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/ingame_popups.h"
#include "game/screens/ingame/ingame_top_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/ingame_layout_adjusters.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/popup_scene.h"

namespace {

using ::testing::ElementsAre;

class IngameScreen : public velmira_testing::PopupScene {
 public:
  // Builds the screen as a stage start leaves it: templates first, then the screen under its
  // layer, then the play state, and last the start locker off and the icons on. The pause handler
  // both notes the call and opens the real popup, so a test can check either.
  IngameScreen() {
    BFUIIngameMain::RegisterTemplates();
    BFIngamePopupTemplates::Register();
    m_Screen = BFUIIngameMain::Create();
    engine::GameObject* layer = Child("Ingame");
    m_Screen->SetParent(layer->GetTransform());
    m_Screen->Initialize({}, [this] {
      m_Heard.push_back("pause");
      auto request = std::make_shared<IngamePausePopupRequest>();
      // Copied when the button is pressed, so the popup gets the missions as they stand then.
      request->MissionTargets = m_Play.Missions;
      BFPopupHelper::RequestPopup(request);
    });
    m_Play.MovesLeft = 20;
    m_Play.FieldLevel = 7;
    m_Play.Missions.resize(3);
    const BlockColor colours[] = {BlockColor::Red, BlockColor::Yellow, BlockColor::Sky};
    for (int i = 0; i < 3; ++i) {
      m_Play.Missions[static_cast<std::size_t>(i)].Color = colours[i];
      // The targets come out as 10, 15 and 20.
      m_Play.Missions[static_cast<std::size_t>(i)].Target = 10 + 5 * i;
    }
    // The play state is filled before this call because the top bar and the icons take their
    // opening figures from it: 20 moves, level 7, three missions.
    m_Screen->Settings(nullptr, &m_Play);
    m_Screen->SetActiveStartGameLocker(false);
    m_Screen->SetActiveMissionIconAll(true);
    Frame();
  }
  // The time scale is global and the pause popup sets it to 0. Without this reset a test that
  // stopped while paused would leave the next one standing still.
  ~IngameScreen() override { BFTimeUtil::SetTimeScale(1.0f); }
  BFUIIngameTopInfo* Top() { return m_Screen->TopInfo(); }
  BFUIMissionIconGroup* Icons() { return Top()->MissionIcons(); }
  // Reads the label, not m_Play, so the tests check what the player sees.
  std::string Moves() { return Top()->m_RemainMoveTurnLabel->Text(); }
  std::string IconCount(int i) { return Icons()->GetMissionIconObject(i)->m_CurrCountLabel->Text(); }
  ::testing::AssertionResult Shot(const char* name) {
    // Set anew for each picture, since objects made after the last one have not been through it.
    engine::SetLayerRecursive(m_Root, engine::kUiLayer);
    Frame(2);
    return engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__), name);
  }

  BFStagePlayState m_Play;
  BFUIIngameMain* m_Screen = nullptr;
  std::vector<std::string> m_Heard;
};

TEST_F(IngameScreen, TheTopBarCountsMovesAndTime) {
  EXPECT_EQ(Moves(), "20");
  EXPECT_EQ(TextAt(Top(), "StageLevel/Level"), "7");
  m_Screen->RemoveMoveTurnCount(25);
  EXPECT_EQ(Moves(), "0");  // never below zero
  // From 0 up to 6, so the three steps of the loop land on 5, 4 and 3 and cross the point where
  // the alarm begins.
  m_Screen->IncMoveTurnCount(6);
  std::vector<int> alarms;
  for (int i = 0; i < 3; ++i) {
    m_Screen->DecMoveTurnCount();
    m_Screen->PlayDecMoveTurnAlarm();
    alarms.push_back(Top()->AlarmClipIndex);
  }
  // The warning count is 5: the alarm shows from 4 moves left.
  EXPECT_THAT(alarms, ElementsAre(0, 1, 1));
  // The loop left 3 moves; these four steps go 2, 1, 0 and -1.
  m_Screen->DecMoveTurnCount();
  m_Screen->DecMoveTurnCount();
  m_Screen->DecMoveTurnCount();
  m_Screen->DecMoveTurnCount();
  EXPECT_EQ(Moves(), "-1");  // a plain step down is not clamped
  struct TimeCase {
    float seconds;
    const char* text;
  };
  // Part seconds round up: 75.2 becomes 76, shown as 01:16, while an even 60 stays 01:00. 3599.1
  // rounds up to a full hour, and as hours are not shown the minutes wrap to 00:00.
  const TimeCase times[] = {{75.2f, "01:16"}, {60.0f, "01:00"}, {0.0f, "00:00"}, {3599.1f, "00:00"}, {9.01f, "00:10"}};
  for (const TimeCase& c : times) EXPECT_EQ(BFUIIngameTopInfo::FormatStageTime(c.seconds), c.text) << c.seconds;
}

TEST_F(IngameScreen, MissionIconsCountDownAndCheckWhenMet) {
  ASSERT_EQ(Icons()->GetActiveMissionIconObjectCount(), 3);
  EXPECT_EQ(Icons()->GetMissionIconObject(0)->GetGameObject()->GetName(), "000");
  // Twelve steps against a target of 10: the last two must be dropped.
  for (int i = 0; i < 12; ++i) m_Screen->IncMissionIconObjectCount(0);
  BFUIIngameMissionIconObject* icon = Icons()->GetMissionIconObject(0);
  EXPECT_EQ(icon->CollectedCount(), 10);  // never beyond the target
  EXPECT_TRUE(icon->m_CheckSprite->Enabled());
  EXPECT_FALSE(icon->m_CurrCountLabel->Enabled());
  // The target grows to 11 with 10 collected, so the check gives way to the number again, now 1.
  m_Screen->IncMissionIconObjectMaxCount(0);
  EXPECT_FALSE(icon->m_CheckSprite->Enabled());
  EXPECT_EQ(IconCount(0), "1");
  // A mission without a target shows its number and no check.
  std::vector<BFMissionTarget> none(1);
  none[0].Color = BlockColor::Red;
  Icons()->Initialize(&none);
  EXPECT_FALSE(Icons()->GetMissionIconObject(0)->m_CheckSprite->Enabled());
  EXPECT_TRUE(Icons()->GetMissionIconObject(0)->m_CurrCountLabel->Enabled());
  // Icons are pooled by kind: the red icon is reused, no new one made.
  EXPECT_EQ(Icons()->PooledCount(), 3);
  // Only one icon is shown now, so index 5 is out of range and gives the zero vector.
  EXPECT_EQ(Icons()->GetMissionIconObjectWorldPos(5), engine::Vector3{});
  // A negative index must be ignored; the test asks only that the call returns.
  Icons()->IncMissionIconObjectCount(-1);
}

TEST_F(IngameScreen, AReplayWithoutPresentationChangesOnlyTheMissionCounts) {
  // From here each call that only presents something must leave the screen untouched, while the
  // mission count still moves so that it is right when the replay ends.
  m_Screen->SetIgnoreDirect(true);
  m_Screen->DecMoveTurnCount();
  m_Screen->PlayDecMoveTurnAlarm();
  m_Screen->AddGradePoint(300);
  m_Screen->SetRewardGold(50);
  m_Screen->AddRewardGold(10);
  m_Screen->StartBlockSelectMode(true);
  m_Screen->SetActiveFinishTimeDirectGroup(true);
  m_Screen->IncMissionIconObjectCount(1);
  EXPECT_EQ(Moves(), "20");
  EXPECT_EQ(m_Screen->TotalGradePoint(), 0);
  EXPECT_EQ(m_Screen->TotalRewardGold(), 0);
  EXPECT_FALSE(m_Screen->IsBlockSelectMode());
  EXPECT_FALSE(m_Screen->m_FinishTimePanel->ActiveSelf());
  // The second mission's target is 15, and one collected leaves 14.
  EXPECT_EQ(IconCount(1), "14");
}

TEST_F(IngameScreen, TheSkipButtonRunsItsHandlerOnce) {
  int skips = 0;
  m_Screen->SetActiveFinishTimeDirectGroup(true);
  // The handler is set before the button is shown, so the first tap already finds it.
  m_Screen->SetFinishTimeSkipFunc([&skips] { ++skips; });
  m_Screen->SetActiveFinishTimeSkipBtn(true);
  engine::GameObject* button = Find(m_Screen, "SkipAnchor/SkipBtn/Button");
  Tap(button);
  Tap(button);
  EXPECT_EQ(skips, 1);
  // The gold of the finish time: count up, jump, then the skip's final total.
  m_Screen->SettingForGoldUI();
  m_Screen->SetRewardGold(40);
  // SetRewardGold counts up over time, so the full 40 is checked only after a wait. AddRewardGold
  // below shows its sum, 40 + 15 = 55, at once.
  Seconds(0.6);
  EXPECT_EQ(m_Screen->m_GoldRewardInfo->ShownValue(), 40);
  m_Screen->AddRewardGold(15);
  EXPECT_EQ(m_Screen->m_GoldRewardInfo->ShownValue(), 55);
  // Replaces the total and does not add to it: 120, not 175.
  m_Screen->SetGoldNoDirect(120);
  EXPECT_EQ(m_Screen->TotalRewardGold(), 120);
}

TEST_F(IngameScreen, SelectModeAndTheFadeBackground) {
  // True asks for the dark background at once, which is why one frame is enough before its colour
  // is checked.
  m_Screen->StartBlockSelectMode(true);
  m_Screen->StartBlockSelectMode(false);  // already on: nothing
  Frame();
  auto* bg = Find(m_Screen, "ThemeBG")->GetComponent<engine::Sprite>();
  EXPECT_EQ(bg->GetColor(), m_Screen->m_DeactiveBGColor);  // instant: no visible tween
  m_Screen->CancelBlockSelectMode();
  // A second cancel with the mode already off must do nothing.
  m_Screen->CancelBlockSelectMode();
  EXPECT_FALSE(m_Screen->IsBlockSelectMode());
  Seconds(0.2);
  EXPECT_EQ(bg->GetColor(), m_Screen->m_NormalBGColor);
  m_Screen->PlayFadeBGDirect(true, 0.5f);
  Seconds(0.6);
  m_Screen->PlayFadeBGDirect(false, 0.5f);
  // The group outlives its 0.5 second fade a little: still active at 0.55, gone by 0.65. Waits
  // closer to the fade's end would not tell the two apart.
  Seconds(0.55);
  EXPECT_TRUE(m_Screen->m_FadeBGGroup->ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(m_Screen->m_FadeBGGroup->ActiveSelf());
}

TEST_F(IngameScreen, ThePauseButtonOpensThePausePopupOverTheScreen) {
  EXPECT_TRUE(Shot("ingame_screen_start"));
  // The tap runs the handler given to Initialize, which notes "pause" and requests the popup. The
  // popup in turn stops the time scale.
  Tap(Find(m_Screen, "NotBGGroup/TopAnchor/PauseBtn"));
  EXPECT_THAT(m_Heard, ElementsAre("pause"));
  EXPECT_EQ(BFPopupHelper::GetTopPopupType(), BFPopupType::IngamePause);
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 0.0f);
  Seconds(0.3);  // the show tween runs on real time while the game stands still
  EXPECT_TRUE(Shot("ingame_pause_popup"));
  // Back closes the popup, and that must bring the time scale back to 1, or the game would stay
  // frozen.
  PressBack();
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 1.0f);
  // Mid-game: moves spent, missions collected.
  for (int i = 0; i < 6; ++i) m_Screen->DecMoveTurnCount();
  // The first mission reaches its target of 10 and shows its check; the third, with 4 of 20, shows
  // 16 left. The top bar stands at 14 moves.
  for (int i = 0; i < 10; ++i) m_Screen->IncMissionIconObjectCount(0);
  for (int i = 0; i < 4; ++i) m_Screen->IncMissionIconObjectCount(2);
  EXPECT_TRUE(Shot("ingame_screen_mid_game"));
}

TEST_F(IngameScreen, TheClearAndFailedPopupsOverTheScreen) {
  auto clear = std::make_shared<IngameClearPopupRequest>();
  clear->RewardGold = 150;
  clear->RewardStar = 2;
  clear->IsHard = true;
  clear->RewardKind = ClearRewardKind::Quest;
  clear->OnContinue = [] {};
  // The texts are in place before the popup is requested, so it can find them as it is built.
  m_Texts[648962] = "Continue";
  m_Texts[539906] = "Level";
  BFPopupHelper::RequestPopup(clear);
  Seconds(2.5);
  EXPECT_TRUE(Shot("ingame_clear_popup"));
  // The clear popup goes first, so that it does not appear in the failed popup's picture.
  m_Manager->CloseAll();
  auto failed = std::make_shared<IngameFailedPopupRequest>();
  failed->RevivalMoveTurn = 5;
  failed->RevivalCost = 900;
  failed->StageLevel = 7;
  failed->MissionTargets = m_Play.Missions;
  BFPopupHelper::RequestPopup(failed);
  Seconds(0.5);
  EXPECT_TRUE(Shot("ingame_failed_popup"));
}

}  // namespace

// The frame holds the cells the board shows: a grid's unusable cells are not drawn, so a ring of
// them (a 5 x 5 board on a 7 x 7 grid) or a blank side leaves no empty margin in the frame.
TEST_F(IngameScreen, TheBoardFrameHoldsOnlyTheCellsTheBoardShows) {
  struct FrameCase {
    const char* name;
    int width, height, rowsPerRound;
    int left, right, top, bottom;  // unusable columns and rows at each side
    // Measured from the grid's middle with y pointing up. With two blank columns on the left,
    // columns 2 to 6 remain, whose middle is column 4 instead of 3, hence +1. One blank row on top
    // moves the middle half a cell down, hence -0.5.
    engine::Vector2 centre;        // in cells
    int cellsWide, cellsHigh;
  };
  const FrameCase cases[] = {
      {"full 7x7", 7, 7, 7, 0, 0, 0, 0, {0, 0}, 7, 7},
      {"5x5 in a ring", 7, 7, 7, 1, 1, 1, 1, {0, 0}, 5, 5},
      {"blank left and top", 7, 7, 7, 2, 0, 1, 0, {1, -0.5f}, 5, 6},
      {"two rounds keep the window's height", 7, 12, 6, 1, 1, 0, 0, {0, 0}, 5, 6},
  };
  constexpr float kCell = 78;
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    BFBoardModel model;
    ASSERT_TRUE(model.Init());
    ASSERT_TRUE(
        model.InitBoard(c.width, c.height, 0, 0, 0, 0, 0, 0, false, false, false, c.rowsPerRound, false, false));
    // Narrows the window to one round. In the 12-row case the frame must then be 6 cells high, not
    // 12.
    model.ClampWindowToRound();
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Row 0 is the top row, so top counts from y = 0 and bottom from the last row.
        const bool blank = x < c.left || x >= c.width - c.right || y < c.top || y >= c.height - c.bottom;
        model.GetCell(x, y)->Usable = blank ? CellUsableKind::Unusable : CellUsableKind::Usable;
      }
    // Called after the cells are marked, since the frame is measured from the usable ones.
    m_Screen->FitBoardFrame(model, kCell);
    engine::Sprite* frame = m_Screen->BoardFrame();
    // The rim is added once for each side and does not scale with the cells: a full board is 7 *
    // 78 = 546 plus two rims.
    EXPECT_EQ(frame->Width(), static_cast<int>(c.cellsWide * kCell) + 2 * BFUIIngameMain::BoardFrameRim);
    EXPECT_EQ(frame->Height(), static_cast<int>(c.cellsHigh * kCell) + 2 * BFUIIngameMain::BoardFrameRim);
    EXPECT_FLOAT_EQ(frame->GetTransform()->LocalPosition().x, c.centre.x * kCell);
    EXPECT_FLOAT_EQ(frame->GetTransform()->LocalPosition().y, c.centre.y * kCell);
  }
}

// The multi-round backgrounds: clipped bands on the window's top and bottom edges, shown while
// rows of other rounds lie beyond them; a round of fewer than ten rows pulls both clips in by
// half the rows it lacks, and a board scaled to fit its frame is measured as drawn.
TEST_F(IngameScreen, TheMultiRoundBandsLieOnTheWindowsEdgesAndShowWhileRowsLieBeyondThem) {
  struct BandCase {
    const char* name;
    int height, rowsPerRound, firstRow;
    bool topShown, bottomShown;
    // Six rows lack four of ten, so the clips move 2 cells. Ten rows and more give 0; the offset
    // never turns negative for twelve.
    float pullCells;  // the clips' extra offset, in cells: half the rows short of ten
  };
  const BandCase cases[] = {
      {"one round", 7, 7, 0, false, false, 0},
      {"first of two short rounds", 12, 6, 0, false, true, 2},
      {"last of two short rounds", 12, 6, 6, true, false, 2},
      {"middle of three rounds of ten, scaled to fit", 30, 10, 10, true, true, 0},
      {"first of two rounds of twelve", 24, 12, 0, false, true, 0},
  };
  // One board and one layout serve all the cases, so each round of the loop clears the board
  // before setting it up again.
  BFUIBoard* board = BFUIBoard::Create(m_Screen->m_BoardParent->GetTransform());
  BFBoardLayout layout;
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    BFBoardModel model;
    ASSERT_TRUE(model.Init());
    ASSERT_TRUE(model.InitBoard(7, c.height, 0, 0, 0, 0, 0, 0, false, false, false, c.rowsPerRound, false, false));
    // The end row is exclusive: the last of two short rounds covers rows 6 to 11 of 12.
    model.SetWindow(0, 7, c.firstRow, c.firstRow + c.rowsPerRound);
    layout.Initialize(board->BoardNode());
    layout.SetGrid(model.Width(), model.Height(), kBoardCellSize, kBoardCellSize);
    board->Clear();
    board->Initialize(&layout, &model);
    board->SetBoardInfo(nullptr, model);
    // Read after the board's set-up, when its scale is known. The frame and every expected offset
    // below use this drawn size, not the plain cell size.
    const float cell = static_cast<float>(kBoardCellSize) * board->GetTransform()->LocalScale().y;
    m_Screen->FitBoardFrame(model, cell);
    m_Screen->InitMultiLineBGActive(*board, model);
    Frame(3);

    BFUIIngameMultiBGPosAdjust* top = m_Screen->MultiLineBGTopAdjust();
    BFUIIngameMultiBGPosAdjust* bottom = m_Screen->MultiLineBGBottomAdjust();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(board->MultiLineBGTop(), top->GetGameObject());
    EXPECT_EQ(top->GetGameObject()->ActiveSelf(), c.topShown);
    EXPECT_EQ(bottom->GetGameObject()->ActiveSelf(), c.bottomShown);
    // With one round both bands are hidden, so there are no edges to measure.
    if (!model.IsMultiRound()) continue;
    // Both clips move towards the middle, so the signs differ: for six rows the top goes down 2
    // cells and the bottom up 2.
    EXPECT_NEAR(top->m_Panel->ClipOffset().y, -c.pullCells * cell, 0.01f);
    EXPECT_NEAR(bottom->m_Panel->ClipOffset().y, c.pullCells * cell, 0.01f);
    // The shown bands and their clips start on the window's edges, in the board's parent's space.
    const engine::Transform* area = m_Screen->m_BoardParent->GetTransform();
    for (BFUIIngameMultiBGPosAdjust* adjust : {top, bottom}) {
      if (!adjust->GetGameObject()->ActiveSelf()) continue;
      // The sign mirrors the sums, so the same checks serve the top band and the bottom one.
      const float side = adjust == top ? 1.0f : -1.0f;
      const auto* band =
          adjust->GetTransform()->Find("Content/Edge/Band")->GetGameObject()->GetComponent<engine::Sprite>();
      // The band's edge nearest the board: its centre moved half its height towards the middle.
      // For six rows it should lie 3 cells from the centre.
      const float inner = area->InverseTransformPoint(band->GetTransform()->Position()).y -
                          side * static_cast<float>(band->Height()) * 0.5f;
      EXPECT_NEAR(inner, side * static_cast<float>(c.rowsPerRound) * cell * 0.5f, 0.5f);
      const auto corners = adjust->m_Panel->WorldCorners();
      const float a = area->InverseTransformPoint(corners[0]).y, b = area->InverseTransformPoint(corners[1]).y;
      // Taking the lower of the two corners for the top band and the higher for the bottom one
      // picks the clip's inner edge, whichever order the corners come in.
      EXPECT_NEAR(side > 0 ? std::min(a, b) : std::max(a, b), inner, 0.5f);
      EXPECT_EQ(band->Width(), m_Screen->BoardFrame()->Width()) << "as wide as the frame";
    }
  }
}
