// Golden boards of the game's own stages: the first board of a seed, and the board after blocks
// are removed and the board settles, through holes, portals, pipes, slides, conveyors and rails.
// A changed golden board means a stage no longer replays from its seed.
#include "tests/support/stage/golden_fixture.h"

#include "game/rules/model/board_cell.h"
#include "game/rules/model/railroad_path.h"

#include <vector>

namespace golden_test {
namespace {

TEST(GoldenBoardTest, FirstBoardsOfTheFeatureStages) {
  struct Case {
    uint32_t stage;
    const char* board;
    uint64_t draws;
  };
  const Case cases[] = {
      {1011, R"(
        G^ Y^ P^ R^ G^ P^
        R  G  Y  Y  G  Y
        G  R  Y  G  Y  G
        #  #  #  #  #  #
        Y  R  P  P  R  G
        G  R  Y  R  G  P
        Y  G  G  Y  R  R)",
       336},
      {1012, R"(
        G^   Y^   P^   R^   G^   P^
        R    G    Y    Y    G    Y
        G    R    Y    G    Y    G
        #@p0 #@p0 #@p0 #@p0 #@p0 #@p0
        Y    R    P    P    R    G
        G    R    Y    R    G    P
        Y    G    G    Y    R    R)",
       336},
      {1013, R"(
        G^ Y^ P^ R^ G^ P^
        R  P  Y  Y  G  Y
        G  #  R  Y  #  G
        Y  G  Y  R  P  P
        R  G  G  R  Y  R
        G  P  Y  G  R  R)",
       134},
      {1014, R"(
        G^ Y^ P^ R^ G^ P^
        R  G  Y  Y  G  Y
        G  G  Y  G  Y  G
        Y  R  P  P  R  G
        G  R  Y  R  G  P
        Y  G  G  Y  R  R)",
       436},
      {1015, R"(
        G^    Y^ P^ R^ G^ P^
        R     P  Y  Y  G  Y
        G     R  Y  G  Y  G
        Y     R  P  P  R  $FrogGoal:100
        $Frog G  G  R  Y  R
        G     P  Y  G  R  R)",
       134},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    StageBoard stage(c.stage, 7);
    EXPECT_EQ(stage.Text(), Canonical(c.board));
    EXPECT_EQ(stage.builder.Random.DrawCount(), c.draws);
    EXPECT_FALSE(stage.builder.WasShuffled());
  }
}

// Specials and gimmick bombs that a stage places are on its first board, whatever the seed.
TEST(GoldenBoardTest, PlacedSpecialsAndGimmickBombsAreOnTheFirstBoard) {
  struct Placed {
    uint32_t stage;
    int32_t x, y;
    const char* code;
  };
  const Placed placed[] = {
      {1016, 1, 2, "Bx"},          {1016, 3, 2, "Oy"},         {1016, 2, 4, "Bc"},
      {1016, 4, 4, "Of"},          {1016, 0, 5, "Bd"},         {1017, 1, 3, "$WingBomb"},
      {1017, 3, 3, "$StripeBomb"}, {1017, 2, 5, "$BigBomb:2"}, {1017, 4, 1, "$DiamondBomb"},
  };
  for (int32_t seed : {3, 7, 11}) {
    for (const Placed& p : placed) {
      SCOPED_TRACE(::testing::Message() << p.stage << " seed " << seed << " at " << p.x << "," << p.y);
      StageBoard stage(p.stage, seed);
      EXPECT_EQ(BFBoardText::CellCode(stage.builder.Board, p.x, p.y), p.code);
    }
  }
}

// Every removed block is replaced by the column above it, each falling block moving once per
// pass, and one supply draw per new block.
TEST(GoldenBoardTest, SettlingAfterRemovedBlocks) {
  struct Case {
    const char* what;
    uint32_t stage;
    int32_t seed;
    std::vector<BoardCoord> clear;
    const char* board;
    uint64_t newBlocks;
  };
  const Case cases[] = {
      {"a hole under a supply column",
       1001,
       5,
       {{3, 6}},
       R"(
        Y^ G^ G^ R^ G^ Y^ R^
        Y  P  R  P  G  R  R
        G  R  Y  Y  Y  G  G
        R  Y  Y  R  P  R  Y
        P  R  R  R  G  R  G
        Y  R  Y  Y  Y  G  R
        Y  Y  P  R  R  P  P)",
       1},
      {"stacked holes",
       1001,
       5,
       {{3, 5}, {3, 6}},
       R"(
        Y^ G^ G^ P^ G^ Y^ R^
        Y  P  R  R  G  R  R
        G  R  Y  P  Y  G  G
        R  Y  Y  Y  P  R  Y
        P  R  R  R  G  R  G
        Y  R  Y  R  Y  G  R
        Y  Y  P  Y  R  P  P)",
       2},
      {"a portal across the holes",
       1011,
       7,
       {{0, 6}},
       R"(
        G^ Y^ P^ R^ G^ R^
        R  G  Y  Y  G  P
        G  R  Y  G  Y  Y
        #  #  #  #  #  #
        G  R  P  P  R  G
        Y  R  Y  R  G  P
        G  G  G  Y  R  R)",
       1},
      {"a pipe band",
       1012,
       7,
       {{1, 5}, {1, 6}},
       R"(
        G^   R^   P^   R^   G^   P^
        R    R    Y    Y    G    Y
        G    Y    Y    G    Y    G
        #@p0 #@p0 #@p0 #@p0 #@p0 #@p0
        Y    G    P    P    R    G
        G    R    Y    R    G    P
        Y    R    G    Y    R    R)",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageBoard stage(c.stage, c.seed);
    const uint64_t draws = stage.builder.Random.DrawCount();
    EXPECT_TRUE(stage.ClearAndSettle(c.clear));
    EXPECT_EQ(stage.Text(), Canonical(c.board));
    EXPECT_EQ(stage.builder.Random.DrawCount() - draws, c.newBlocks);
  }
}

TEST(GoldenBoardTest, StackedHolesTakeOnePassPerCell) {
  StageBoard stage(1001, 5);
  BFBoardBlock* top = stage.At(3, 0);
  BFBoardBlock* above = stage.At(3, 4);
  EXPECT_TRUE(stage.ClearAndSettle({{3, 5}, {3, 6}}));
  EXPECT_EQ(stage.At(3, 2), top);
  EXPECT_EQ(Path(top), "0:(3,0)>(3,1) 1:(3,1)>(3,2)");
  EXPECT_EQ(stage.At(3, 6), above);
  EXPECT_EQ(Path(above), "0:(3,4)>(3,5) 1:(3,5)>(3,6)");
  EXPECT_EQ(Path(stage.At(3, 0)), "1:(3,-1)>(3,0)");
  EXPECT_TRUE(stage.At(3, 0)->IsNewBlock);
  EXPECT_FALSE(stage.At(3, 2)->IsNewBlock);
}

// Stage 1011: the cell above the holes in column x feeds the cell below them in column 5 - x.
TEST(GoldenBoardTest, PortalsCarryTheBlockToTheMirroredColumn) {
  StageBoard stage(1011, 7);
  EXPECT_EQ(stage.Board().GetCell(0, 4)->Portal, PortalRole::Dest);
  EXPECT_EQ(stage.Board().GetCell(5, 2)->Portal, PortalRole::Src);
  BFBoardBlock* leaving = stage.At(5, 2);
  BFBoardBlock* untouched = stage.At(0, 2);

  EXPECT_TRUE(stage.ClearAndSettle({{0, 6}}));
  EXPECT_EQ(stage.At(0, 4), leaving);
  EXPECT_EQ(Path(leaving), "0:(5,2)>(0,4)p");
  EXPECT_EQ(leaving->PortalExit, BoardCoord(0, 4));
  // The column behind the portal follows and refills; the column above the hole stays.
  EXPECT_EQ(Path(stage.At(5, 2)), "0:(5,1)>(5,2)");
  EXPECT_EQ(stage.At(0, 2), untouched);
  EXPECT_TRUE(untouched->FallSteps.empty());
}

// Stage 1012: the pipe cells between rows 2 and 4 hold no block; blocks pass through them and
// the pipe is shut again afterwards.
TEST(GoldenBoardTest, BlocksPassThroughThePipeBand) {
  StageBoard stage(1012, 7);
  BFBoardBlock* last = stage.At(1, 2);
  BFBoardBlock* first = stage.At(1, 1);

  EXPECT_TRUE(stage.ClearAndSettle({{1, 5}, {1, 6}}));
  EXPECT_EQ(stage.At(1, 5), last);
  EXPECT_EQ(stage.At(1, 4), first);
  for (const BFBoardBlock* b : {last, first}) {
    bool throughPipe = false;
    for (const BFBlockFallStep& s : b->FallSteps) throughPipe = throughPipe || s.PipeKind != FallStepPipeKind::None;
    EXPECT_TRUE(throughPipe) << Path(b);
  }
  for (int32_t x = 0; x < 6; ++x) {
    EXPECT_EQ(stage.At(x, 3)->Color, BlockColor::Unusable) << x;
    EXPECT_EQ(stage.Board().GetCell(x, 3)->Usable, CellUsableKind::Unusable) << x;
  }
}

// Stage 1013: the cell under a hole is fed by a slide from a neighbouring column; the side tried
// first alternates from one settling to the next.
TEST(GoldenBoardTest, SlidesUnderAHoleAlternateTheirSide) {
  StageBoard stage(1013, 7);
  BFBoardBlock* right = stage.At(2, 2);
  BFBoardBlock* left = stage.At(0, 2);

  EXPECT_TRUE(stage.ClearAndSettle({{1, 5}}));
  EXPECT_EQ(stage.At(1, 3), right);
  EXPECT_EQ(Path(right), "0:(2,2)>(1,3)s");
  EXPECT_EQ(stage.Text(), Canonical(R"(
    G^ Y^ G^ R^ G^ P^
    R  P  P  Y  G  Y
    G  #  Y  Y  #  G
    Y  R  Y  R  P  P
    R  G  G  R  Y  R
    G  G  Y  G  R  R)"));

  EXPECT_TRUE(stage.ClearAndSettle({{1, 5}}));
  EXPECT_EQ(stage.At(1, 3), left);
  EXPECT_EQ(Path(left), "0:(0,2)>(1,3)s");
  EXPECT_EQ(stage.Text(), Canonical(R"(
    Y^ Y^ G^ R^ G^ P^
    G  P  P  Y  G  Y
    R  #  Y  Y  #  G
    Y  G  Y  R  P  P
    R  R  G  R  Y  R
    G  G  Y  G  R  R)"));
}

// Stage 1014: a closed conveyor of twelve cells around the middle; a move shifts every block on
// it one place along the ring and leaves the rest of the board alone.
TEST(GoldenBoardTest, ConveyorRingShiftsEveryBlockOnePlace) {
  StageBoard stage(1014, 7);
  const std::vector<BoardCoord> ring = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3},
                                        {4, 4}, {3, 4}, {2, 4}, {1, 4}, {1, 3}, {1, 2}};
  std::vector<BFBoardBlock*> before;
  for (BoardCoord c : ring) {
    EXPECT_EQ(stage.Board().GetCell(c.X, c.Y)->MovingWalk, CellFillKind::Fill);
    before.push_back(stage.At(c.X, c.Y));
  }
  const std::string inside = BFBoardText::CellCode(stage.Board(), 2, 2) + BFBoardText::CellCode(stage.Board(), 3, 3);

  ASSERT_TRUE(stage.Board().MoveFillPaths());
  for (size_t i = 0; i < ring.size(); ++i) {
    const BoardCoord from = ring[i];
    const BoardCoord to = ring[(i + 1) % ring.size()];
    EXPECT_EQ(stage.At(to.X, to.Y), before[i]) << i;
    EXPECT_EQ(Path(before[i]), fmt::format("0:({},{})>({},{})", from.X, from.Y, to.X, to.Y));
  }
  EXPECT_EQ(BFBoardText::CellCode(stage.Board(), 2, 2) + BFBoardText::CellCode(stage.Board(), 3, 3), inside);
  EXPECT_EQ(stage.Text(), Canonical(R"(
    G^ Y^ P^ R^ G^ P^
    R  G  G  Y  Y  Y
    G  R  Y  G  G  G
    Y  R  P  P  Y  G
    G  Y  R  G  R  P
    Y  G  G  Y  R  R)"));
  // Twelve moves bring every block home.
  for (int i = 1; i < 12; ++i) stage.Board().MoveFillPaths();
  for (size_t i = 0; i < ring.size(); ++i) EXPECT_EQ(stage.At(ring[i].X, ring[i].Y), before[i]) << i;
}

// Stage 1015: a frog rail of seven cells; the frog and its goal are fixed, so the cells under
// them are filled by slides.
TEST(GoldenBoardTest, FrogRailIsLaidAndItsEndsStayPut) {
  StageBoard stage(1015, 7);
  const std::vector<BoardCoord> rail = {{0, 4}, {1, 4}, {2, 4}, {2, 3}, {3, 3}, {4, 3}, {5, 3}};
  ASSERT_EQ(stage.Board().RailroadPathCount(), 1);
  const BFRailroadPath* path = stage.Board().GetRailroadPath(0);
  EXPECT_EQ(path->Points, rail);
  EXPECT_EQ(path->Frog, stage.At(0, 4));
  EXPECT_EQ(path->Goal, stage.At(5, 3));
  for (BoardCoord c : rail) EXPECT_TRUE(stage.Board().GetCell(c.X, c.Y)->IsRailroad) << c.X << "," << c.Y;
  EXPECT_FALSE(stage.Board().GetCell(0, 5)->IsRailroad);

  BFBoardBlock* frog = stage.At(0, 4);
  BFBoardBlock* goal = stage.At(5, 3);
  EXPECT_TRUE(stage.ClearAndSettle({{0, 5}, {5, 4}}));
  EXPECT_EQ(stage.At(0, 4), frog);
  EXPECT_EQ(stage.At(5, 3), goal);
  EXPECT_TRUE(frog->FallSteps.empty());
  EXPECT_EQ(Path(stage.At(0, 5)), "0:(1,4)>(0,5)s");
  EXPECT_EQ(Path(stage.At(5, 4)), "0:(4,3)>(5,4)s");
  EXPECT_EQ(stage.Text(), Canonical(R"(
    G^    G^ P^ R^ Y^ P^
    R     Y  Y  Y  G  Y
    G     P  Y  G  G  G
    Y     R  P  P  Y  $FrogGoal:100
    $Frog R  G  R  Y  R
    G     P  Y  G  R  R)"));
}

}  // namespace
}  // namespace golden_test
