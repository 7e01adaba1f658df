// The computer player's look ahead on small boards: what a line, a pair of rainbows and a
// second ice-brick box count, and that no simulated move leaves a trace on the board.
#include "game/rules/resolve/swap_simulator.h"
#include "game/rules/model/board_text.h"
#include "tests/game/rules/resolve/ai_fixture.h"

#include <fmt/format.h>

#include <string>

namespace {

// Runs one hand-built candidate at a time through a real simulator and reads the points it left in
// the tally. A test first gives the evaluator its point rows with AddRow, then parses a board,
// then calls Skill or Move, which fill the tally and hand it to Run. Board, evaluator, simulator
// and tally are shared by all runs of a test, and Run does not clear the tally, so a test that
// simulates more than once calls tally.Make() before each further run. Coordinates are (x, y) with
// y growing downwards, as the rows of the board text are written.
class SwapSimulatorTest : public AIEvaluatorTest {
 protected:
  // A failed parse ends this helper but not the test that called it, because ASSERT_TRUE returns
  // from the enclosing function alone. The parser's message is printed with the failure.
  void Board(const char* text) {
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
  }
  // One candidate, simulated on its own tally.
  SwapSimulationTally& Run(BFAIStrategyType mode) {
    // The evaluator carries accounting of its own beside the tally, such as IceBrickBoxCounted, so
    // it is reset before each candidate.
    evaluator.ResetCandidateAccounting();
    sim.SimulateCandidate(evaluator, tally, mode);
    // This is the fixture's own tally, not a copy: the next run writes to the same object, so read
    // the points before starting another one.
    return tally;
  }
  // The effect starts at the given cell. No group is set here, so the tally must not still hold
  // one from an earlier Move.
  SwapSimulationTally& Skill(BFSkillEffectType type, BoardCoord at) {
    tally.SkillEffectType = type;
    tally.TargetCell = at;
    return Run(BFAIStrategyType::Skill);
  }
  // The tally keeps a pointer to the group, and the group may point to an offset list of the test;
  // both must live until the run is over.
  SwapSimulationTally& Move(MatchGroup* g) {
    tally.Groups = {g};
    return Run(BFAIStrategyType::Block);
  }

  BFSwapSimulator sim;
  SwapSimulationTally tally;
};

TEST_F(SwapSimulatorTest, LineStopsAtTheWindowAndNeverHitsItsOwnCell) {
  AddRow(BFAIPointType::Gimmick, 10, BlockKind::G_Brick);
  Board(
      "$Brick $Brick $Brick $Brick $Brick $Brick\n"
      "R      G      $Brick B      Y      R     \n"
      "$Brick $Brick $Brick $Brick $Brick $Brick\n");
  // Columns 5 and beyond are outside the window.
  board.SetWindow(board.MinX(), 5, board.MinY(), board.MaxY());
  struct Case {
    const char* name;
    BFSkillEffectType type;
    BoardCoord at;
    // Bricks expected to be hit; each earns the 10 points of the row above, so 4 bricks must give
    // 40.
    int32_t bricks;
  };
  const Case cases[] = {
      // Row 0 from (2, 0): (0, 0), (1, 0), (3, 0), (4, 0); (5, 0) is off the window.
      {"row from the middle", BFSkillEffectType::BlockDestroyXLine, {2, 0}, 4},
      {"row from the window's edge", BFSkillEffectType::BlockDestroyXLine, {4, 2}, 4},
      // Column 2: (2, 0) and (2, 2); the brick at its start (2, 1) is not hit.
      {"column through its start brick", BFSkillEffectType::BlockDestroyYLine, {2, 1}, 2},
      // (1, 0), (3, 0), (1, 2), (3, 2).
      {"diagonals", BFSkillEffectType::BlockDestroyDiagonal, {2, 1}, 4},
  };
  for (const Case& c : cases) {
    tally.Make();
    // The total is exact, so a hit on the start cell or on column 5 would show as 10 points too
    // many. For the row from (4, 2), the cells (0, 2) to (3, 2) give 40.
    EXPECT_EQ(Skill(c.type, c.at).GimmickPoints(BlockKind::G_Brick), 10 * c.bricks) << c.name;
  }
}

TEST_F(SwapSimulatorTest, MatchedStripeFiresAlongItsRowAndEachBlockEarnsOnce) {
  AddRow(BFAIPointType::Gimmick, 10, BlockKind::G_Brick);
  AddRow(BFAIPointType::SpecialBlockMatch, 7, BlockKind::StripeX);
  Board(
      "$Brick Rx R  G  $Brick $Brick\n"
      "G      Y  B  R  G      Y     \n");
  // The red at (3, 1) moves up: (1, 0), (2, 0), (3, 0) match, the stripe among them.
  MatchOffsetList partners = {{-1, 0}, {-2, 0}};
  // The first cell is where the moved block comes from, the second where it lands. The offsets
  // count from Origin, the landing cell: (3, 0) with (-1, 0) and (-2, 0) gives (2, 0) and (1, 0).
  MatchGroup* g = Group(MatchShape::Line3, {3, 1}, {3, 0});
  g->Origin = {3, 0};
  g->Offsets = &partners;
  Move(g);
  EXPECT_EQ(tally.SpecialMatchedPoints(BlockKind::StripeX), 7);
  // (0, 0), (4, 0) and (5, 0); (4, 0) is also next to the moved red but earns once.
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Brick), 30);
}

TEST_F(SwapSimulatorTest, TwoRainbowsHitEveryHittableBlockOfTheWindow) {
  AddRow(BFAIPointType::Gimmick, 10, BlockKind::G_Brick);
  AddRow(BFAIPointType::Merge, 100, BlockKind::CandyRainbow, BlockKind::CandyRainbow);
  AddRow(BFAIPointType::Merge, 50, BlockKind::CandyRainbow, BlockKind::Normal);
  Board(
      "Rr     Gr     $Brick\n"
      "R      $Brick B     \n"
      "$Brick Y      R     \n");
  Move(Group(MatchShape::Line2, {0, 0}, {1, 0}));
  // The pair is paid once by its own merge row, not by the rainbow with normal block row that is
  // also loaded. The bricks at (2, 0), (1, 1) and (0, 2) add 3 x 10.
  EXPECT_EQ(tally.MergePoints(BlockKind::CandyRainbow, BlockKind::CandyRainbow), 100);
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Brick), 30);

  // One rainbow with a red block: only red blocks are hit, no brick.
  Board(
      "Rr     R      $Brick\n"
      "R      $Brick B     \n"
      "$Brick Y      R     \n");
  tally.Make();
  evaluator.ResetCandidateAccounting();
  AddMission(5, BlockColor::Red, BlockKind::Normal);
  AddRow(BFAIPointType::NormalBlock, 3, BlockKind::Normal);
  tally.PlayState = nullptr;
  Move(Group(MatchShape::Line2, {0, 0}, {1, 0}));
  EXPECT_EQ(tally.MergePoints(BlockKind::CandyRainbow, BlockKind::Normal), 50);
  // The brick at (1, 1) touches two of the reds that are hit, (1, 0) and (0, 1), and still earns
  // nothing: these hits do not spread to neighbours.
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Brick), 0);
  // Reds at (1, 0), (0, 1), (2, 2).
  EXPECT_EQ(tally.ColourPoints(BlockColor::Red), 9);
}

// A 7 x 7 field of bricks with two blocks at (4, 3) and (3, 3), the centre of the effect.
std::string BrickField(const char* source, const char* target) {
  std::string text;
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 7; ++x) {
      if (x > 0) text += ' ';
      // The row test binds to both columns: the source stands at (4, 3), the target at (3, 3), and
      // the other 47 cells are bricks.
      text += y == 3 && x == 4 ? source : y == 3 && x == 3 ? target : "$Brick";
    }
    text += '\n';
  }
  return text;
}

TEST_F(SwapSimulatorTest, CombinationsAndBombTapsHitTheirAreas) {
  AddRow(BFAIPointType::Gimmick, 1, BlockKind::G_Brick);
  struct Case {
    const char* name;
    const char* source;
    const char* target;
    MatchShape shape;
    int32_t bricks;
  };
  const Case cases[] = {
      // The 5 x 5 square less the centre and the partner's cell.
      {"two candy bombs", "Rc", "Gc", MatchShape::Line2, 23},
      // Row 3 less the partner's cell, and column 3.
      {"two horizontal stripes", "Rx", "Gx", MatchShape::Line2, 11},
      {"vertical with horizontal stripe", "Ry", "Gx", MatchShape::Line2, 11},
      {"two vertical stripes make the same cross", "Ry", "Gy", MatchShape::Line2, 11},
      {"two diagonals", "Rd", "Gd", MatchShape::Line2, 12},
      {"stripe with fish", "Rx", "Gf", MatchShape::Line2, 0},
      // Rows 2..4 and columns 2..4: 7 x 3 + 7 x 3 - 9 cells, less the centre and the partner.
      {"candy bomb with stripe", "Rc", "Gx", MatchShape::Line2, 31},
  };
  // With one point per brick the total is the number of cells hit. For two horizontal stripes, row
  // 3 gives 7 - 2 = 5 and column 3 gives 7 - 1 = 6, together 11.
  for (const Case& c : cases) {
    Board(BrickField(c.source, c.target).c_str());
    tally.Make();
    Move(Group(c.shape, {4, 3}, {3, 3}));
    EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Brick), c.bricks) << c.name;
  }

  AddRow(BFAIPointType::Gimmick, 100, BlockKind::G_BigBomb);
  // Passing a brick as the source leaves the bomb as the one cell that is not a brick.
  Board(BrickField("$Brick", "$BigBomb").c_str());
  tally.Make();
  // An Active group with the same cell twice is a tap, not a swap. The 5 x 5 square holds 25
  // cells, and the bomb's own cell is counted under its own kind, which leaves 24 bricks.
  Move(Group(MatchShape::Active, {3, 3}, {3, 3}));
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Brick), 24);
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_BigBomb), 100);
}

TEST_F(SwapSimulatorTest, DuckSwappedIntoItsFallCellLosesTheFirstDuckPointsOnly) {
  AddRow(BFAIPointType::Gimmick, 10, BlockKind::G_Duck1x1);
  for (const bool linked : {true, false}) {
    Board(
        "G $Duck1x1+w G         \n"
        "Y R          B         \n"
        "P Y          $Duck1x1+w\n");
    // The duck at (1, 0) falls into (1, 1), the other cell of the swap.
    if (linked) board.GetCell(1, 0)->NextFulldownCoord = {1, 1};
    // Both webbed ducks stand in the match; each is counted once.
    MatchOffsetList partners = {{1, 1}};
    // The duck moves from (1, 0) to (1, 1), and the offset (1, 1) from there reaches the second
    // duck at (2, 2). When linked, the swap merely does what the fall would do, so 10 points are
    // left from the second duck; otherwise both earn, 20.
    MatchGroup* g = Group(MatchShape::Line3, {1, 0}, {1, 1});
    g->Origin = {1, 1};
    g->Offsets = &partners;
    tally.Make();
    Move(g);
    EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Duck1x1), linked ? 10 : 20) << (linked ? "linked" : "unlinked");
  }
}

TEST_F(SwapSimulatorTest, SecondIceBrickBoxCountsNothingAndSkipsItsOverlay) {
  AddRow(BFAIPointType::Gimmick, 10, BlockKind::G_IceBrickBox2x2);
  AddRow(BFAIPointType::Gimmick, 4, BlockKind::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::Cement);
  Board(
      "$IceBrickBox2x2 &  $IceBrickBox2x2+m &\n"
      "&               &  &                 &\n"
      "R               Rx G                 Y\n");
  // The row above the stripe crosses both boxes.
  Skill(BFSkillEffectType::BlockDestroyXLine, {0, 1});
  // Row 1 crosses the first box at (1, 1) and the second at (2, 1) and (3, 1). Counting both boxes
  // would give 20, and the overlay on the second would add 4 cement points.
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_IceBrickBox2x2), 10);
  EXPECT_EQ(tally.CementPoints(), 0);
  EXPECT_TRUE(evaluator.IceBrickBoxCounted);
}

}  // namespace

namespace {

// Every field a simulated move could disturb, block by block in list order.
std::string Snapshot(const BFBoardModel& board) {
  std::string out = BFBoardText::Print(board);
  // Walking the list in its own order makes a changed block order show up too, not just changed
  // values.
  for (const BFBoardBlock* b : board.Blocks()) {
    // The enums are cast because fmt does not print scoped enums by itself. A new field needs a
    // new placeholder as well: fmt ignores surplus arguments, and the field would silently go
    // unchecked.
    out += fmt::format("{} {},{} {} {} {} {} {} {} {} {} {} {} {} {} {}\n", b->Uid, b->Position.X, b->Position.Y,
                       static_cast<int>(b->Color), static_cast<int>(b->Kind), static_cast<int>(b->Prop),
                       static_cast<int>(b->PropExt), b->GimmickHP, b->PropHP, b->PropExtHP, b->Value01, b->Value02,
                       b->Value03, b->HitCount, b->IsSwapped, b->IsMarked);
  }
  for (const BFBoardCell* c : board.Cells()) out += fmt::format("{} {}\n", static_cast<int>(c->Layer), c->LayerHP);
  return out;
}

std::string RandomBoardText(BFRandom& random, int32_t width, int32_t height) {
  // The six plain colours stand here twice, so 12 of the 46 entries are plain blocks. Adding,
  // removing or moving an entry changes the board that each seed gives.
  static const char* const kCodes[] = {
      "R",
      "G",
      "P",
      "Y",
      "B",
      "O",
      "R",
      "G",
      "P",
      "Y",
      "B",
      "O",
      "Rf",
      "Gx",
      "Py",
      "Yd",
      "Bc",
      "Or",
      "Re",
      "$Brick",
      "$Chocolate:2",
      "$Balloon=R",
      "$WingBomb",
      "$StripeBomb",
      "$BigBomb",
      "$DiamondBomb",
      "$Duck1x1",
      "$HeartRingBox",
      "$Ruler",
      "$Pig",
      "$Cuckoo:3",
      "H",
      "R+j",
      "G+w",
      "Y+m",
      "B+i",
      "P+f",
      "O+b",
      "R@j",
      "G@i",
      "Y@g",
      "B@o",
      "P@c",
      "$Brick+m",
      "Rx+w",
      ".",
  };
  constexpr int32_t kCount = static_cast<int32_t>(sizeof(kCodes) / sizeof(kCodes[0]));
  std::string text;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // One draw per cell, row by row, so the text depends on the seed and the size alone. The
      // index must stay below kCount.
      text += kCodes[random.Range(0, kCount)];
      text += x + 1 < width ? " " : "\n";
    }
  }
  return text;
}

}  // namespace

TEST_F(SwapSimulatorTest, EveryCandidateLeavesTheBoardExactlyAsItWas) {
  AddRow(BFAIPointType::Gimmick, 5);
  AddRow(BFAIPointType::NormalBlock, 1, BlockKind::Normal);
  MatchOffsetList partners = {{1, 0}, {2, 0}, {0, 1}};
  for (int32_t seed = 1; seed <= 12; ++seed) {
    random.SetSeed(seed);
    const std::string text = RandomBoardText(random, 9, 9);
    Board(text.c_str());
    // One snapshot serves the whole board, since every simulation must hand the board back
    // unchanged to the next.
    const std::string before = Snapshot(board);
    for (int32_t x = 0; x < 9; ++x) {
      for (int32_t y = 0; y < 9; ++y) {
        const BoardCoord here{x, y};
        // Right and lower neighbours cover each adjacent pair once. At x = 8 or y = 8 the
        // neighbour lies off the 9 x 9 board, so source cells outside it are tried as well; the
        // partner offsets also run over the edge.
        for (const BoardCoord next : {BoardCoord{x + 1, y}, BoardCoord{x, y + 1}}) {
          for (MatchShape shape : {MatchShape::Line2, MatchShape::Active, MatchShape::Line3, MatchShape::Line5}) {
            MatchGroup* g = Group(shape, next, here);
            g->Origin = here;
            g->Offsets = &partners;
            if (shape == MatchShape::Line5) g->Descriptor = BlockDescriptor{};
            tally.Make();
            Move(g);
            ASSERT_EQ(Snapshot(board), before)
                << "seed " << seed << " shape " << static_cast<int>(shape) << " at " << x << "," << y << "\n"
                << text;
          }
        }
        tally.Make();
        Move(Group(MatchShape::Active, here, here));
        // Walks the effect types by number from 0 up to BlockDestroyCollectColor; a type placed
        // after that one would not be tried.
        for (int32_t type = 0; type <= static_cast<int32_t>(BFSkillEffectType::BlockDestroyCollectColor); ++type) {
          tally.Make();
          Skill(static_cast<BFSkillEffectType>(type), here);
        }
        // Checked once for the tap and all skills of this cell, so a failure names the cell but
        // not the effect type.
        ASSERT_EQ(Snapshot(board), before) << "seed " << seed << " skills at " << x << "," << y << "\n" << text;
      }
    }
    groups.clear();
  }
}
