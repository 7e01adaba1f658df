// The move scanner on small fixture boards.
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/board_model_inline.h"

#include "tests/game/rules/model/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

struct Move {
  MatchShape shape;
  BoardCoord source;
  BoardCoord target;
  int64_t score;
  bool operator==(const Move&) const = default;
};

void PrintTo(const Move& m, std::ostream* os) {
  *os << "{shape " << static_cast<int>(m.shape) << ", (" << m.source.X << "," << m.source.Y << ") -> (" << m.target.X
      << "," << m.target.Y << "), " << m.score << "}";
}

std::vector<Move> Moves(const std::vector<MatchGroup*>& groups) {
  std::vector<Move> out;
  for (const MatchGroup* g : groups) out.push_back({g->Shape, g->Source, g->Target, g->Score});
  return out;
}

std::vector<Move> MovesFrom(const std::vector<MatchGroup*>& groups, BoardCoord source) {
  std::vector<Move> out;
  for (const Move& m : Moves(groups))
    if (m.source == source) out.push_back(m);
  return out;
}

class ScannerTest : public ::testing::Test {
 protected:
  void Load(std::string_view text) {
    scanner.Release();
    board = MakeBoard(text);
    ASSERT_TRUE(scanner.Init(board.get()));
  }
  const std::vector<MatchGroup*>& Find(bool noMark) {
    return scanner.FindPossibleMoves(board->MinX(), board->MaxX(), board->MinY(), board->PlayableMaxY(), noMark);
  }
  bool AnyHeld() const {
    return std::any_of(board->Blocks().begin(), board->Blocks().end(), [](const BFBoardBlock* b) { return b->IsHeld; });
  }
  void TearDown() override {
    scanner.ClearResults();
    scanner.Release();
  }

  std::unique_ptr<BFBoardModel> board;
  BFMatchScanner scanner;
};

TEST_F(ScannerTest, PatternsInShapeOrder) {
  Load("R G");
  ASSERT_EQ(scanner.PatternCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(scanner.GetPattern(i)->GetShape(), static_cast<MatchShape>(i));
  EXPECT_EQ(scanner.GetPattern(-1), nullptr);
  EXPECT_EQ(scanner.GetPattern(8), nullptr);
}

TEST_F(ScannerTest, NoMovableBlockNoMove) {
  for (const char* text : {"$Chocolate $Chocolate\n$Chocolate $Chocolate", "R G\nG R", "# #\n# #"}) {
    Load(text);
    EXPECT_TRUE(Find(false).empty()) << text;
    EXPECT_FALSE(scanner.HasPossibleMove(0, 2, 0, 2)) << text;
  }
}

TEST_F(ScannerTest, ScoresFromTheTwoHighestKinds) {
  struct Row {
    const char* board;
    std::vector<Move> moves;  // noMark off
  };
  using S = MatchShape;
  const Row rows[] = {
      {"R R G R", {{S::Line3, {3, 0}, {2, 0}, 0}}},
      {"R Rx G R", {{S::Line3, {3, 0}, {2, 0}, 52}}},
      {"R Ry G R", {{S::Line3, {3, 0}, {2, 0}, 103}}},
      // The first rainbow is held once it has its move, so its partner finds none.
      {"Rr Gr", {{S::Line2, {0, 0}, {1, 0}, 614}}},
      {"Gx Bf", {{S::Line2, {0, 0}, {1, 0}, 53}}},
      // A square of four made with a stripe and a fish among the partners: the best two count.
      {"Rf Rx G\nR Ry R",
       {{S::Line2, {0, 0}, {1, 0}, 53}, {S::Line2, {1, 0}, {1, 1}, 155}, {S::Line2x2, {2, 1}, {1, 1}, 53}}},
  };
  for (const Row& row : rows) {
    Load(row.board);
    EXPECT_EQ(Moves(Find(false)), row.moves) << row.board;
    EXPECT_FALSE(AnyHeld()) << row.board;
    scanner.ClearResults();
  }
  Load("Rr Gr");
  EXPECT_EQ(Moves(Find(true)), (std::vector<Move>{{S::Line2, {0, 0}, {1, 0}, 614}, {S::Line2, {1, 0}, {0, 0}, 614}}));
}

// R at (2,1) moving up makes a line of five, and inside it lines of four and three.
constexpr const char* kFive =
    "R R G R R\n"
    "Y B R B Y\n";

TEST_F(ScannerTest, StrongestShapeWinsTheBlockUnlessNoMark) {
  using S = MatchShape;
  Load(kFive);
  EXPECT_EQ(MovesFrom(Find(false), {2, 1}), (std::vector<Move>{{S::Line5, {2, 1}, {2, 0}, 0}}));
  // Other blocks keep their own moves: R at (1,0) and (3,0) sliding into the gap.
  EXPECT_EQ(MovesFrom(scanner.GetResults(), {1, 0}), (std::vector<Move>{{S::Line3, {1, 0}, {2, 0}, 0}}));
  EXPECT_EQ(MovesFrom(scanner.GetResults(), {3, 0}), (std::vector<Move>{{S::Line3, {3, 0}, {2, 0}, 0}}));
  scanner.ClearResults();

  const auto all = MovesFrom(Find(true), {2, 1});
  EXPECT_EQ(all, (std::vector<Move>{{S::Line5, {2, 1}, {2, 0}, 0},
                                    {S::Line4, {2, 1}, {2, 0}, 0},
                                    {S::Line4, {2, 1}, {2, 0}, 0},
                                    {S::Line3, {2, 1}, {2, 0}, 0},
                                    {S::Line3, {2, 1}, {2, 0}, 0},
                                    {S::Line3, {2, 1}, {2, 0}, 0}}));
  EXPECT_FALSE(AnyHeld());
}

// The marks a marked scan leaves on its kept board do not carry into the next scan of the same
// board: it finds every move the first found, as a scanner new to the board does.
TEST_F(ScannerTest, AMarkedScanRepeatedOnAnUnchangedBoardFindsTheSameMoves) {
  for (const char* text : {kFive, "R R G R\nY B R Y\nR G R G\n"}) {
    Load(text);
    const std::vector<Move> first = Moves(Find(false));
    ASSERT_FALSE(first.empty()) << text;
    scanner.ClearResults();
    EXPECT_EQ(Moves(Find(false)), first) << text;
    scanner.ClearResults();
    // A per-swap search (marked too) in between leaves no marks behind either.
    scanner.FindMovesPerSwap(board->MinX(), board->MaxX(), board->MinY(), board->PlayableMaxY(), false);
    scanner.ClearResults();
    EXPECT_EQ(Moves(Find(false)), first) << text;
    scanner.ClearResults();
    BFMatchScanner::ResetThreadCache();  // new to the board: no tables another scanner left
    BFMatchScanner fresh;
    ASSERT_TRUE(fresh.Init(board.get()));
    EXPECT_EQ(Moves(fresh.FindPossibleMoves(board->MinX(), board->MaxX(), board->MinY(), board->PlayableMaxY(), false)),
              first)
        << text;
    fresh.ClearResults();
    fresh.Release();
  }
}

// A scanner takes over the tables the last one of its thread left when the patterns and the
// board width are the same: scanners made one after another, two boards of each of two widths,
// find what a scanner starting from no kept tables finds.
TEST(ScannerTablesTest, ScannersOneAfterAnotherFindWhatAFreshStartFinds) {
  const char* const boards[] = {
      "R R G R R\nY B R B Y\n",
      "R R G R R\nY B R Gx Y\nR G R G B\nY R B R Y\n",
      "R Rx G R\nY R R B\nG Ry R Gf\n",
      // Squares: placements read off the 5 x 5 box around the target.
      "R R B Y\nR G R Y\nG Y B G\n",
  };
  auto scan = [](std::string_view text) {
    std::unique_ptr<BFBoardModel> board = MakeBoard(text);
    BFMatchScanner scanner;
    EXPECT_TRUE(scanner.Init(board.get()));
    const std::vector<Move> moves =
        Moves(scanner.FindMovesPerDirection(board->MinX(), board->MaxX(), board->MinY(), board->PlayableMaxY(), true));
    // Gone without Release, as the game's scanners go: it leaves its tables to the next.
    scanner.ClearResults();
    return moves;
  };
  std::vector<std::vector<Move>> fresh;
  for (const char* text : boards) {
    BFMatchScanner::ResetThreadCache();
    fresh.push_back(scan(text));
    ASSERT_FALSE(fresh.back().empty()) << text;
  }
  for (int32_t round = 0; round < 2; ++round)
    for (size_t i = 0; i < std::size(boards); ++i) EXPECT_EQ(scan(boards[i]), fresh[i]) << boards[i];
}

TEST_F(ScannerTest, DedupKeepsTheStrongerGroupOfAPair) {
  // (2,0) G and (2,1) R: R moving up makes a plain line (0); G moving down lines up with a
  // stripe (52).
  Load(
      "R R G B Y\n"
      "Y B R Gx G\n");
  using S = MatchShape;
  const std::vector<Move> both{{S::Line3, {2, 0}, {2, 1}, 52}, {S::Line3, {2, 1}, {2, 0}, 0}};
  EXPECT_EQ(Moves(scanner.FindMovesPerDirection(0, 5, 0, 2, false)), both);
  scanner.ClearResults();
  EXPECT_EQ(Moves(scanner.FindMovesPerSwap(0, 5, 0, 2, false)), (std::vector<Move>{both[0]}));
}

TEST_F(ScannerTest, DedupOfACellFoundByTwoCandidatePatterns) {
  // R at (3,0) moving left makes a line of three and a square at once.
  Load(
      "R R G R\n"
      "Y R R B\n");
  Find(true);
  const auto& cells = scanner.GetCandidateCells();
  EXPECT_EQ(std::count(cells.begin(), cells.end(), BoardCoord{3, 0}), 2);
  auto hasTwins = [](const std::vector<MatchGroup*>& groups) {
    for (size_t i = 0; i < groups.size(); ++i)
      for (size_t j = i + 1; j < groups.size(); ++j)
        if (groups[i]->SameAs(groups[j])) return true;
    return false;
  };
  EXPECT_TRUE(hasTwins(scanner.GetResults()));
  scanner.ClearResults();

  const auto& perDirection = scanner.FindMovesPerDirection(0, 4, 0, 2, true);
  EXPECT_FALSE(hasTwins(perDirection));
  // Equal scores: the square (lower shape value) beats the line for the same swap.
  EXPECT_EQ(MovesFrom(perDirection, {3, 0}),
            (std::vector<Move>{{MatchShape::Line2x2, {3, 0}, {2, 0}, 0}, {MatchShape::Line3, {3, 0}, {3, 1}, 0}}));
  scanner.ClearResults();

  const auto& perSwap = scanner.FindMovesPerSwap(0, 4, 0, 2, true);
  EXPECT_TRUE(hasTwins(perSwap));  // ties on score and shape both stay
}

TEST_F(ScannerTest, ValidSwaps) {
  struct Row {
    const char* board;
    BoardCoord a, b;
    bool valid;
  };
  const Row rows[] = {
      {"R R . R", {3, 0}, {2, 0}, true},   // into an empty slot, making a line
      {"R G . R", {3, 0}, {2, 0}, false},  // into an empty slot, no line
      {"R R G R", {2, 0}, {3, 0}, true},   // either block may make the line
      {"R R G R", {3, 0}, {4, 0}, false},  // no cell there
      {"$WingBomb .", {0, 0}, {1, 0}, true},
      {". $WingBomb", {0, 0}, {1, 0}, true},  // the bomb may stand on either cell
      {"R R G R+j", {3, 0}, {2, 0}, false},   // under jelly: cannot move
      {"$Chocolate R", {0, 0}, {1, 0}, false},
  };
  for (const Row& row : rows) {
    Load(row.board);
    EXPECT_EQ(scanner.IsValidSwap(row.a, row.b), row.valid) << row.board;
    EXPECT_TRUE(scanner.GetResults().empty());
  }
  Load("Rr G\nGx Bf");
  EXPECT_TRUE(scanner.AnyPatternAllowsSwap({0, 0}, {1, 0}));
  EXPECT_TRUE(scanner.AnyPatternAllowsSwap({0, 1}, {1, 1}));
  EXPECT_FALSE(scanner.AnyPatternAllowsSwap({1, 0}, {1, 1}));
}

TEST_F(ScannerTest, ExtendedSwapsReachOutsideTheWindow) {
  Load(
      "R R G\n"
      "Y Y R\n");
  BFMatchPattern* line3 = scanner.GetPattern(static_cast<int32_t>(MatchShape::Line3));
  // Only row 1 is in the caller's window; the line forms in row 0.
  EXPECT_FALSE(scanner.TestCell(line3, 2, 1, 0, 3, 1, 2, false, true));
  scanner.SetUseExtendSwap(true);
  EXPECT_TRUE(scanner.TestCell(line3, 2, 1, 0, 3, 1, 2, false, true));
  EXPECT_EQ(Moves(scanner.GetResults()), (std::vector<Move>{{MatchShape::Line3, {2, 1}, {2, 0}, 0}}));
}

TEST_F(ScannerTest, TestCellMarksUnlessNoMark) {
  Load(kFive);
  BFMatchPattern* line3 = scanner.GetPattern(static_cast<int32_t>(MatchShape::Line3));
  EXPECT_TRUE(scanner.TestCell(line3, 2, 1, 0, 5, 0, 2, false, true));
  EXPECT_FALSE(board->GetBlock(2, 1)->IsHeld);
  EXPECT_TRUE(scanner.TestCell(line3, 2, 1, 0, 5, 0, 2, false, false));
  EXPECT_TRUE(board->GetBlock(2, 1)->IsHeld);
  EXPECT_FALSE(scanner.TestCell(line3, 2, 1, 0, 5, 0, 2, false, false));  // a held block has no more moves
  EXPECT_FALSE(scanner.TestCell(nullptr, 2, 1, 0, 5, 0, 2, false, false));
  EXPECT_FALSE(scanner.TestCell(line3, 9, 9, 0, 5, 0, 2, false, false));
}

TEST_F(ScannerTest, MatchesInPlace) {
  Load("R R R G\nY B Y B");
  EXPECT_TRUE(scanner.HasMatchInWindow(0, 4, 0, 2));
  EXPECT_FALSE(scanner.HasMatchInWindow(0, 4, 1, 2));
  EXPECT_TRUE(scanner.HasMatchAt(board->GetBlock(1, 0), {1, 0}));
  EXPECT_FALSE(scanner.HasMatchAt(nullptr, {1, 0}));
  EXPECT_FALSE(scanner.HasRefilledMatch());
  board->GetBlock(2, 0)->IsNewBlock = true;
  EXPECT_TRUE(scanner.HasRefilledMatch());

  std::vector<BoardCoord> refilled;
  scanner.CollectRefilledMatchedCells(0, 4, 0, 2, refilled);
  EXPECT_EQ(refilled, (std::vector<BoardCoord>{{2, 0}}));

  std::vector<BoardCoord> cells;
  scanner.CollectMatchedCells(0, 4, 0, 2, cells);
  EXPECT_EQ(cells, (std::vector<BoardCoord>{{0, 0}}));  // only the leftmost cell of the line
  EXPECT_TRUE(board->GetBlock(0, 0)->IsHeld);           // and it stays marked
}

// R at (2,1) moving up makes a line of four.
constexpr const char* kFour =
    "R R G R\n"
    "Y B R Y\n";

TEST_F(ScannerTest, RefilledSpecialMoveKeepsLastFoundOutOfThePool) {
  Load(kFour);
  EXPECT_FALSE(scanner.FindRefilledSpecialMoveAt(2, 1, 0, 4, 0, 2));
  EXPECT_EQ(scanner.LastFound(), nullptr);
  EXPECT_FALSE(scanner.HasSpecialMoveAt(2, 2, 0, 4, 0, 2));
  EXPECT_TRUE(scanner.HasSpecialMoveAt(2, 1, 0, 4, 0, 2));

  board->GetBlock(0, 0)->IsNewBlock = true;
  ASSERT_TRUE(scanner.FindRefilledSpecialMoveAt(2, 1, 0, 4, 0, 2));
  const MatchGroup* found = scanner.LastFound();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Shape, MatchShape::Line4);
  EXPECT_EQ(found->Source, (BoardCoord{2, 1}));
  EXPECT_EQ(found->Origin, (BoardCoord{2, 0}));
  // A row of four made by a move from below: the stripe runs vertically.
  ASSERT_TRUE(found->Descriptor.has_value());
  EXPECT_EQ(found->Descriptor->Kind, BlockKind::StripeY);
  EXPECT_EQ(found->Descriptor->Color, BlockColor::Red);
  EXPECT_TRUE(scanner.GetResults().empty());
  EXPECT_FALSE(AnyHeld());

  // While it is held, further searches and takers never get it.
  std::vector<MatchGroup*> taken;
  for (int i = 0; i < 300; ++i) taken.push_back(MatchGroup::Take());
  EXPECT_EQ(std::find(taken.begin(), taken.end(), found), taken.end());
  for (MatchGroup* g : taken) MatchGroup::Release(g);
  scanner.HasPossibleMove(0, 4, 0, 2);
  EXPECT_EQ(scanner.LastFound(), found);
  EXPECT_EQ(found->Shape, MatchShape::Line4);
  scanner.ClearLastFound();
  EXPECT_EQ(scanner.LastFound(), nullptr);

  EXPECT_TRUE(scanner.HasRefilledSpecialMove(0, 4, 0, 2));
  EXPECT_EQ(scanner.LastFound(), nullptr);  // forgotten by the whole-window question
}

TEST_F(ScannerTest, NeighbourhoodSpecialQueries) {
  Load(kFour);
  // The moving block (2,1) lies within two rows above and two columns beside (3,1)...
  EXPECT_TRUE(scanner.HasSpecialMoveNear(3, 1, 0, 4, 0, 2));
  // ...but right of (1,1) in its own row, which is not looked at.
  EXPECT_FALSE(scanner.HasSpecialMoveNear(1, 1, 0, 4, 0, 2));
  EXPECT_FALSE(scanner.HasRefilledSpecialMoveNear(3, 1, 0, 4, 0, 2));
  board->GetBlock(3, 0)->IsNewBlock = true;
  EXPECT_TRUE(scanner.HasRefilledSpecialMoveNear(3, 1, 0, 4, 0, 2));
  EXPECT_FALSE(scanner.HasRainbowMoveNear(3, 1, 0, 4, 0, 2));
  EXPECT_FALSE(scanner.HasRainbowMove());
  EXPECT_FALSE(AnyHeld());
  EXPECT_TRUE(scanner.GetResults().empty());

  Load(kFive);
  EXPECT_TRUE(scanner.HasRainbowMoveNear(2, 1, 0, 5, 0, 2));
  EXPECT_TRUE(scanner.HasRainbowMove());
  EXPECT_TRUE(scanner.HasRainbowMoveAt(2, 1, 0, 5, 0, 2));
  EXPECT_FALSE(scanner.HasRainbowMoveAt(1, 0, 0, 5, 0, 2));
}

TEST_F(ScannerTest, PickSpecialBlock) {
  Load("R R R J Rc");
  std::vector<BFBoardBlock*> blocks;
  for (int x = 0; x < 5; ++x) blocks.push_back(board->GetBlock(x, 0));
  board->GetBlock(1, 0)->AddFallStep(2, {1, -1}, {1, 0}, BoardDirection::Top, BoardDirection::Bottom, false, 0, 0,
                                     false, FallStepPipeKind::None);
  board->GetBlock(3, 0)->AddFallStep(5, {3, -1}, {3, 0}, BoardDirection::Top, BoardDirection::Bottom, false, 0, 0,
                                     false, FallStepPipeKind::None);
  // The Joker fell last but never becomes the special; the candy bomb is skipped too.
  EXPECT_EQ(scanner.PickSpecialBlock({-1, -1}, {-1, -1}, &blocks), board->GetBlock(1, 0));
  // A swapped block wins over any fall.
  board->GetBlock(2, 0)->MarkSwapped();
  EXPECT_EQ(scanner.PickSpecialBlock({-1, -1}, {-1, -1}, &blocks), board->GetBlock(2, 0));
  // A block on one of the two swap cells is taken at once, even a Joker.
  EXPECT_EQ(scanner.PickSpecialBlock({3, 0}, {9, 9}, &blocks), board->GetBlock(3, 0));
  EXPECT_EQ(scanner.PickSpecialBlock({0, 0}, {1, 0}, nullptr), nullptr);
  std::vector<BFBoardBlock*> none;
  EXPECT_EQ(scanner.PickSpecialBlock({0, 0}, {1, 0}, &none), nullptr);
}

TEST_F(ScannerTest, NeighbourCollections) {
  Load(
      "G+c  R+m  $Chocolate\n"
      "R+j  R    B+w\n"
      "Y    $Chocolate  R\n");
  // The colour box's own colour lives in Value03Init.
  board->GetBlock(0, 0)->Value03Init = static_cast<int32_t>(BlockColor::Green);
  const BFBoardBlock* red = board->GetBlock(1, 1);

  BFBoardBlockList props;
  scanner.CollectPropNeighbours(red, true, props);  // the green colour box is not hit by red
  EXPECT_EQ(props, (BFBoardBlockList{board->GetBlock(0, 1), board->GetBlock(2, 1)}));
  BFBoardBlockList cement;
  scanner.CollectCementNeighbours(red, false, cement);
  EXPECT_EQ(cement, (BFBoardBlockList{board->GetBlock(1, 0)}));
  BFBoardBlockList gimmicks;
  scanner.CollectGimmickNeighbours(red, gimmicks);
  EXPECT_EQ(gimmicks, (BFBoardBlockList{board->GetBlock(1, 2)}));
  scanner.CollectGimmickNeighbours(nullptr, gimmicks);
  EXPECT_EQ(gimmicks.size(), 1u);

  std::vector<BoardCoord> cells;
  scanner.CollectGimmicksOfKind(BlockKind::G_Chocolate, cells);
  EXPECT_EQ(cells, (std::vector<BoardCoord>{{2, 0}, {1, 2}}));

  struct Row {
    BlockPropKind prop;
    bool colourCheck;
    BlockColor colour;
    BlockColor boxColour;
    bool hit;
  };
  using P = BlockPropKind;
  using C = BlockColor;
  const Row rows[] = {
      {P::None, false, C::Red, C::Red, false},      {P::Jelly, true, C::Red, C::Green, true},
      {P::ColorBox, false, C::Red, C::Green, true}, {P::ColorBox, true, C::Joker, C::Green, true},
      {P::ColorBox, true, C::Red, C::Green, false}, {P::ColorBox, true, C::Green, C::Green, true},
      {P::ColorBox, true, C::Red, C::Joker, false},
  };
  for (const Row& row : rows) {
    BFBoardBlock b;
    b.Color = C::Red;
    b.Prop = row.prop;
    b.Value03Init = static_cast<int32_t>(row.boxColour);
    EXPECT_EQ(BFMatchScanner::CanHitProp(&b, row.colourCheck, row.colour), row.hit)
        << static_cast<int>(row.prop) << " " << row.colourCheck << " " << static_cast<int>(row.colour);
  }
  EXPECT_FALSE(BFMatchScanner::CanHitProp(nullptr, false, C::Red));
}

TEST_F(ScannerTest, LineBlocksOfAMatch) {
  // An L of five: arms from the corner and from every other cell are gathered once each.
  Load(
      "R R R G\n"
      "R Y B Y\n"
      "R B Y B\n");
  const BFMatchPattern* angle = scanner.GetPattern(static_cast<int32_t>(MatchShape::RightAngle5));
  const MatchOffsetList* list = angle->MatchAt(false, {0, 0}, BlockColor::Red);
  ASSERT_NE(list, nullptr);
  BFBoardBlockList out, scratch;
  scanner.CollectLineBlocks(*list, {0, 0}, out, scratch, BlockColor::Red);
  EXPECT_EQ(out.size(), 5u);
  EXPECT_TRUE(scratch.empty());
  for (BoardCoord c : std::vector<BoardCoord>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}})
    EXPECT_NE(std::find(out.begin(), out.end(), board->GetBlock(c.X, c.Y)), out.end());
}

TEST_F(ScannerTest, ResultsGoBackToThePool) {
  MatchGroup::ClearPool();
  Load(kFive);
  Find(true);
  const int32_t count = scanner.ResultCount();
  ASSERT_GT(count, 2);
  scanner.RemoveResultAt(0);
  scanner.RemoveResultAt(99);
  EXPECT_EQ(scanner.ResultCount(), count - 1);
  EXPECT_EQ(MatchGroup::PoolCount(), 1);
  scanner.ClearResults();
  EXPECT_EQ(MatchGroup::PoolCount(), count);
  // A second search reuses the pooled groups.
  Find(true);
  EXPECT_EQ(MatchGroup::PoolCount(), 0);
}

}  // namespace

// A scanner keeps what it made of the board between scans: every change a scan reads must show
// in the next one, as a scanner that never saw the board before finds it. A scan resets the
// blocks' turn flags, so each edit is made again (to the same effect) before every scan.
TEST_F(ScannerTest, ASecondScanSeesEveryChangeSinceTheFirst) {
  using Edit = void (*)(BFBoardModel&);
  const std::pair<const char*, Edit> edits[] = {
      {"colour", [](BFBoardModel& b) { b.GetBlock(2, 1)->Color = BlockColor::Yellow; }},
      {"kind", [](BFBoardModel& b) { b.GetBlock(0, 0)->Kind = BlockKind::Fish; }},
      {"covering prop", [](BFBoardModel& b) { b.GetBlock(3, 0)->Prop = BlockPropKind::Jelly; }},
      {"web", [](BFBoardModel& b) { b.GetBlock(2, 1)->Prop = BlockPropKind::SpiderWeb; }},
      {"cement", [](BFBoardModel& b) { b.GetBlock(2, 1)->PropExt = BlockPropExtKind::Cement; }},
      {"overlay hit", [](BFBoardModel& b) { b.GetBlock(3, 0)->IsOverlayHit = true; }},
      {"wall", [](BFBoardModel& b) { b.GetCell(2, 0)->Walls = CellWallKind::TopBottom; }},
      {"walk", [](BFBoardModel& b) { b.GetCell(2, 1)->MovingWalk = CellFillKind::NotFill; }},
      {"swap",
       [](BFBoardModel& b) {
         if (b.GetBlock(2, 1)->Color == BlockColor::Red) b.SwapBlocks(1, 1, 2, 1);
       }},
      {"window", [](BFBoardModel& b) { b.SetWindow(1, b.MaxX(), b.MinY(), b.MaxY()); }},
  };
  auto scan = [](BFMatchScanner& s, BFBoardModel& b, Edit edit, bool& has) {
    edit(b);
    const std::vector<Move> moves = Moves(s.FindPossibleMoves(b.MinX(), b.MaxX(), b.MinY(), b.PlayableMaxY(), false));
    s.ClearResults();
    edit(b);
    has = s.HasPossibleMove(b.MinX(), b.MaxX(), b.MinY(), b.PlayableMaxY());
    return moves;
  };
  for (const auto& [name, edit] : edits) {
    Load(kFour);
    ASSERT_FALSE(Find(false).empty()) << name;
    EXPECT_TRUE(scanner.HasPossibleMove(board->MinX(), board->MaxX(), board->MinY(), board->PlayableMaxY())) << name;
    scanner.ClearResults();
    bool has = false, freshHas = false;
    const std::vector<Move> after = scan(scanner, *board, edit, has);
    BFMatchScanner fresh;
    ASSERT_TRUE(fresh.Init(board.get()));
    EXPECT_EQ(after, scan(fresh, *board, edit, freshHas)) << name;
    EXPECT_EQ(has, freshHas) << name;
    fresh.Release();
  }
}

// A colour gimmick serves the colour it holds, not its block's: a kept scan sees that colour
// change (and nothing else about the block) as a scanner new to the board does.
TEST_F(ScannerTest, ASecondScanSeesAColourGimmicksNewColour) {
  Load(
      "R R G $Balloon=R\n"
      "Y B R Y\n");
  const std::vector<Move> before = Moves(Find(true));
  scanner.ClearResults();
  board->GetBlock(3, 0)->Value01Init = static_cast<int32_t>(BlockColor::Yellow);
  const std::vector<Move> after = Moves(Find(true));
  scanner.ClearResults();
  BFMatchScanner fresh;
  ASSERT_TRUE(fresh.Init(board.get()));
  EXPECT_EQ(after,
            Moves(fresh.FindPossibleMoves(board->MinX(), board->MaxX(), board->MinY(), board->PlayableMaxY(), true)));
  fresh.ClearResults();
  fresh.Release();
  // The red balloon lengthened the line the move makes.
  EXPECT_NE(after, before);
}

// Boards narrow enough for a row of bits and boards too wide for one find the same matches in
// place: a line at the right edge and a square below it, anchored at their first cells.
TEST_F(ScannerTest, MatchesInPlaceOnNarrowAndWideBoards) {
  for (int32_t width : {9, 60}) {
    std::string text;
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        if (x > 0) text += ' ';
        const bool line = y == 0 && x >= width - 3;
        const bool square = y >= 1 && x >= width - 2;
        text += line ? "R" : square ? "G" : ((x + y) % 2 == 0 ? "Y" : "P");
      }
      text += '\n';
    }
    Load(text);
    std::vector<BoardCoord> cells;
    scanner.CollectMatchedCells(0, width, 0, 3, cells);
    EXPECT_EQ(cells, (std::vector<BoardCoord>{{width - 2, 1}, {width - 3, 0}})) << width;
  }
}
