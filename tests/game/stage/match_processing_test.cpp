// Matches into specials: the shape decides the kind, the swap or the latest fall decides the
// cell, cascades count combos and run until the board is quiet.
#include "resolve_fixture.h"

#include <algorithm>

namespace {

struct Special {
  BoardCoord Cell;
  BlockColor Color;
  BlockKind Kind;
};

// One board with a single match. Cells lists the whole match, the special's own cell included, so
// a case need not say which cell the special lands on.
struct ShapeCase {
  const char* Name;
  const char* Board;
  // The cells of the match; every one but the special's is emptied.
  std::vector<BoardCoord> Cells;
  BlockColor Color;
  BlockKind Kind;  // None: the match makes nothing
};

class ShapeTest : public ResolveTest, public ::testing::WithParamInterface<ShapeCase> {};

// Walks the board row by row and keeps what is neither empty nor of kind Normal. A destroyed cell
// still yields a block here, one with colour Empty, so the colour test has to come along with the
// kind test.
std::vector<Special> SpecialsOn(const BFBoardModel& board) {
  std::vector<Special> out;
  for (int32_t y = 0; y < board.Height(); ++y)
    for (int32_t x = 0; x < board.Width(); ++x) {
      const BFBoardBlock* b = board.GetBlock(x, y);
      if (b->Color != BlockColor::Empty && b->Kind != BlockKind::Normal) out.push_back({{x, y}, b->Color, b->Kind});
    }
  return out;
}

}  // namespace

// Runs one match step on a board that has seen no swap and no fall, then compares the board with
// the case and, for a special, the record with the board.
TEST_P(ShapeTest, ShapeDecidesTheSpecial) {
  const ShapeCase& c = GetParam();
  UseBoard(c.Board);
  ASSERT_TRUE(processor.ProcessPendingMatches());
  processor.FlushAndReset();

  const std::vector<Special> specials = SpecialsOn(board);
  // With no special expected, the whole match must be empty. The return skips the record checks,
  // which index into a result that this case does not produce.
  if (c.Kind == BlockKind::None) {
    EXPECT_TRUE(specials.empty());
    for (BoardCoord p : c.Cells) EXPECT_EQ(At(p.X, p.Y)->Color, BlockColor::Empty) << p.ToString();
    return;
  }
  // An ASSERT, because the lines below read specials[0]. A second special anywhere on the board
  // fails here too, and the board text is printed.
  ASSERT_EQ(specials.size(), 1u) << Text();
  EXPECT_EQ(specials[0].Kind, c.Kind);
  EXPECT_EQ(specials[0].Color, c.Color);
  // Nothing was swapped or dropped, so any cell of the match is accepted. The tests below with a
  // swap and a fall pin the exact cell.
  EXPECT_NE(std::find(c.Cells.begin(), c.Cells.end(), specials[0].Cell), c.Cells.end());
  for (BoardCoord p : c.Cells) {
    if (!(p == specials[0].Cell)) {
      EXPECT_EQ(At(p.X, p.Y)->Color, BlockColor::Empty) << p.ToString();
    }
  }

  // The presentation learns of it through one record naming the same cell and kind.
  const auto made = Records<MakeSpecialBlockEvent>();
  ASSERT_EQ(made.size(), 1u);
  ASSERT_EQ(made[0]->Results.size(), 1u);
  EXPECT_EQ(made[0]->Results[0].Event->Position, specials[0].Cell);
  EXPECT_EQ(made[0]->Results[0].Event->Kind, c.Kind);
}

// Each board surrounds its shape with alternating colours so that no second match can form. The
// direction of a stripe is across the match: a column of four gives StripeX, a row of four gives
// StripeY. The black line is the one case whose special has another colour than its text suggests,
// Gimmick.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest,
                         ::testing::Values(ShapeCase{"FiveInARowMakesRainbow",
                                                     "R R R R R\nG B G B G\nB G B G B",
                                                     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                                                     BlockColor::Red,
                                                     BlockKind::CandyRainbow},
                                           ShapeCase{"CrossMakesCandyBomb",
                                                     "G R G\nR R R\nG R G",
                                                     {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}},
                                                     BlockColor::Red,
                                                     BlockKind::CandyBomb},
                                           ShapeCase{"TMakesCandyBomb",
                                                     "R R R\nG R B\nB R G",
                                                     {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}},
                                                     BlockColor::Red,
                                                     BlockKind::CandyBomb},
                                           ShapeCase{"LMakesCandyBomb",
                                                     "R G B\nR B G\nR R R",
                                                     {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}},
                                                     BlockColor::Red,
                                                     BlockKind::CandyBomb},
                                           ShapeCase{"ColumnOfFourMakesStripeX",
                                                     "R G\nR B\nR G\nR B",
                                                     {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
                                                     BlockColor::Red,
                                                     BlockKind::StripeX},
                                           ShapeCase{"RowOfFourMakesStripeY",
                                                     "R R R R\nG B G B",
                                                     {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                                                     BlockColor::Red,
                                                     BlockKind::StripeY},
                                           ShapeCase{"SquareMakesFish",
                                                     "R R G\nR R B\nG B G",
                                                     {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
                                                     BlockColor::Red,
                                                     BlockKind::Fish},
                                           ShapeCase{"LineOfThreeMakesNothing",
                                                     "R R R\nG B G",
                                                     {{0, 0}, {1, 0}, {2, 0}},
                                                     BlockColor::Red,
                                                     BlockKind::None},
                                           ShapeCase{"BlackLineOfThreeMakesWingBomb",
                                                     "K K K\nG B G",
                                                     {{0, 0}, {1, 0}, {2, 0}},
                                                     BlockColor::Gimmick,
                                                     BlockKind::G_WingBomb}),
                         [](const ::testing::TestParamInfo<ShapeCase>& shape) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // list and hold no spaces or punctuation.
                           return std::string(shape.param.Name);
                         });

TEST_F(ResolveTest, SwapPlacesTheStripeOnTheSwappedCellAndCountsNoCombo) {
  // Swapping (2,0) and (2,1) makes RRR in row 0 and GGGG in row 1.
  UseBoard(
      "R R G Y Y\n"
      "G G R G B");
  ASSERT_TRUE(SwapAndMatch({2, 0}, {2, 1}));

  // Four greens stand in row 1 from x = 0 to 3. The stripe takes x = 2 because that is the swapped
  // cell, and the step clears the swap mark from it.
  EXPECT_EQ(Code(2, 1), "Gy");
  EXPECT_FALSE(At(2, 1)->IsSwapped);
  // The red row is a line of three and makes nothing, so even its swapped cell (2,0) ends up
  // empty.
  for (int32_t x : {0, 1, 2}) EXPECT_EQ(At(x, 0)->Color, BlockColor::Empty);
  for (int32_t x : {0, 1, 3}) EXPECT_EQ(At(x, 1)->Color, BlockColor::Empty);
  // A match made by the player's swap leaves the combo count at 0, unlike the cascade in the next
  // test, where each match adds one.
  EXPECT_EQ(play.ComboCount, 0);
}

// Column 2 reads R Y Y Y B from the top. Once the three yellows are gone the red drops from row 0
// to row 3, between the reds at x = 0, 1 and 3. That makes two matching steps, which is the 2
// returned below.
TEST_F(ResolveTest, CascadePlacesTheStripeOnTheBlockThatFellLastAndRunsToQuiet) {
  // The yellow column goes, the red on top falls into row 3 and completes RRRR there.
  UseBoard(
      "G B R G\n"
      "B G Y B\n"
      "G B Y G\n"
      "R R Y R\n"
      "B G B P");
  EXPECT_EQ(RunToQuiet(), 2);

  // All four reds are in the match, but only the one at x = 2 fell, so the stripe is placed there.
  EXPECT_EQ(Code(2, 3), "Ry");
  // The red at (0,3) is gone, so the blocks above it move down one row: the green from row 2
  // arrives in row 3 and the top cell stays empty, as this run has no refill.
  EXPECT_EQ(Code(0, 3), "G");
  EXPECT_EQ(Code(0, 0), ".");
  EXPECT_FALSE(processor.ProcessPendingMatches());
  // One combo per cascade match, each scored without a grade-point record of its own.
  EXPECT_EQ(play.ComboCount, 2);
  const auto destroyed = Records<MatchedBlockDestroyListEvent>();
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0]->Blocks[0]->ComboCount, 1);
  EXPECT_EQ(destroyed[1]->Blocks[0]->ComboCount, 2);
  // The red match, which makes a stripe, leads with a snapshot flagged MatchOrigin. The yellow
  // three, which makes nothing, does not.
  EXPECT_TRUE(destroyed[1]->Blocks[0]->MatchOrigin);
  EXPECT_FALSE(destroyed[0]->Blocks[0]->MatchOrigin);
}

TEST_F(ResolveTest, CrossingRunOfTheSameColourJoinsTheMatch) {
  // The row RRR at the top is found first; the column under its right end joins it.
  UseBoard(
      "R R R\n"
      "G B R\n"
      "B G R");
  ASSERT_TRUE(processor.ProcessPendingMatches());
  const auto destroyed = Records<MatchedBlockDestroyListEvent>();
  ASSERT_EQ(destroyed.size(), 1u);
  // Three in the row and three in the column share the corner (2,0): 3 + 3 - 1 = 5. A count of 6
  // would mean the corner was listed twice.
  EXPECT_EQ(destroyed[0]->Blocks.size(), 5u);
}

TEST_F(ResolveTest, JokerSharedByTwoMatchesIsDestroyedOnce) {
  // The Joker at (2,1) ends the red row and starts the green column.
  UseBoard(
      "B Y B\n"
      "R R J\n"
      "Y B G\n"
      "B Y G");
  // The Uid is read before the step, since the cell is empty afterwards and the snapshots can then
  // be told apart by Uid alone.
  const uint32_t joker = At(2, 1)->Uid;
  ASSERT_TRUE(processor.ProcessPendingMatches());

  int32_t shown = 0;
  int32_t skipped = 0;
  // Both matches of the step share one record, so the Joker has a snapshot for each of them. One
  // of the two carries SkipDestroy, which keeps the block from being destroyed a second time.
  for (const BFBlockEvent* e : Records<MatchedBlockDestroyListEvent>()[0]->Blocks) {
    if (e->Uid != joker) continue;
    ++shown;
    skipped += e->SkipDestroy ? 1 : 0;
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(At(2, 1)->Color, BlockColor::Empty);
  EXPECT_EQ(At(2, 2)->Color, BlockColor::Empty);
  EXPECT_EQ(At(0, 1)->Color, BlockColor::Empty);
}

TEST_F(ResolveTest, LandingSpecialGoesOffAndTheNewSpecialStays) {
  UseBoard(
      "R R Rx R\n"
      "G B G B");
  // The stripe fell last, so the new special lands on it.
  At(2, 0)->AddFallStep(3, {2, -1}, {2, 0}, BoardDirection::Top, BoardDirection::Bottom, false, 0, 0, false,
                        FallStepPipeKind::None);
  ASSERT_TRUE(processor.ProcessPendingMatches());

  // The old stripe is noted with its kind and cell before the new one takes its place, so both can
  // be checked at (2,0): StripeX as executed, StripeY on the board.
  ASSERT_EQ(processor.ExecutedSpecials.size(), 1u);
  EXPECT_EQ(processor.ExecutedSpecials[0].Kind, BlockKind::StripeX);
  EXPECT_EQ(processor.ExecutedSpecials[0].Position, (BoardCoord{2, 0}));
  EXPECT_EQ(Code(2, 0), "Ry");
  // The held mark belongs to the current step and lasts until FlushAndReset clears it. The test
  // looks before any flush.
  EXPECT_TRUE(At(2, 0)->IsHeld);
}

TEST_F(ResolveTest, JamSpreadsOverTheMatchOnlyWhileTheMissionNeedsCells) {
  struct Case {
    int32_t target;  // 0: no jam mission
    int32_t laid;
  };
  // The match covers three cells and (0,0) already has jam, so at most two can be laid. A target
  // of 5 gets both, a target of 1 stops after one, and without a mission none is laid.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{5, 2}}) {
    SCOPED_TRACE(c.target);
    // All cases share one fixture, so the mission of the previous case has to go first.
    play.Missions.clear();
    if (c.target > 0) AddLayerMission(c.target, CellLayerKind::Jam);
    UseBoard(
        "R@j R R\n"
        "G B G");
    Play();
    ASSERT_TRUE(processor.ProcessPendingMatches());
    processor.FlushAndReset();
    EXPECT_EQ(static_cast<int32_t>(Records<MakeCellJamEvent>().size()), c.laid);
    int32_t jam = 0;
    for (int32_t x = 0; x < 3; ++x) jam += CellAt(x, 0)->Layer == CellLayerKind::Jam ? 1 : 0;
    // The jam that was there from the start survives the match on top of it, hence the 1 added to
    // what was laid.
    EXPECT_EQ(jam, 1 + c.laid);
    if (c.target > 0) {
      // The mission counts newly laid cells; the cell that already had jam adds nothing.
      EXPECT_EQ(play.Missions[0].Collected, c.laid);
    }
    Play();
  }
}

TEST_F(ResolveTest, RefilledMatchesAreReportedForReRolling) {
  UseBoard(
      "R R R G\n"
      "G B G R\n"
      "B G B R\n"
      "G B G R");
  // Row 0 came with the refill; the column on the right was already there.
  for (int32_t x = 0; x < 3; ++x) {
    // A refilled block is given both signs here: the new-block flag and a fall that starts at row
    // -1, above the board.
    At(x, 0)->IsNewBlock = true;
    At(x, 0)->AddFallStep(1, {x, -1}, {x, 0}, BoardDirection::Top, BoardDirection::Bottom, false, 0, 0, false,
                          FallStepPipeKind::None);
  }
  EXPECT_TRUE(processor.ReportRefillMatches());
  const auto& shapes = processor.Scan().RefillShapes();
  int32_t filled = 0;
  for (const MatchShapeCells& s : shapes) {
    // A slot whose shape is MaxCount holds no match and is passed over.
    if (s.Shape == MatchShape::MaxCount) continue;
    ++filled;
    EXPECT_EQ(s.Shape, MatchShape::Line3);
    EXPECT_EQ(s.Count(), 3);
    // The red column on the right covers rows 1 to 3, so a cell outside row 0 would mean that an
    // old match was reported as a refilled one.
    for (const BoardCoord& p : s.Cells) EXPECT_EQ(p.Y, 0);
  }
  EXPECT_GE(filled, 1);
  // Nothing was destroyed and no mark is left.
  EXPECT_TRUE(queue.Queued.empty());
  for (const BFBoardBlock* b : board.Blocks()) EXPECT_FALSE(b->IsHeld);
}
