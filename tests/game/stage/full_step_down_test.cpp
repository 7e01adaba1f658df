#include "engine/core/log.h"
#include "game/rules/model/board_util.h"
#include "game/services/analytics.h"
#include "tests/game/stage/stepdown_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(FullStepDownTest, OneHoleUnderASupplyColumnMovesTheColumnOneCellInOnePass) {
  StepDownRig rig(R"(
    R^ G^ B^
    G  B  R
    B  R  G
    R  G  B
    G  B  R
    B  .  G
  )");
  BFBoardBlock* column[5];
  for (int32_t y = 0; y < 5; ++y) column[y] = rig.At(1, y);

  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.fulldown.LastPassCount(), 2);  // the second pass finds nothing to do
  EXPECT_EQ(rig.Text(), Canonical(R"(
    R^ P^ B^
    G  G  R
    B  B  G
    R  R  B
    G  G  R
    B  B  G
  )"));
  for (int32_t y = 0; y < 5; ++y) {
    EXPECT_EQ(column[y]->Position, BoardCoord(1, y + 1));
    EXPECT_EQ(Path(column[y]), fmt::format("0:(1,{})>(1,{})", y, y + 1));
    EXPECT_EQ(column[y]->GetFallStep(0).SlidePass, -1);
  }
  const BFBoardBlock* made = rig.At(1, 0);
  EXPECT_EQ(Path(made), "0:(1,-1)>(1,0)");
  EXPECT_EQ(made->GetFallStep(0).SlidePass, -1);
  EXPECT_EQ(made->GetFallStep(0).WaitSteps, 0);
  EXPECT_TRUE(rig.At(0, 3)->FallSteps.empty());
}

TEST(FullStepDownTest, StackedHolesMoveTheColumnOneCellPerPass) {
  StepDownRig rig(R"(
    R^ G^
    G  B
    B  R
    R  G
    G  .
    B  .
  )");
  BFBoardBlock* column[4];
  for (int32_t y = 0; y < 4; ++y) column[y] = rig.At(1, y);

  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.fulldown.LastPassCount(), 3);
  EXPECT_EQ(rig.Text(), Canonical(R"(
    R^ P^
    G  P
    B  G
    R  B
    G  R
    B  G
  )"));
  for (int32_t y = 0; y < 4; ++y)
    EXPECT_EQ(Path(column[y]), fmt::format("0:(1,{})>(1,{}) 1:(1,{})>(1,{})", y, y + 1, y + 1, y + 2));
  // One new block per pass; the first one falls on in the second pass.
  EXPECT_EQ(Path(rig.At(1, 1)), "0:(1,-1)>(1,0) 1:(1,0)>(1,1)");
  EXPECT_EQ(Path(rig.At(1, 0)), "1:(1,-1)>(1,0)");
}

TEST(FullStepDownTest, NothingToFillReturnsFalseAndKeepsTheSlideSide) {
  StepDownRig rig(R"(
    R^ G^
    G  B
  )");
  const uint64_t draws = rig.random.DrawCount();
  EXPECT_FALSE(rig.fulldown.FullStepDown());
  EXPECT_TRUE(rig.system.SlidePlusSideFirst);
  EXPECT_EQ(rig.random.DrawCount(), draws);
}

// A hole under a fixed block is filled by a diagonal slide; the side tried first alternates
// between step downs that moved something.
TEST(FullStepDownTest, DiagonalSlideAlternatesItsSideBetweenStepDowns) {
  StepDownRig rig(R"(
    R^  G^      B^
    G   $Brick  R
    B   .       G
    R   G       B
  )");
  BFBoardBlock* right = rig.At(2, 1);
  BFBoardBlock* left = rig.At(0, 1);

  ASSERT_TRUE(rig.system.SlidePlusSideFirst);
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.At(1, 2), right);
  ASSERT_EQ(right->FallStepCount(), 1);
  const BFBlockFallStep slide = right->GetFallStep(0);
  EXPECT_EQ(Path(right), "0:(2,1)>(1,2)s");
  EXPECT_EQ(slide.SlidePass, slide.Step);
  // The column the slide emptied refills at once, in the same pass; the straight fall into the
  // cell the slide left carries that cell's slide mark and pass.
  EXPECT_EQ(Path(rig.At(2, 1)), "0:(2,0)>(2,1)s");
  EXPECT_EQ(rig.At(2, 1)->GetFallStep(0).SlidePass, 0);
  EXPECT_EQ(Path(rig.At(2, 0)), "0:(2,-1)>(2,0)");
  EXPECT_FALSE(rig.system.SlidePlusSideFirst);

  ASSERT_TRUE(rig.board->MarkBlock(rig.At(1, 2)));
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.At(1, 2), left);
  EXPECT_EQ(Path(left), "0:(0,1)>(1,2)s");
  EXPECT_TRUE(rig.system.SlidePlusSideFirst);
  EXPECT_EQ(rig.Text(), Canonical(R"(
    P^  G^      P^
    R   $Brick  B
    B   G       G
    R   G       B
  )"));
}

// Two holes under a fixed block: the lower one's run ends at the block, so neither is to be
// filled from above and both take slides (a measure that finds no run leaves no mark).
TEST(FullStepDownTest, StackedHolesUnderAFixedBlockBothTakeSlides) {
  StepDownRig rig(R"(
    R^  G^      B^
    G   $Brick  R
    B   .       G
    R   .       B
    Y   G       R
  )");
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.fulldown.LastPassCount(), 2);
  EXPECT_EQ(Path(rig.At(1, 3)), "0:(2,2)>(1,3)s");
  EXPECT_EQ(Path(rig.At(1, 2)), "0:(0,1)>(1,2)s");
  EXPECT_EQ(rig.Text(), Canonical(R"(
    P^  G^      P^
    R   $Brick  B
    B   G       R
    R   G       B
    Y   G       R
  )"));
}

// The run at the bottom of the middle column is filled from above, past the yellow block: the
// hole under the brick, on the same way up to the supply, counts as filled from above too and
// takes its slide only in the next pass.
TEST(FullStepDownTest, HoleAboveARunFilledFromAboveWaitsAPassBeforeItSlides) {
  StepDownRig rig(R"(
    R^  G^      B^
    G   $Brick  R
    B   .       G
    R   Y       B
    G   .       R
    B   .       G
  )");
  BFBoardBlock* yellow = rig.At(1, 3);
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.fulldown.LastPassCount(), 3);
  EXPECT_EQ(Path(rig.At(1, 2)), "1:(0,1)>(1,2)s");
  EXPECT_EQ(Path(rig.At(1, 3)), "0:(2,1)>(2,2)s 1:(2,2)>(1,3)s");
  EXPECT_EQ(rig.At(1, 5), yellow);
  EXPECT_EQ(Path(yellow), "0:(1,3)>(1,4) 1:(1,4)>(1,5)");
  EXPECT_EQ(rig.Text(), Canonical(R"(
    P^  G^      P^
    R   $Brick  P
    B   G       B
    R   R       B
    G   G       R
    B   Y       G
  )"));
}

// An overlay that holds a plain block keeps it from falling into the hole below; the hole
// takes a slide instead.
TEST(FullStepDownTest, BlockHeldByAnOverlayStaysAndTheHoleBelowTakesASlide) {
  for (const char* overlay : {"+w", "+j", "+f", "+c", "+m"}) {
    SCOPED_TRACE(overlay);
    StepDownRig rig(fmt::format(R"(
      R^  G^    B^
      G   Y{}   R
      B   .     G
      R   G     B
    )",
                                overlay));
    BFBoardBlock* held = rig.At(1, 1);
    BFBoardBlock* right = rig.At(2, 1);
    EXPECT_TRUE(rig.fulldown.FullStepDown());
    EXPECT_EQ(rig.At(1, 1), held);
    EXPECT_TRUE(held->FallSteps.empty());
    EXPECT_EQ(rig.At(1, 2), right);
    EXPECT_EQ(Path(right), "0:(2,1)>(1,2)s");
  }
}

TEST(FullStepDownTest, HoleBelowABlockThatMovedThisPassWaitsForTheNextPass) {
  // (1,2) is emptied by the straight fall of its column in pass 0; the block beside it (0,1)
  // must not slide in, because (1,1) falls straight into it in pass 1.
  StepDownRig rig(R"(
    R^  G^
    G   .
    B   B
    R   .
  )");
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  for (const BFBoardBlock* b : rig.board->Blocks())
    for (const BFBlockFallStep& s : b->FallSteps) EXPECT_FALSE(s.Slide) << Path(b);
  EXPECT_EQ(rig.Text(), Canonical(R"(
    R^  P^
    G   P
    B   G
    R   B
  )"));
}

TEST(FullStepDownTest, BlockOutOfAPortalIsFlaggedAndRemembersTheExit) {
  // Column 0 feeds column 1 through a portal from its bottom cell (0,2) to the top of column 1.
  StepDownRig rig(R"(
    R^ G
    B  R
    Y  .
  )");
  rig.Portal({0, 2}, {1, 0});
  BFBoardBlock* yellow = rig.At(0, 2);

  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.At(1, 0), yellow);
  ASSERT_EQ(yellow->FallStepCount(), 1);
  EXPECT_TRUE(yellow->GetFallStep(0).ThroughPortal);
  EXPECT_EQ(Path(yellow), "0:(0,2)>(1,0)p");
  EXPECT_EQ(yellow->PortalExit, BoardCoord(1, 0));
  // The column behind the portal followed in the same pass.
  EXPECT_EQ(Path(rig.At(0, 2)), "0:(0,1)>(0,2)");
  EXPECT_FALSE(rig.At(0, 2)->GetFallStep(0).ThroughPortal);
  EXPECT_EQ(rig.Text(), Canonical(R"(
    P^ Y
    R  G
    B  R
  )"));
}

// A portal below the hole that feeds the column of the sliding block from under it: the slide
// would overtake the portal's blocks, so it is refused unless an unusable cell lies between.
TEST(FullStepDownTest, SlideIsRefusedWhereAPortalFeedsTheSlidersColumn) {
  struct Case {
    const char* what;
    bool portal, fallDirections, unusableBetween;
    bool slides;
  };
  const Case cases[] = {
      {"no portal", false, false, false, true},
      {"portal", true, false, false, false},
      {"portal behind an unusable cell", true, false, true, true},
      {"stage with fall directions", true, true, false, true},
  };
  for (const Case& c : cases) {
    StepDownRig rig(R"(
      R^  G^      B^
      B   $Brick  Y
      G   .       R
      Y   R       G
    )");
    rig.system.SlidePlusSideFirst = false;                         // try the left neighbour (0,1) first
    rig.board->GetCell(2, 1)->MovingWalk = CellFillKind::NotFill;  // and only it
    if (c.portal) rig.Portal({1, 3}, {0, c.unusableBetween ? 0 : 1});
    if (c.unusableBetween) rig.At(0, 0)->Color = BlockColor::Unusable;
    rig.board->SetHasFallDirections(c.fallDirections);
    BFBoardBlock* slider = rig.At(0, 1);

    rig.fulldown.FullStepDown();
    EXPECT_EQ(rig.At(1, 2) == slider, c.slides) << c.what;
    EXPECT_EQ(rig.At(1, 2)->Color == BlockColor::Empty, !c.slides) << c.what;
  }
}

TEST(FullStepDownTest, TwoByTwoDuckDropsIntoTwoHolesBelowIt) {
  StepDownRig rig(R"(
    R^        G^  B^
    $Duck2x2  &   Y
    &         &   R
    .         .   G
  )");
  BFBoardBlock* anchor = rig.At(0, 1);
  BFBoardBlock* bottomRight = rig.At(1, 2);

  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.Text(), Canonical(R"(
    P^        P^  B^
    R         G   Y
    $Duck2x2  &   R
    &         &   G
  )"));
  EXPECT_EQ(Path(anchor), "0:(0,1)>(0,2)");
  EXPECT_EQ(Path(bottomRight), "0:(1,2)>(1,3)");
  EXPECT_EQ(anchor->GetFallStep(0).ToDirection, BoardDirection::Top);
}

TEST(FullStepDownTest, FixedTwoByTwoBlockStaysAndItsHolesTakeSlides) {
  StepDownRig rig(R"(
    R^            G^  B^
    $CookieBox2x2 &   Y
    &             &   R
    .             .   G
  )");
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.At(0, 1)->Kind, BlockKind::G_CookieBox2x2);
  // Only the right column can feed the hole beside it.
  EXPECT_EQ(Path(rig.At(1, 3)), "0:(2,2)>(1,3)s");
  EXPECT_EQ(rig.At(0, 3)->Color, BlockColor::Empty);
}

TEST(FullStepDownTest, PipeLetsABlockThroughOnlyWhenAHoleBeyondReservedIt) {
  StepDownRig rig(R"(
    R^  G^
    #@p B
    .   Y
  )");
  rig.fulldown.EnableEmptyFill();
  BFBoardBlock* red = rig.At(0, 0);

  EXPECT_TRUE(rig.fulldown.FullStepDown());
  // Into the pipe in pass 0, out of it in pass 1; the new block waits above the empty pipe.
  EXPECT_EQ(Path(red), "0:(0,0)>(0,1)2 1:(0,1)>(0,2)1");
  EXPECT_EQ(rig.Text(), Canonical(R"(
    P^  G^
    #@p B
    R   Y
  )"));
  EXPECT_EQ(rig.At(0, 1)->Color, BlockColor::Unusable);
}

TEST(FullStepDownTest, BrokenPipeWritesTheDiagnosticWithoutLoggingTheAccount) {
  // A two-cell pipe whose upper cell holds a brick: the block in its lower cell still comes out,
  // but the pipe cannot be served from above.
  StepDownRig rig(R"(
    G^
    #@p
    #@p
    .
  )");
  rig.fulldown.EnableEmptyFill();
  rig.fulldown.PlayerAccountId = "acct-5521";
  rig.play.FieldUid = 31;
  rig.play.MovesUsed = 4;
  rig.play.StageUid = 9001;
  rig.At(0, 1)->Setup(BlockColor::Gimmick, BlockKind::G_Brick, BlockPropKind::None, BlockPropExtKind::None, 1, 0, 0, 0,
                      0, 0);
  rig.At(0, 2)->Setup(BlockColor::Red, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0, 0,
                      0);
  BFAnalyticsRecorder analytics;
  engine::ScopedLogCapture logs;

  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.props.m_StageEditorErrorString,
            "파이프가 잘못되었습니다.. [ RandomSeed : 777, FieldUID : 31, CurrTurn : 4, PlayerAID : acct-5521, "
            "StageMapUID : 9001 ]");
  EXPECT_TRUE(logs.Contains("pipe"));
  EXPECT_FALSE(logs.Contains("acct-5521"));
  for (const auto& e : analytics.Events())
    for (const auto& [k, v] : e.Params) EXPECT_EQ(v.find("acct-5521"), std::string::npos);
  // Play goes on.
  EXPECT_LT(rig.fulldown.LastPassCount(), BFFullStepDown::MaxPasses);
  EXPECT_EQ(rig.At(0, 3)->Color, BlockColor::Red);
  EXPECT_EQ(rig.At(0, 1)->Kind, BlockKind::G_Brick);
}

// A supply cell for which no rule can be drawn stays empty without counting as a refill: the
// stage settles at once and reports no error.
TEST(FullStepDownTest, SupplyCellWithoutADrawableRuleSettles) {
  StepDownRig rig(R"(
    R^
    G
    .
  )",
                  {Rule(BlockColor::Purple, 1.0f, BlockSupplyPhase::Playing)});
  rig.play.IsPlayStarted = false;
  rig.play.FieldUid = 12;
  BFAnalyticsRecorder analytics;

  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.fulldown.LastPassCount(), 2);
  EXPECT_EQ(analytics.Count("dev_FullStepDownError"), 0);
  EXPECT_EQ(rig.At(0, 0)->Color, BlockColor::Empty);
  EXPECT_TRUE(rig.At(0, 0)->FallSteps.empty());
  EXPECT_EQ(rig.random.DrawCount(), 0u);

  // Nothing left to do at all: no movement, no phantom refill.
  EXPECT_FALSE(rig.fulldown.FullStepDown());
}

TEST(FullStepDownTest, BoardThatNeverSettlesGivesUpAndLogsTheField) {
  // Fall directions that form a loop: the hole runs round it for ever.
  StepDownRig rig(R"(
    R  G
    .  B
  )");
  rig.board->SetHasFallDirections(true);
  auto dir = [](int32_t x, int32_t y, CellSpawnKind spawn, BoardDirection to) {
    auto info = std::make_shared<BFLayerFulldownDirInfo>();
    info->X = x;
    info->Y = y;
    info->FullstepDownNodeType = spawn;
    info->FullstepDownDirType = to;
    return info;
  };
  rig.system.SetFallPaths(
      {dir(0, 1, CellSpawnKind::Start, BoardDirection::Top), dir(0, 0, CellSpawnKind::None, BoardDirection::Right),
       dir(1, 0, CellSpawnKind::None, BoardDirection::Bottom), dir(1, 1, CellSpawnKind::None, BoardDirection::Left)});
  rig.play.FieldUid = 4321;
  BFAnalyticsRecorder analytics;
  engine::ScopedLogCapture logs;

  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.fulldown.LastPassCount(), BFFullStepDown::MaxPasses);
  ASSERT_EQ(analytics.Events().size(), 1u);
  EXPECT_EQ(analytics.Events()[0].Name, "dev_FullStepDownError");
  EXPECT_EQ(analytics.Events()[0].Params, (BFAnalytics::Params{{"FieldUID", "4321"}}));
  // The end of the step down still runs.
  EXPECT_FALSE(rig.system.SlidePlusSideFirst);
}

TEST(FullStepDownTest, ShuffledRefillDrawsOnlyInPassesThatMoved) {
  StepDownRig rig(R"(
    R^ G^ B^
    G  B  R
    B  .  G
  )");
  rig.system.MarkSupplyDirty();
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  // Pass 0 moved: 2 x W exchanges of two draws each, then one supply draw; pass 1 draws nothing.
  EXPECT_EQ(rig.random.DrawCount(), 2u * 3u * 2u + 1u);
}

TEST(FullStepDownTest, DryRunLeavesBoardSideAndGeneratorAsTheyWere) {
  StepDownRig rig(R"(
    R^   G^  B^   Y^
    G    .   R    B
    B    $Brick  .    G
    R    G   .    #@p
    .    B   Y    .
  )");
  rig.fulldown.EnableEmptyFill();
  rig.system.MarkSupplyDirty();
  rig.system.SlidePlusSideFirst = false;
  const std::string before = rig.Text();
  const uint64_t draws = rig.random.DrawCount();
  std::vector<BFBoardBlock*> records = rig.board->Blocks();
  BFBoardBlock* red = rig.At(0, 3);

  rig.fulldown.BeginDryRun();
  EXPECT_TRUE(rig.fulldown.DryRunFullStepDown());
  rig.fulldown.EndDryRun();

  EXPECT_EQ(rig.Text(), before);
  EXPECT_EQ(rig.board->Blocks(), records);
  for (int32_t i = 0; i < rig.board->BlockCount(); ++i)
    EXPECT_EQ(rig.board->GetBlockAt(i)->Position, BoardCoord(i % 4, i / 4));
  EXPECT_FALSE(rig.system.SlidePlusSideFirst);
  EXPECT_FALSE(rig.system.DummySupplyOn);
  EXPECT_EQ(rig.random.DrawCount(), draws);
  // The blocks that would move keep the path the caller times its events with.
  EXPECT_EQ(Path(red), "0:(0,3)>(0,4)");

  // The real settle afterwards draws and changes the board.
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_GT(rig.random.DrawCount(), draws);
  EXPECT_NE(rig.Text(), before);
}

// Pipe mode: a block whose compressed path would reach a cell while another block still
// stands there is held back, one pass at a time, never beyond the pass it was recorded in.
TEST(FullStepDownTest, PathSeparationHoldsBackTheLaterArrival) {
  StepDownRig rig("R\nG\nB");
  BFBoardBlock* standing = rig.At(0, 1);
  BFBoardBlock* arriving = rig.At(0, 2);
  standing->AddFallStep(0, {0, -1}, {0, 1}, BoardDirection::Top, BoardDirection::Top, false, -1, 0, false,
                        FallStepPipeKind::None);
  arriving->AddFallStep(3, {0, 0}, {0, 1}, BoardDirection::Top, BoardDirection::Top, false, -1, 0, false,
                        FallStepPipeKind::None);
  arriving->AddFallStep(4, {0, 1}, {0, 2}, BoardDirection::Top, BoardDirection::Top, false, -1, 0, false,
                        FallStepPipeKind::None);
  // Waits folded in: the arrival was moved two passes earlier.
  arriving->FallSteps[0].Step = 1;
  arriving->FallSteps[1].Step = 2;
  rig.fulldown.FallenBlocks = {arriving, standing};

  int32_t rounds = 0;
  while (rig.fulldown.SeparatePaths(4) && rounds < BFFullStepDown::MaxSeparationRepeats) ++rounds;
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(arriving->GetFallStep(0).Step, 3);
  EXPECT_EQ(arriving->GetFallStep(1).Step, 4);
  EXPECT_EQ(arriving->GetFallStep(0).EndStep, 3);
  EXPECT_EQ(standing->GetFallStep(0).Step, 0);
  EXPECT_FALSE(rig.fulldown.SeparatePaths(-1));
}

TEST(FullStepDownTest, RemainingWaitTable) {
  struct Case {
    int32_t last, start, count, expected;
  };
  const Case cases[] = {
      {-1, 0, 3, 3},  // no earlier step: the whole wait
      {5, 0, 0, 0},   // nothing waited
      {2, 1, 3, 1},   // two of the three waited passes were spent moving
      {9, 1, 3, 0},   // never below zero
      {0, 4, 2, 2},   // the last step came before the wait began
  };
  for (const Case& c : cases)
    EXPECT_EQ(BFFullStepDown::RemainingWait(c.last, c.start, c.count), c.expected)
        << c.last << " " << c.start << " " << c.count;
}

// Three columns fed from above, on which the two tests below keep one walk over step downs.
constexpr const char* kThreeColumnsFedFromAbove = R"(
    R^ G^ B^
    G  B  R
    B  R  G
    R  G  B
  )";

// The pass slots kept with the walk hold the cells' places and sources only: a wall or a
// cell that stops filling, set between two step downs on the same walk, is seen at once.
TEST(FullStepDownTest, CellChangesBetweenStepDownsOnTheSameWalkAreSeen) {
  StepDownRig rig(kThreeColumnsFedFromAbove);
  ASSERT_TRUE(rig.board->MarkBlock(rig.At(2, 3)));
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  const uint32_t walk = rig.system.WalkVersion();

  // A wall under (1,1): the hole at (1,2) cannot take it and takes a slide instead.
  rig.board->SetCellWalls(1, 1, CellWallKind::TopBottom);
  BFBoardBlock* above = rig.At(1, 1);
  ASSERT_TRUE(rig.board->MarkBlock(rig.At(1, 2)));
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(rig.system.WalkVersion(), walk);
  EXPECT_EQ(rig.At(1, 1), above);
  EXPECT_TRUE(above->FallSteps.empty());
  ASSERT_EQ(rig.At(1, 2)->FallSteps.size(), 1u);
  EXPECT_TRUE(rig.At(1, 2)->GetFallStep(0).Slide);

  // The hole's own cell stops filling: it stays empty and nothing above it moves.
  rig.board->SetCellWalls(1, 1, CellWallKind::None);
  rig.board->GetCell(2, 2)->MovingWalk = CellFillKind::NotFill;
  BFBoardBlock* overHole = rig.At(2, 1);
  ASSERT_TRUE(rig.board->MarkBlock(rig.At(2, 2)));
  rig.fulldown.FullStepDown();
  EXPECT_EQ(rig.system.WalkVersion(), walk);
  EXPECT_EQ(rig.At(2, 2)->Color, BlockColor::Empty);
  EXPECT_EQ(rig.At(2, 1), overHole);
  EXPECT_TRUE(overHole->FallSteps.empty());
}

// The sweep compares the cells' sources with those the kept walk was made from: a source
// changed between two step downs makes the walk anew. Here column 1 is fed from the left from
// row 2 up, so its two upper cells leave every chain and their hole is not filled.
TEST(FullStepDownTest, AFallDirectionChangedBetweenStepDownsIsFollowed) {
  StepDownRig rig(kThreeColumnsFedFromAbove);
  ASSERT_TRUE(rig.board->MarkBlock(rig.At(2, 3)));
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  EXPECT_EQ(Path(rig.At(2, 0)), "0:(2,-1)>(2,0)");

  rig.board->GetCell(1, 2)->NextFulldownCoord = {0, 1};
  ASSERT_TRUE(rig.board->MarkBlock(rig.At(1, 1)));
  ASSERT_TRUE(rig.board->MarkBlock(rig.At(1, 3)));
  EXPECT_TRUE(rig.fulldown.FullStepDown());
  // (1,3) takes (1,2), which takes (0,1) beside it; (0,1) takes its column's blocks above.
  EXPECT_EQ(Path(rig.At(1, 3)), "0:(1,2)>(1,3)");
  EXPECT_EQ(Path(rig.At(1, 2)), "0:(0,1)>(1,2)");
  EXPECT_EQ(rig.At(1, 1)->Color, BlockColor::Empty);
  EXPECT_TRUE(rig.At(1, 0)->FallSteps.empty());
}

}  // namespace
