// The board view built from small boards: its grids and their reuse, the panel depths, the
// active rows, the corner overlays and decorations, the colours and the fall arrows.
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/ui_carpet_info.h"
#include "game/presentation/view/ui_cell_type_object.h"
#include "game/rules/model/board_text.h"
#include "tests/game/presentation/view/board_view_fixture.h"

#include <string>
#include <utility>

namespace board_view_test {
namespace {

// Builds small boards from text, shows them through the fixture's board view, and compares the
// resulting grids, panels, overlays, decorations and arrows with values worked out by hand. Each
// test follows one path: text is parsed into the shared model, Show builds the views from it, and
// the test then calls the board or advances frames before reading the views. Cells are addressed
// by column and row, while overlays and decorations sit on the corners between cells, one more in
// each direction. The model must be final before Show, and a later parse overwrites it.
class UIBoardTest : public BoardViewScene {
 protected:
  // Returns a reference to m_Model, not a copy, so a second call changes what an earlier result
  // refers to. A parse failure is reported with its error text, but the test goes on with whatever
  // the model then holds.
  const BFBoardModel& Parse(const std::string& text) {
    std::string error;
    EXPECT_TRUE(BFBoardText::Parse(text, m_Model, &error)) << error;
    return m_Model;
  }
  // Colours alternate by column only, so every row is the same: Rows(3, 2) gives "R G R " twice.
  // No markers are added, which leaves the cells free of ice and jam unless a test adds them.
  static std::string Rows(int32_t w, int32_t h) {
    std::string row, out;
    for (int32_t x = 0; x < w; ++x) row += x % 2 ? "G " : "R ";
    for (int32_t y = 0; y < h; ++y) out += row + "\n";
    return out;
  }
  // The name of the overlay of `type` at a corner; "hidden" when it is not shown.
  std::string Overlay(int32_t x, int32_t y, CellTypeObjectExType type) const {
    // A missing corner view also reads as "hidden", so this result alone does not prove that the
    // corner exists. The visibility check comes before the lookup, whose result is used without a
    // null test.
    BFUICellObjectEx* view = m_Board->GetCellObjectEx(x, y);
    if (view == nullptr || !view->IsShowCellTypeObjectType(type)) return "hidden";
    return view->FindCellTypeObject(type)->MainSprite()->SpriteName();
  }
  BFBoardModel m_Model;
};

TEST_F(UIBoardTest, GridsCoverTheBoardAndASmallerRebuildReusesTheirViews) {
  // Nine by nine cells have ten by ten corners, hence 81 cell views but 100 overlays and 100
  // decorations. The same difference makes column 9 invalid for a cell and valid for a corner.
  Show(Parse(Rows(9, 9)));
  EXPECT_EQ(m_Board->CellViewCount(), 81);
  EXPECT_EQ(m_Board->OverlayCount(), 100);
  EXPECT_EQ(m_Board->DecorationCount(), 100);
  EXPECT_EQ(m_Board->CreatedCellViews(), 81);
  EXPECT_EQ(m_Board->GetCellObject(9, 0), nullptr);
  EXPECT_EQ(m_Board->GetCellObject(-1, 0), nullptr);
  EXPECT_NE(m_Board->GetCellObjectEx(9, 9), nullptr);

  // The small board needs a model of its own, because it is shown again after Parse has replaced
  // the contents of m_Model. Its 5 by 4 cells give 6 by 5 = 30 corners.
  BFBoardModel small;
  ASSERT_TRUE(BFBoardText::Parse(Rows(5, 4), small));
  Show(small);
  EXPECT_EQ(m_Board->CellViewCount(), 20);
  EXPECT_EQ(m_Board->OverlayCount(), 30);
  EXPECT_EQ(m_Board->DecorationCount(), 30);
  EXPECT_EQ(m_Board->CreatedCellViews(), 81) << "the rebuild takes views from the queue";
  EXPECT_EQ(m_Board->GetCellObject(5, 0), nullptr);
  // A recycled view starts blank whatever it showed before.
  Show(Parse("R@i2 G\nG R\n"));
  // The 2 by 2 board in between put two-hit ice on cell (0, 0). Showing the plain board again must
  // clear that type and its hit points from the recycled view.
  Show(small);
  BFUICellObject* reused = m_Board->GetCellObject(0, 0);
  EXPECT_EQ(reused->CellType, CellLayerKind::None);
  EXPECT_EQ(reused->CellHP, 0);
  EXPECT_FALSE(reused->IsJam);
}

// Accepts a component or a game object and climbs from its transform to the top of the hierarchy.
// The board's own transform counts as inside. A null part fails both casts, skips the loop and
// gives false, so an unbound part fails the test instead of crashing it.
bool Within(const engine::Object* part, const BFUIBoard* board) {
  const auto* component = dynamic_cast<const engine::Component*>(part);
  const engine::GameObject* object =
      component != nullptr ? component->GetGameObject() : dynamic_cast<const engine::GameObject*>(part);
  for (const engine::Transform* t = object != nullptr ? object->GetTransform() : nullptr; t != nullptr; t = t->Parent())
    if (t == board->GetTransform()) return true;
  return false;
}

TEST_F(UIBoardTest, EachBoardIsACopyOfItsTemplateDrivingItsOwnParts) {
  Show(Parse(Rows(3, 3)));
  // Two boards must exist at once: with only one, a part still bound to the template or to another
  // copy would be harder to notice. The ancestry check below is made against each board's own
  // transform.
  BFUIBoard* other = BFUIBoard::Create(m_Root->GetTransform());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetGameObject()->GetName(), "UIBoard");
  for (const BFUIBoard* board : {m_Board, other}) {
    SCOPED_TRACE(board == m_Board ? "first" : "second");
    // The array mixes panels, game objects and carpet views, so it uses their common base and
    // Within sorts out which is which. Carpet indexes 0 and 3 are the first and last of the four.
    const engine::Object* parts[] = {board->BlockPanel(),
                                     board->HighDepthBlockPanel(),
                                     board->CarpetPanel(),
                                     board->CoverPanel(),
                                     board->CellObjectExHighPanel(),
                                     board->LineBarPanel(),
                                     board->CellExPanel(),
                                     board->DecoPanel(),
                                     board->CellFloorPanel(),
                                     board->CellLowPanel(),
                                     board->SupplyPanel(),
                                     board->AreaLineBar(),
                                     board->GetCarpetInfo(0),
                                     board->GetCarpetInfo(3)};
    for (const engine::Object* part : parts) EXPECT_TRUE(Within(part, board));
    EXPECT_TRUE(Within(board->BoardNode()->GetGameObject(), board));
    EXPECT_TRUE(Within(board->BlockParent()->GetGameObject(), board));
  }
  EXPECT_EQ(other->CarpetInfoCount(), 4) << "the file holds four carpet panels";
}

TEST_F(UIBoardTest, ABoardWhoseTemplateLacksItsPartsStillShowsTheStage) {
  // The empty builder makes Create return a board with none of its parts. The regular templates
  // are registered again straight after Create and before the ASSERT, since a failed ASSERT leaves
  // the test at once and would otherwise leave the empty builder in place for later tests.
  engine::Resources::RegisterTemplate(BFUIBoard::TemplatePath, [](engine::GameObject&) {});
  BFUIBoard* board = BFUIBoard::Create(m_Root->GetTransform());
  BFUIBoard::RegisterTemplates();
  ASSERT_NE(board, nullptr);
  // Show works on m_Board, so the bare board is swapped in for the checks. The second swap at the
  // end gives the fixture its first board back.
  std::swap(board, m_Board);
  Show(Parse(Rows(4, 4)));
  EXPECT_EQ(m_Board->CellViewCount(), 16);
  EXPECT_NE(m_Board->BlockPanel(), nullptr);
  m_Board->InitAreaLineBarHeight(1);
  EXPECT_TRUE(m_Board->AreaLineBar()->ActiveSelf());
  std::swap(board, m_Board);
}

TEST_F(UIBoardTest, PanelDepthsFollowTheBaseAndTheExtraHighBlockDepth) {
  Show(Parse(Rows(3, 3)));
  // The extra depth is set before the base, and after the reset the base is set again before the
  // depth is read. With base 10 the high block panel lies at 21 with the extra 3 and at 18 without
  // it, so the extra is added once. The floor and low panels end up below the base itself.
  m_Board->SetAddHighBlockPanelDepth(3);
  m_Board->SetBlockPenelDepth(10);
  const struct {
    engine::Panel* panel;
    int depth;
    const char* name;
  } cases[] = {
      {m_Board->BlockPanel(), 16, "block"},
      {m_Board->SupplyPanel(), 17, "supply"},
      {m_Board->HighDepthBlockPanel(), 21, "high"},
      {m_Board->CarpetPanel(), 22, "carpet"},
      {m_Board->CellObjectExHighPanel(), 22, "overlay high"},
      {m_Board->CoverPanel(), 21, "cover"},
      {m_Board->LineBarPanel(), 22, "line bar"},
      {m_Board->CellExPanel(), 14, "overlays"},
      {m_Board->DecoPanel(), 11, "decorations"},
      {m_Board->CellFloorPanel(), 2, "floor"},
      {m_Board->CellLowPanel(), 4, "low"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.panel->Depth(), c.depth) << c.name;
  m_Board->ResetAddHighBlockPanelDepth();
  m_Board->SetBlockPenelDepth(10);
  EXPECT_EQ(m_Board->HighDepthBlockPanel()->Depth(), 18);
}

TEST_F(UIBoardTest, ActiveRowsShowTheWindowWithOneCellRowAroundIt) {
  Show(Parse(Rows(9, 20)));
  // The window covers cell rows 0 to 8 and row 9 is the extra cell row below it. For the corner
  // views row 9 is no extra: it is the lower edge of cell row 8, so both grids stop at the same
  // number.
  m_Board->UpdateCellActive(0, 9);
  for (int32_t y = 0; y < 20; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(m_Board->GetCellObject(4, y)->GetGameObject()->ActiveSelf(), y <= 9);
    EXPECT_EQ(m_Board->GetCellObjectEx(4, y)->GetGameObject()->ActiveSelf(), y <= 9);
  }
  // Here the two grids differ. With the window starting at row 5, cell row 4 stays active as the
  // surrounding row, but corner row 4 does not, because corner row 5 is already the window's upper
  // edge.
  m_Board->UpdateCellActive(5, 9);
  EXPECT_TRUE(m_Board->GetCellObject(0, 4)->GetGameObject()->ActiveSelf()) << "the cell row above the window";
  EXPECT_FALSE(m_Board->GetCellObject(0, 3)->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(m_Board->GetCellObjectEx(0, 4)->GetGameObject()->ActiveSelf());
}

TEST_F(UIBoardTest, IceOverlaysJoinAcrossCellsAndShowBothLevelsOnTwoHitPoints) {
  // A lone one-hit ice cell, a 2 x 2 block of ice and a two-hit ice cell.
  Show(
      Parse("R    G    R    G    R    G\n"
            "G    R@i  G    R    G    R\n"
            "R    G    R    G    R@i  G@i\n"
            "G    R    G@i2 R    G@i  R@i\n"));
  using T = CellTypeObjectExType;
  // A corner (x, y) touches the cells left-above (x-1, y-1), right-above (x, y-1), left-below
  // (x-1, y) and right-below (x, y). The sprite name lists the quarters without ice. At (1, 1)
  // only the right-below cell is iced, so RT, LT and LB appear in the name; the other three
  // corners of the lone cell follow the same way.
  EXPECT_EQ(Overlay(1, 1, T::Ice), "Ice_RTLTLB");
  EXPECT_EQ(Overlay(2, 1, T::Ice), "Ice_LTRTRB");
  EXPECT_EQ(Overlay(1, 2, T::Ice), "Ice_LTLBRB");
  EXPECT_EQ(Overlay(2, 2, T::Ice), "Ice_RTRBLB");
  EXPECT_EQ(Overlay(0, 0, T::Ice), "hidden");
  EXPECT_EQ(Overlay(5, 3, T::Ice), "Ice_All") << "the corner inside the 2 x 2 block";
  // Of the cells around this corner only (2, 3) has ice, and it has two hit points, so both levels
  // are shown with the same quarters in their names.
  EXPECT_EQ(Overlay(2, 3, T::Ice), "Ice_RTLTLB");
  EXPECT_EQ(Overlay(2, 3, T::Ice2), "Ice2_RTLTLB");
  EXPECT_EQ(Overlay(1, 1, T::Ice2), "hidden") << "one hit point has only the first level";
  // After one hit only the first level is left.
  m_Board->GetCellObject(2, 3)->DecCellHP();
  // The hit comes first because the overlay levels are chosen from the cell's hit points. The ends
  // of the ranges are exclusive and count corners: six columns have seven corner columns and four
  // rows have five corner rows.
  m_Board->UpdateCellIceSprite(0, 7, 0, 5, false);
  EXPECT_EQ(Overlay(2, 3, T::Ice), "Ice_RTLTLB");
  EXPECT_EQ(Overlay(2, 3, T::Ice2), "hidden");
  // The overlay sprites are lifted below the blocks and come back with the overlay.
  EXPECT_TRUE(m_Board->GetCellObjectEx(2, 3)->FindCellTypeObject(T::Ice)->IsLifted());
}

TEST_F(UIBoardTest, WithoutTheOverlayGridTheOverlayOperationsDoNothing) {
  m_Board = BFUIBoard::Create(m_Root->GetTransform());
  // The grid has to go before Show, so that the board is built without overlays from the start.
  // The text carries ice and jam, which gives the build a reason to reach for overlays that are
  // not there.
  m_Board->DropCellExGrid();
  Show(Parse("R@i G@j\nG R\n"));
  EXPECT_EQ(m_Board->OverlayCount(), 0);
  EXPECT_EQ(m_Board->GetCellObjectEx(0, 0), nullptr);
  // The ranges cover the 3 by 3 corners a 2 by 2 board would have. These two calls have no result
  // to compare; the test passes when they return normally.
  m_Board->UpdateCellIceSprite(0, 3, 0, 3, false);
  m_Board->ShowTutorialFocusLockerAll({{0, 0}});
}

TEST_F(UIBoardTest, BorderDecorationsOutlineTheBoardAndItsHoles) {
  Show(
      Parse("R G R G\n"
            "G # G R\n"
            "R G R G\n"));
  auto deco = [&](int32_t x, int32_t y) { return m_Board->GetCellDecoObject(x, y); };
  // Decoration names list the quarters without a cell, like the ice names. Outside the board
  // counts as missing, so the top-left corner, with only its right-below cell present, is named
  // RT, LT, LB.
  EXPECT_EQ(deco(0, 0)->MainSprite()->SpriteName(), "CellDeco_RTLTLB");
  EXPECT_TRUE(deco(0, 0)->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(deco(0, 0)->DecoCellSprite()->GetGameObject()->ActiveSelf()) << "no low sprite at an outer corner";
  // The corner at the top-left of the hole has only its right-below cell missing.
  EXPECT_EQ(deco(1, 1)->MainSprite()->SpriteName(), "CellDeco_RB");
  EXPECT_EQ(deco(1, 1)->DecoCellSprite()->SpriteName(), "CellDeco_RB02");
  EXPECT_TRUE(deco(1, 1)->DecoCellSprite()->GetGameObject()->ActiveSelf());
  // Corner (3, 2) touches cells (2, 1), (3, 1), (2, 2) and (3, 2), which all exist. It is one
  // corner away from the hole, whose own corners run from (1, 1) to (2, 2).
  EXPECT_FALSE(deco(3, 2)->MainSprite()->Enabled()) << "an inner corner with all four cells draws nothing";
}

TEST_F(UIBoardTest, TheTutorialCoverLeavesTheFocusCellsOpen) {
  Show(Parse(Rows(3, 3)));
  // Cover names list the quarters left open, and All stands for none open. Cell (1, 1) is
  // right-below of corner (1, 1), hence White_RB there, while corner (0, 0) touches no focus cell
  // and is covered whole.
  m_Board->ShowTutorialFocusLockerAll({{1, 1}});
  using T = CellTypeObjectExType;
  EXPECT_EQ(Overlay(0, 0, T::TutorialLocker), "White_All");
  EXPECT_EQ(Overlay(1, 1, T::TutorialLocker), "White_RB");
  // There is no hide between the two calls, so the second focus list must redraw a corner that the
  // first one left partly covered.
  m_Board->ShowTutorialFocusLockerAll({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  EXPECT_EQ(Overlay(1, 1, T::TutorialLocker), "hidden") << "all four cells in focus";
  m_Board->HideTutorialFocusLockerAll();
  EXPECT_EQ(Overlay(0, 0, T::TutorialLocker), "hidden");
}

TEST_F(UIBoardTest, CellColoursAlternateAndFallBackWhenTheTuningListIsEmpty) {
  auto* tuning = BFSingleton<BFGamePropertyData>::Instance();
  ASSERT_NE(tuning, nullptr);
  // The list is emptied and the log capture opened before Show, because the colours are picked and
  // the warning is written while the board is built.
  tuning->m_BoardCellColorInfoList.clear();
  engine::ScopedLogCapture log;
  Show(Parse(Rows(3, 2)));
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u) << "the fallback is reported";
  const BoardCellColorInfo defaults;
  // Cell (0, 0) takes the first colour of the checker pattern and its neighbour (1, 0) the second.
  // One channel is compared for each.
  EXPECT_EQ(m_Board->GetCellObject(0, 0)->FloorSprite()->GetColor().b, defaults.m_CellColorMine.b);
  EXPECT_EQ(m_Board->GetCellObject(1, 0)->FloorSprite()->GetColor().r, defaults.m_CellColorOther.r);
}

TEST_F(UIBoardTest, AGradientOverAnEmptySpanIsFlatNotBroken) {
  auto* tuning = BFSingleton<BFGamePropertyData>::Instance();
  tuning->m_CellGradientColorTop = engine::Color(1, 0, 0, 1);
  tuning->m_CellGradientColorBottom = engine::Color(0, 0, 1, 1);
  Show(Parse(Rows(2, 4)));
  // Start and end are both 2, so a cell's share of the span would be a division by zero. Each row
  // must instead take the top colour at both of its ends: full red above and no blue below.
  m_Board->UpdateCellGradiantColor(0, 0, 2.0f, 2.0f);
  for (int32_t y = 0; y < 4; ++y) {
    engine::Sprite* floor = m_Board->GetCellObject(0, y)->FloorSprite();
    EXPECT_EQ(floor->GradientTop().r, 1.0f) << y;
    EXPECT_EQ(floor->GradientBottom().b, 0.0f) << y;
  }
  // Over a span of four rows, row 1 reaches from 1/4 to 2/4 of the way from red to blue, so its
  // blue runs from 0.25 to 0.5. These fractions are exact in a float, which allows the plain
  // equality.
  m_Board->UpdateCellGradiantColor(0, 0, 0.0f, 4.0f);
  EXPECT_EQ(m_Board->GetCellObject(0, 1)->FloorSprite()->GradientTop().b, 0.25f);
  EXPECT_EQ(m_Board->GetCellObject(0, 1)->FloorSprite()->GradientBottom().b, 0.5f);
}

TEST_F(UIBoardTest, HardAndDailyStagesGetTheirDecorationColours) {
  BFStagePlayState state;
  const BoardCellColorInfo colours = BFSingleton<BFGamePropertyData>::Instance()->GetBoardCellColorInfo();
  const struct {
    StageDifficulty difficulty;
    engine::Color colour;
  } cases[] = {{StageDifficulty::Normal, colours.m_BaseCellDecoColor},
               {StageDifficulty::Hard, colours.m_BaseCellDecoColorForHard},
               {StageDifficulty::Daily, colours.m_BaseCellDecoColorForDaily}};
  for (const auto& c : cases) {
    state.Difficulty = c.difficulty;
    // The difficulty is written before Show, since the decorations take their colour while the
    // board is built. One state object serves the three rounds, and the board is rebuilt in each.
    Show(Parse(Rows(2, 2)), &state);
    const engine::Color shown = m_Board->GetCellDecoObject(0, 0)->MainSprite()->GetColor();
    // The tuning colour is not drawn as it stands. The expected value goes through the same
    // RimColor step as the board's, and the absolute limits for that step are checked after the
    // loop.
    const engine::Color rim = BFUIBoard::RimColor(c.colour);
    EXPECT_EQ(shown.r, rim.r);
    EXPECT_EQ(shown.b, rim.b);
  }
  // The wooden rim keeps most of its own colour: a pure blue leaves it light, still bluer than red.
  const engine::Color blue = BFUIBoard::RimColor(engine::Color::Blue());
  const engine::Color red = BFUIBoard::RimColor(engine::Color::Red());
  // Pure blue has no red at all, so a red channel above 0.6 can only come from the rim's own share
  // of the result. White is the neutral case and leaves green at full strength.
  EXPECT_GT(blue.r, 0.6f);
  EXPECT_GT(blue.b, red.b);
  EXPECT_EQ(BFUIBoard::RimColor(engine::Color::White()).g, 1.0f);
}

TEST_F(UIBoardTest, AMultiRoundBoardScrollsToItsWindowAndTheAreaBarRisesByTheTakenRows) {
  // The cast is legal because Parse returns a const view of m_Model, which is itself not const.
  // The rows per round and the window are set before Show, as the starting offset depends on them.
  BFBoardModel& model = const_cast<BFBoardModel&>(Parse(Rows(9, 20)));
  model.SetRowsPerRound(9);
  model.SetWindow(model.MinX(), model.MaxX(), 0, 9);
  Show(model);
  // With H = 20 rows and R = 9 in the window, (H - R) / 2 is 5.5. A window top of 0 gives -5.5
  // cells, and after the move a top of 9 gives 3.5 cells.
  EXPECT_EQ(m_Board->MultiRoundOffset().y, -5.5f * 78) << "(top - (H - R) / 2) cells";
  model.SetWindow(model.MinX(), model.MaxX(), 9, 18);
  // The model's window is moved first, since the target offset is taken from the model. Forty
  // frames outlast the half second, so the offset is read once the motion has ended.
  m_Board->PlayMultiRoundBoardDirect(model, engine::AnimationCurve::Linear(), 0.5f);
  Frame(40);
  EXPECT_NEAR(m_Board->MultiRoundOffset().y, 3.5f * 78, 0.01f);
  m_Board->SettingForMultiRoundMoveToStart(2);
  EXPECT_EQ(m_Board->MultiRoundOffset().y, 2.0f * 78);

  m_Board->InitAreaLineBarHeight(2);
  EXPECT_EQ(m_Board->CantSwapHeight(), 2);
  // The lower edge of a 20-row board lies ten cells under its middle, and two taken rows raise the
  // bar by two cells: -780 + 156 = -624.
  EXPECT_EQ(m_Board->AreaLineBarTargetY(), -10.0f * 78 + 2 * 78);
  // The first argument is the new height, not a step: from 2 it leads to 3, not 5. The height is
  // read without running a frame, so it must change at once and not when the bar arrives.
  m_Board->IncAndPlayCantSwapbleHeight(3, 0.2f, 0.0f);
  EXPECT_EQ(m_Board->CantSwapHeight(), 3);
}

TEST_F(UIBoardTest, TheRoundChangesShowAndHideTheBackgroundsTheScreenHandedOver) {
  Show(Parse(Rows(3, 3)));
  // A board without a screen's backgrounds (the skill demonstration's) ignores the calls.
  m_Board->SetActiveMultiLineBGTop(true);
  m_Board->SetActiveMultiLineBGBottom(true);
  EXPECT_EQ(m_Board->MultiLineBGTop(), nullptr);

  engine::GameObject* top = Child("Top");
  engine::GameObject* bottom = Child("Bottom");
  m_Board->SetMultiLineBGs(top, bottom);
  m_Board->SetActiveMultiLineBGTop(false);
  m_Board->SetActiveMultiLineBGBottom(true);
  EXPECT_FALSE(top->ActiveSelf());
  EXPECT_TRUE(bottom->ActiveSelf());
  // The board does not own the backgrounds, so one can be destroyed while the board lives on. The
  // stored reference has to read as null afterwards, or the next call would touch a dead object.
  engine::Object::DestroyImmediate(top);
  m_Board->SetActiveMultiLineBGTop(true);  // gone with its screen: nothing to switch
  EXPECT_EQ(m_Board->MultiLineBGTop(), nullptr);
}

TEST_F(UIBoardTest, ARolledCarpetCrossesItsCellOnToTheNextOrUnrollsAtTheRowsEnd) {
  Show(Parse(Rows(4, 1)));
  // Carpet on the first three cells; the bundle sat right of them, so the rolls go left.
  for (int32_t x = 0; x < 3; ++x) m_Board->GetCellObject(x, 0)->SetCellInfo(CellLayerKind::Carpet, 1);
  auto carpet = [&](int32_t x) {
    return m_Board->GetCellObject(x, 0)->GetCellTypeObject<BFUICellTypeObject_Carpet>(CellTypeObjectType::Carpet);
  };
  m_Board->UpdateCarpetTypeWithAnimation(1, 0, true);
  m_Board->UpdateCarpetTypeWithAnimation(0, 0, true);
  // Cell 3 has no carpet, so this call must not even create a carpet visual, which the null check
  // confirms.
  m_Board->UpdateCarpetTypeWithAnimation(3, 0, true);
  EXPECT_EQ(m_Board->GetCellObject(3, 0)->GetCellTypeObject<BFUICellTypeObject_Carpet>(CellTypeObjectType::Carpet),
            nullptr)
      << "no carpet, no roll";
  ASSERT_NE(carpet(1), nullptr);
  ASSERT_NE(carpet(0), nullptr);
  EXPECT_EQ(carpet(1)->MainSprite()->SpriteName(), "G_CarpetTile00");
  for (int32_t x : {0, 1}) {
    EXPECT_TRUE(carpet(x)->Roll()->ActiveSelf());
    EXPECT_TRUE(carpet(x)->IsRollPlaying());
    // The mirroring is a negative x scale on the roll's parent. The roll's own coordinates stay
    // those of a roll to the right, which is why the far edge below is plus half a cell although
    // it lies on the left.
    EXPECT_LT(carpet(x)->Roll()->GetTransform()->Parent()->LocalScale().x, 0.0f) << "mirrored to roll left";
  }
  Frame(20);
  // The middle roll has crossed to the far edge for the next cell; the last one has unrolled.
  EXPECT_FALSE(carpet(1)->IsRollPlaying());
  EXPECT_FLOAT_EQ(carpet(1)->Roll()->GetTransform()->LocalPosition().x, kBoardCellSize / 2.0f);
  EXPECT_FLOAT_EQ(carpet(1)->Roll()->GetTransform()->LocalScale().x, 1.0f);
  // Cell 0 ends the row, so its roll shrinks to zero width. The roll on cell 1 keeps full width
  // because the carpet goes on in cell 0.
  EXPECT_FLOAT_EQ(carpet(0)->Roll()->GetTransform()->LocalScale().x, 0.0f);
  // The plain tile replaces the rolled one, and the roll goes with a reset.
  m_Board->UpdateCarpetType(1, 0);
  EXPECT_EQ(carpet(1)->MainSprite()->SpriteName(), "G_CarpetTile00");
  carpet(1)->ResetInfo();
  EXPECT_FALSE(carpet(1)->Roll()->ActiveSelf());
}

TEST_F(UIBoardTest, TheRowsHiddenBelowTheBoardCountFromTheScreensHeightAndTheWindow) {
  // A 720 x 1280 root over a nine-row window of 78-pixel cells: 640 - 351 + 78 = 367 pixels
  // below the board, four whole rows.
  Show(Parse(Rows(9, 9)));
  EXPECT_FLOAT_EQ(m_Board->HiddenAreaLineBarY(), -367.0f);
  // 367 / 78 is about 4.7 and the count is rounded down, so a partly hidden row does not count.
  EXPECT_EQ(m_Board->GetHideLocalPosYToLineCountY(), 4);
  // A bar that drops with the hidden rows ends out of sight; one that does not, at the board.
  m_Board->InitAreaLineBarHeight(2);
  engine::GameObject* bar = m_Board->AreaLineBar();
  // One taken row puts the target at -351 + 78 = -273. The extra drop of 367 ends at -640, the
  // lower edge of the 1280-pixel root. The later call without the drop must bring the same bar
  // back up to the target.
  m_Board->DecAndPlayCantSwapbleHeight(1, 0.1f, 0.0f, true);
  Frame(20);
  EXPECT_NEAR(bar->GetTransform()->LocalPosition().y, m_Board->AreaLineBarTargetY() - 367.0f, 0.01f);
  m_Board->DecAndPlayCantSwapbleHeight(1, 0.1f, 0.0f, false);
  Frame(20);
  EXPECT_NEAR(bar->GetTransform()->LocalPosition().y, m_Board->AreaLineBarTargetY(), 0.01f);
}

// A column of five falling cells fed from the top; the arrows light one after another.
class IndicatorTest : public UIBoardTest {
 protected:
  // Edits the cells after the parse and sets the board's fall flag to match, so it must be
  // finished before Show.
  BFBoardModel& Column(int32_t h) {
    Parse(Rows(1, h));
    for (int32_t y = 0; y < h; ++y) {
      BFBoardCell* c = m_Model.GetCell(0, y);
      c->FulldownDirType = BoardDirection::Bottom;
      // Despite its name this field leads on along the fall: in a column of five, cell 3 points to
      // cell 4, and cell 4, the last, has none. Only the top cell gets a supply.
      c->PrevFulldownCoord = y + 1 < h ? BoardCoord{0, y + 1} : BoardCoord::None();
      c->SupplyType = y == 0 ? CellSupplyType::Normal : CellSupplyType::None;
    }
    m_Model.SetHasFallDirections(true);
    return m_Model;
  }
  BFUICellTypeObject_Indicator* Arrow(int32_t y) const {
    return m_Board->GetCellObject(0, y)->GetCellTypeObject<BFUICellTypeObject_Indicator>(CellTypeObjectType::Indicator);
  }
};

TEST_F(IndicatorTest, AFallingColumnShowsStraightArrowsNumberedAlongThePath) {
  Show(Column(5));
  for (int32_t y = 0; y < 5; ++y) {
    SCOPED_TRACE(y);
    ASSERT_NE(Arrow(y), nullptr);
    EXPECT_EQ(Arrow(y)->Prefix(), "farrowforward");
    EXPECT_EQ(Arrow(y)->Rotation(), 0.0f);
    EXPECT_EQ(Arrow(y)->PathIndex(), y);
    // Every arrow holds the same factor, the highest index on the path: five cells are numbered 0
    // to 4. The odd ones start at half, so neighbours are out of step.
    EXPECT_EQ(Arrow(y)->DurationFactor(), 4);
    EXPECT_EQ(Arrow(y)->StartsAtHalf(), y % 2 == 1);
  }
  const float interval = BFSingleton<BFGamePropertyData>::Instance()->m_FullstepdownArrowAlphaInterval;
  Arrow(4)->PlayAnimation();
  EXPECT_FLOAT_EQ(Arrow(4)->AlphaDelay(), 4 * interval) << "the fifth arrow starts four intervals late";
}

TEST_F(IndicatorTest, AnArrowWithAZeroFadeTimeShowsAtOnce) {
  // The duration is set to zero before the arrows are built and played. An elapsed share computed
  // as 0 / 0 would be not a number, the one value unequal to itself, and that is what comparing
  // alpha with itself detects.
  BFSingleton<BFGamePropertyData>::Instance()->m_FullstepdownArrowAlphaDuration = 0.0f;
  Show(Column(2));
  Arrow(0)->PlayAnimation();
  Frame(1);
  const float alpha = Arrow(0)->MainSprite()->Alpha();
  EXPECT_EQ(alpha, alpha) << "not a number";
  EXPECT_EQ(alpha, 1.0f);
}

TEST_F(IndicatorTest, ALoopingFallPathEndsTheNumberingWalk) {
  BFBoardModel& model = Column(5);
  // The last cell now leads back to cell 2, so the path has no end marker. Without a limit the
  // numbering would circle for ever inside Show; the factor must also stay within the five cells.
  model.GetCell(0, 4)->PrevFulldownCoord = {0, 2};  // 2 -> 3 -> 4 -> 2 ...
  Show(model);                                      // returns: the walk is bounded by the cells of the board
  EXPECT_LE(Arrow(0)->DurationFactor(), 5);
}

TEST_F(UIBoardTest, AnAnimalIsDrawnLargerByItsFootprintAndKeepsItsIcePicture) {
  const BFBoardModel& model = Parse(Rows(6, 6));
  struct Case {
    AnimalType type;
    float scale;
    const char* ice;
  };
  const Case cases[] = {{AnimalType::Animal_1x2, 1.2f, "F_Animal03_Ice"},
                        {AnimalType::Animal_4x2, 2.0f, "F_Animal05_Ice"}};
  // The text from Rows contains no animals, so they are put on the cells before Show builds the
  // visuals.
  model.GetCell(1, 1)->Animal = cases[0].type;
  model.GetCell(3, 3)->Animal = cases[1].type;
  Show(model);
  BFUICellObject* views[] = {m_Board->GetCellObject(1, 1), m_Board->GetCellObject(3, 3)};
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    auto* animal = views[i]->GetCellTypeObject<BFUICellTypeObject_Animal>(CellTypeObjectType::Animal);
    ASSERT_NE(animal, nullptr);
    EXPECT_FLOAT_EQ(animal->MainSprite()->GetTransform()->LocalScale().x, c.scale);
    // The ice sprite is checked for null before its name, scale and state are read. It needs the
    // same scale as the animal, or the two pictures would not cover each other.
    ASSERT_NE(animal->IceSprite(), nullptr);
    EXPECT_EQ(animal->IceSprite()->SpriteName(), c.ice) << "the ice picture's name is kept";
    EXPECT_FLOAT_EQ(animal->IceSprite()->GetTransform()->LocalScale().x, c.scale);
    EXPECT_FALSE(animal->IceSprite()->Enabled()) << "hidden until something shows it";
  }
}

}  // namespace
}  // namespace board_view_test
