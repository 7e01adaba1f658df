// The stage-direction handlers: finish-time blocks and their grade points, the grade balloon,
// the warnings and endings, the stage start's clock, the explanation's centre, and the scrolls
// of a multi-round board.
#include "tests/game/presentation/handlers/direction_fixture.h"

#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/presentation/handlers/direction_handlers.h"
#include "game/rules/model/match_records.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/mission_events.h"

namespace handlers_test {
namespace {

// Each row is the one above moved by one colour, so no row or column holds a colour twice and the
// board has no match of its own to disturb a test.
class DirectionHandlerTest : public DirectionTest {
 protected:
  void SetUp() override {
    UseDirectionBoard(
        "R G Y B O\n"
        "G Y B O R\n"
        "Y B O R G\n"
        "B O R G Y\n"
        "O R G Y B");
    // The four values differ, so points taken from the wrong kind show up in the sum. The category
    // is reached through a singleton and has to be set before a record is played.
    auto points = std::make_shared<BFIngameCommonCategory>();
    points->GradePointPerMakeSpecialBlockFish = 10;
    points->GradePointPerMakeSpecialBlockStripe = 20;
    points->GradePointPerMakeSpecialBlockCandyBomb = 30;
    points->GradePointPerMakeSpecialBlockCandyRainbow = 40;
    BFSingleton<BFIngameCommonCategory>::SetInstance(points);
  }
  // The singleton outlives the fixture, so it is cleared here to keep these points from reaching
  // other tests.
  void TearDown() override { BFSingleton<BFIngameCommonCategory>::SetInstance(nullptr); }
  // The cell's position in the log's own format, for building expected lines.
  std::string At(int32_t x, int32_t y) const { return RecordingDirection::P(present->CellPosition(x, y)); }
};

// Both stripes share one value, and kinds without a property of their own earn 0.
TEST_F(DirectionHandlerTest, FinishTimeKindsEarnTheirGradePoints) {
  const std::pair<BlockKind, int32_t> cases[] = {
      {BlockKind::Fish, 10},         {BlockKind::StripeX, 20}, {BlockKind::StripeY, 20},     {BlockKind::CandyBomb, 30},
      {BlockKind::CandyRainbow, 40}, {BlockKind::Diagonal, 0}, {BlockKind::CandyBombExt, 0}, {BlockKind::Normal, 0},
  };
  for (const auto& [kind, points] : cases) {
    EXPECT_EQ(FinishTimeMakeSpecialBlockRemainMoveTurnHandler::GradePointsFor(kind), points) << static_cast<int>(kind);
  }
}

// Each pass plays the same record on the same cell and differs only in IsCleared: the flight, the
// change and the sound come both times, the points only when the stage was cleared.
TEST_F(DirectionHandlerTest, AFinishTimeBlockFliesChangesAndScoresOnlyOnACleanClear) {
  properties.m_FinishDirectChangeRandomSpecialBlockMoveTime = 0.25f;
  properties.m_FinishTimeChangeSpecialBlockProcessDelayTime = 0.5f;
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared);
    direction->Calls.clear();
    present->Effects.Calls.clear();
    present->Sound.Played.clear();
    playState.IsCleared = cleared;
    // Puts the model's block back on the view, because the first pass leaves a fish there and the
    // check during the flight expects a normal block.
    ViewAt(2, 3)->ApplyBlock(*board.GetBlock(2, 3));
    BFBlockEvent* block = Snap(2, 3);
    // Only the snapshot becomes a fish; the board's own block keeps its kind, which is why
    // ApplyBlock can restore the view from it.
    block->Kind = BlockKind::Fish;
    auto* r = Make<FinishTimeMakeSpecialBlockRemainMoveTurnEvent>();
    r->Set(BlockKind::Fish, block);
    Submit(r);
    Frames(1);
    // The flight starts at MoveTurnLabelWorldPos, (1, 2), and ends at the cell. The last number is
    // the block colour's enum value.
    EXPECT_EQ(direction->Calls,
              (std::vector<std::string>{"DecMoveTurnCount", "FinishTimeMove 1.0,2.0 " + At(2, 3) + " 5"}));
    // At about 60 frames a second the 0.25 s flight takes 15 frames. These ten make 11 in all,
    // still short of it; the six after them make 17, just past it.
    Frames(10);
    EXPECT_EQ(WidgetAt(2, 3)->Kind, BlockKind::Normal) << "the flight is still on its way";
    Frames(6);
    EXPECT_EQ(WidgetAt(2, 3)->Kind, BlockKind::Fish);
    EXPECT_EQ(WidgetAt(2, 3)->Highlights, 1);
    EXPECT_EQ(Count(IngameSoundKind::Block_MakeSpecialBlock), 1);
    EXPECT_EQ(present->Effects.Count("Match"), 1);
    EXPECT_EQ(direction->Has("AddGradePoint 10"), cleared);
    // The change's 0.25 s, then 0.5 s: about 45 frames in all.
    EXPECT_NEAR(FramesUntilIdle() + 17, 47, 2);
    // Highlights adds up over the passes, and the next one expects exactly 1 again.
    WidgetAt(2, 3)->Highlights = 0;
  }
}

// With no block there is nothing to fly or change, so neither a flight line nor the sound appears.
// The points come from the kind given to Set, here 30 for the candy bomb.
TEST_F(DirectionHandlerTest, AFinishTimeRecordWithoutABlockStillCountsTheMoveAndItsPoints) {
  playState.IsCleared = true;
  auto* r = Make<FinishTimeMakeSpecialBlockRemainMoveTurnEvent>();
  r->Set(BlockKind::CandyBomb, nullptr);
  EXPECT_GE(Play(r), 0);
  EXPECT_EQ(direction->Calls, (std::vector<std::string>{"DecMoveTurnCount", "AddGradePoint 30"}));
  EXPECT_EQ(Count(IngameSoundKind::Block_MakeSpecialBlock), 0);
}

TEST_F(DirectionHandlerTest, TheGradeBalloonFollowsTheThresholds) {
  properties.m_GradePointDirectValueList = {100, 200, 300, 400};
  struct Case {
    int32_t points;
    IngameSoundKind sound;
    uint32_t text;
  };
  // A threshold belongs to the grade it opens: 399 is still grade 2, 400 is grade 3. Points below
  // the first threshold and from the last one up share the sound and text of grade 0.
  const Case cases[] = {
      {50, IngameSoundKind::Common_GradePointAddSound01, 614914},   // below the first threshold
      {100, IngameSoundKind::Common_GradePointAddSound01, 614914},  // grade 0
      {250, IngameSoundKind::Common_GradePointAddSound02, 615170},  // grade 1
      {399, IngameSoundKind::Common_GradePointAddSound03, 615426},  // grade 2
      {400, IngameSoundKind::Common_GradePointAddSound01, 614914},  // grade 3
      {9999, IngameSoundKind::Common_GradePointAddSound01, 614914},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    direction->Calls.clear();
    present->Sound.Played.clear();
    auto* r = Make<GradePointAddDirectEvent>();
    r->Set(c.points);
    EXPECT_EQ(Play(r), 2) << "done on its first update";
    EXPECT_EQ(Sounds(), std::vector<IngameSoundKind>{c.sound});
    EXPECT_EQ(direction->Calls, std::vector<std::string>{fmt::format("TalkBalloon {}", c.text)});
  }
}

// The functions put off making a record until its case runs, so just one is in play at a time and
// a failure belongs to the named case.
TEST_F(DirectionHandlerTest, OneFrameRecordsAskForTheirEffectsAndEndOnTheirFirstUpdate) {
  struct Case {
    const char* name;
    std::function<BFRenderEvent*()> make;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"grade points",
       [&] {
         auto* r = Make<GradePointPlusEvent>();
         r->Set(77);
         return r;
       },
       {"AddGradePoint 77"}},
      {"swap warning",
       [&] {
         auto* r = Make<ImpossibleSwapBlockWarningEvent>();
         r->Set({1, 2}, false);
         return r;
       },
       {"SwapWarning " + At(1, 2)}},
      {"swap warning at a wall",
       [&] {
         auto* r = Make<ImpossibleSwapBlockWarningEvent>();
         r->Set({3, 0}, true);
         return r;
       },
       {"SwapWarningWall " + At(3, 0)}},
      {"select warning",
       [&] {
         auto* r = Make<ImpossibleSelectBlockWarningEvent>();
         r->Set({4, 4});
         return r;
       },
       {"SelectWarning " + At(4, 4)}},
      {"forced end", [&] { return Make<NotMatchForceGameEndEvent>(); }, {"NotMatchForceGameEnd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    direction->Calls.clear();
    // Two frames is the shortest run these tests see: one that starts the record and one whose
    // update ends it.
    EXPECT_EQ(Play(c.make()), 2);
    EXPECT_EQ(direction->Calls, c.calls);
  }
}

TEST_F(DirectionHandlerTest, WinAndLoseWaitTheirDelaysAndAtLeastAFrame) {
  struct Case {
    bool win;
    float winDelay;
    float loseDelay;
    const char* call;
    int32_t frames;
  };
  // The unused delay differs in the first two cases, so reading the wrong one would fail: a win
  // takes 0.5 s, 30 frames and 2 more, while the lose delay of 2 s would give about 122. With both
  // delays zero the two frames remain.
  const Case cases[] = {
      {true, 0.5f, 2.0f, "Win", 32},
      {false, 0.5f, 1.0f, "Lose", 62},
      {true, 0.0f, 0.0f, "Win", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    direction->Calls.clear();
    properties.m_DelayGameWinTime = c.winDelay;
    properties.m_DelayGameLoseTime = c.loseDelay;
    auto* r = Make<GameWinLoseAnimEvent>();
    r->Set(c.win);
    EXPECT_NEAR(Play(r), c.frames, 1);
    EXPECT_EQ(direction->Calls, std::vector<std::string>{c.call});
  }
}

TEST_F(DirectionHandlerTest, TheStageStartCountsItsDirectionFromTheFirstShownFrame) {
  // The number of missions gives the number of icons in the logged line.
  playState.Missions.resize(3);
  direction->StageStartTime = 0.5f;
  for (const bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial);
    direction->Calls.clear();
    auto* r = Make<StageStartDirectEvent>();
    // Zero ids are passed on with the rest, hence boosts=3 although one id alone is set.
    r->BoostIds = {0, 7, 0};
    r->TutorialPending = tutorial;
    Submit(r);
    Frames(1);
    std::vector<std::string> atStart = {"StageStart icons=3 lock=" + std::string(tutorial ? "true" : "false") +
                                        " boosts=3"};
    // A pending tutorial shows in two places: the lock handed to the effects and the start locker
    // on the screen.
    if (tutorial) atStart.push_back("StartLocker true");
    EXPECT_EQ(direction->Calls, atStart);
    // One frame to start counting, then 0.5 s.
    EXPECT_NEAR(FramesUntilIdle(), 32, 1);
    // The mission icons come on after the wait, as the last call; they are absent from the list
    // checked after the first frame.
    EXPECT_EQ(direction->Calls.back(), "MissionIconAll true");
  }
}

// The origin counts as a cell along with the offsets: (1, 1), (2, 1) and (3, 1) have their middle
// at (2, 1). The closing true or false tells whether the group lies along a row.
TEST_F(DirectionHandlerTest, TheExplanationPointsAtTheMiddleOfTheGroupsCells) {
  const MatchOffsetList offsets = {{1, 0}, {2, 0}};
  MatchGroup group;
  group.Set(MatchShape::Line3, std::nullopt, 0, {1, 1}, {2, 1}, &offsets);
  group.Origin = {1, 1};
  auto* r = Make<MakeSpecialBlockExplainEvent>();
  r->Set(&group, nullptr);
  EXPECT_EQ(Play(r), 2);
  EXPECT_EQ(direction->Calls,
            std::vector<std::string>{fmt::format("Explain {} {} true", static_cast<int>(MatchShape::Line3), At(2, 1))});
  // Without listed cells it points at the first.
  MatchGroup lone;
  // The two cells given, (3, 2) and (3, 3), share a column, so the line ends in false.
  lone.Set(MatchShape::Line3, std::nullopt, 0, {3, 2}, {3, 3}, nullptr);
  lone.Origin = {3, 2};
  direction->Calls.clear();
  auto* single = Make<MakeSpecialBlockExplainEvent>();
  single->Set(&lone, nullptr);
  EXPECT_EQ(Play(single), 2);
  EXPECT_EQ(direction->Calls, std::vector<std::string>{
                                  fmt::format("Explain {} {} false", static_cast<int>(MatchShape::Line3), At(3, 2))});
}

// A board of eight rows with a window of four, so a scroll can stop in the middle or reach the
// last row. The window's end is exclusive: 4 to 8 means rows 4 to 7.
class MultiRoundTest : public DirectionTest {
 protected:
  void SetUp() override {
    UseDirectionBoard(
        "R G Y\n"
        "G Y B\n"
        "Y B O\n"
        "B O R\n"
        "O R G\n"
        "R G Y\n"
        "G Y B\n"
        "Y B O");
    // A scroll of this many rows or more takes the second curve. The durations are a minimum plus
    // a share for each row: four rows take 0.5 + 4 x 0.1 = 0.9 s to the next round and 0.25 + 4 x
    // 0.05 = 0.45 s to the start.
    properties.m_NextRoundStartRoundCurve02MoveY = 3;
    properties.m_NextRoundMoveDurationMinTime = 0.5f;
    properties.m_NextRoundMoveDurationPerMoveY = 0.1f;
    properties.m_NextRoundMoveToStartDurationMinTime = 0.25f;
    properties.m_NextRoundMoveToStartDurationPerMoveY = 0.05f;
    // The move to the start uses the same 0.2 s for showing the supply images again.
    properties.m_NextRoundHideSupplyImageDuration = 0.2f;
  }
  // Rows whose block visuals are on, from the views (one column is enough: rows move as one).
  std::vector<int32_t> ShownRows() const {
    std::vector<int32_t> rows;
    for (int32_t y = 0; y < board.Height(); ++y)
      if (ViewAt(0, y)->IsRootObjectActive()) rows.push_back(y);
    return rows;
  }
  // Describes a scroll away from the four-row window that begins at prevTop. The model's window
  // has to be set to the new place by the caller before the record is played.
  NextStageRoundEvent* Round(int32_t prevTop, int32_t rows, bool whole) {
    auto* r = Make<NextStageRoundEvent>();
    r->Set(prevTop, prevTop + 4, rows, whole);
    return r;
  }
};

TEST_F(MultiRoundTest, TheNextRoundsCurveTurnsAtTheThreshold) {
  struct Case {
    int32_t rows;
    bool secondCurve;
  };
  for (const Case c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE(c.rows);
    // The window already stands at its new place, and prevTop is chosen so that the scroll ends
    // there: for 3 rows it is 1, and 1 + 3 = 4.
    board.SetWindow(board.MinX(), board.MaxX(), 4, 8);
    ASSERT_GE(Play(Round(4 - c.rows, c.rows, false)), 0);
    // Compares addresses, so the right property is needed and not just a curve of the same shape.
    EXPECT_EQ(direction->LastScrollCurve,
              c.secondCurve ? &properties.m_NextRoundCurve02 : &properties.m_NextRoundCurve01);
    EXPECT_FLOAT_EQ(direction->LastScrollDuration, 0.5f + 0.1f * static_cast<float>(c.rows));
  }
}

TEST_F(MultiRoundTest, AWholeRoundHidesTheSupplyFirstAndEndsOnTheNewWindow) {
  direction->HasSupplyImages = true;
  board.SetWindow(board.MinX(), board.MaxX(), 4, 8);
  // The views still show the old window and the row after it, though the model has moved on to
  // rows 4 to 7.
  director.ShowViewsInRows(0, 4);
  ASSERT_EQ(ShownRows(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  Submit(Round(0, 4, true));
  Frames(1);
  // The rows left behind stay shown while the board scrolls away from them.
  EXPECT_EQ(ShownRows(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  // The frame stepped above is counted in. 0.2 + 0.9 + 0.1 s makes 72 frames, and the start and
  // the end add about two.
  const int32_t frames = 1 + FramesUntilIdle();
  // 0.2 s of hiding, then the 0.9 s scroll and 0.1 s more.
  EXPECT_NEAR(frames, 74, 2);
  // The order is part of the check: cells of both windows go on before anything moves, and the
  // gradient and the cells settle on the new window after the panel has left static mode. The
  // bottom background goes off because the window now ends at row 8, the end of the board.
  const std::vector<std::string> expected = {
      "CellActive 0 8", "HideSupply 0.20",   "BGTop true",       "Scroll 0.90",    "PanelStatic true",
      "BGBottom false", "PanelStatic false", "Gradient 0 3 4 8", "CellActive 4 8",
  };
  EXPECT_EQ(direction->Calls, expected);
  EXPECT_EQ(ShownRows(), (std::vector<int32_t>{3, 4, 5, 6, 7})) << "the new window and the row above it";
  EXPECT_GT(direction->GradientFrames, 50) << "the cell colours follow the scroll each frame";
}

// The window ends at 6 of 8 rows, so there is still board below it. Count matches by prefix, so
// zero means static mode was switched neither on nor off.
TEST_F(MultiRoundTest, APartialScrollShortOfTheLastRowKeepsTheBottomBackground) {
  board.SetWindow(board.MinX(), board.MaxX(), 2, 6);
  ASSERT_GE(Play(Round(0, 2, false)), 0);
  EXPECT_FALSE(direction->Has("BGBottom false"));
  EXPECT_FALSE(direction->Has("HideSupply 0.20"));
  EXPECT_EQ(direction->Count("PanelStatic"), 0);
}

TEST_F(MultiRoundTest, TheMoveToStartScrollsFromTheTopToTheStartWindow) {
  board.SetWindow(board.MinX(), board.MaxX(), 0, 4);
  // All rows are lit at first, so the check at the end proves that the handler darkens the ones it
  // leaves.
  director.ShowViewsInRows(0, 8);
  const int32_t frames = Play(Make<MoveToStartMultiRoundEvent>());
  // 0.25 + 4 rows × 0.05, and 0.1 s more.
  EXPECT_NEAR(frames, 35, 2);
  // ShowSupply is expected although HasSupplyImages is false here. The block panel goes static
  // along with the panel, which the next-round scroll does not ask for.
  const std::vector<std::string> expected = {
      "BGTop true",  "Scroll 0.45",       "PanelStatic true",       "BlockPanelStatic true", "ShowSupply 0.20",
      "BGTop false", "PanelStatic false", "BlockPanelStatic false", "Gradient 0 3 0 4",      "CellActive 0 4",
  };
  EXPECT_EQ(direction->Calls, expected);
  EXPECT_EQ(ShownRows(), (std::vector<int32_t>{0, 1, 2, 3, 4})) << "the rows below the window's next row go dark";
}

}  // namespace
}  // namespace handlers_test
