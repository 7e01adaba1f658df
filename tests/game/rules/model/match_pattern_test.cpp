// In-place and swap tests of the match patterns, the detector tables and descriptors, and the
// match records.
#include "game/rules/model/match_detectors.h"

#include "game/rules/model/board_block.h"
#include "tests/game/rules/model/board_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Collects the groups a finder appends and gives them back to the pool when the scope ends. The
// destructor also runs when a failed ASSERT returns early, so a test needs no release calls of its
// own.
struct GroupList {
  std::vector<MatchGroup*> groups;
  ~GroupList() {
    for (MatchGroup* g : groups) MatchGroup::Release(g);
  }
};

// Index of the matching placement in the table, -1 for none.
int MatchIndex(const BFMatchPattern& p, const BFBoardModel& board, BoardCoord c) {
  // The coordinate must name a cell that holds a block, because b is dereferenced straight away.
  const BFBoardBlock* b = board.GetBlock(c.X, c.Y);
  const MatchOffsetList* list = p.MatchAt(b->HasSpiderWeb(), c, b->GetMatchColor());
  if (list == nullptr) return -1;
  // MatchAt answers with a pointer into the vector that GetOffsets refers to, so the pointer
  // difference is the index. A pointer to the third list gives 2.
  return static_cast<int>(list - p.GetOffsets().data());
}

// The result is compared with 0, so a match through another placement would count as false. In
// these one-row boards the other placements need a cell left of, above or below (0,0), so a row
// that fails answers -1.
TEST(MatchPatternInPlace, JokerAndColourRules) {
  struct Row {
    const char* board;
    bool matches;  // Line3 at (0, 0), first placement (1,0) (2,0)
  };
  // Cells are separated by spaces, and a suffix such as +w or +j lays a web or jelly on the block.
  // A run matches as long as one of its blocks is free of a web: "R+w R+w R" passes, three webbed
  // reds do not. In "J R G" the anchor has no colour yet, the red block fixes red, and the green
  // one then fails.
  const Row rows[] = {
      {"J J J", false},                                                 // Jokers only fix no colour
      {"J J R", true},                                                  // the red block fixes the colour
      {"J R J", true},     {"J R G", false},                            // after the red block the placement is red
      {"R J R", true},                                                  // a Joker among red blocks passes
      {"R G R", false},    {"R+w R+w R+w", false},                      // all under webs
      {"R+w R+w R", true}, {"R R+w R+w", true},    {"R R R+j", false},  // jelly covers the block: it cannot match
  };
  // One pattern serves all rows. The board dies at the end of each pass, so Init has to point the
  // pattern at the new board before the next query.
  BFMatchPatternLine3 line3;
  for (const Row& row : rows) {
    auto board = MakeBoard(row.board);
    line3.Init(board.get());
    EXPECT_EQ(MatchIndex(line3, *board, {0, 0}) == 0, row.matches) << row.board;
  }
}

// Anchored at (2,0), three placements of the table lie in the row: 0 to the right, 2 to the left
// and 4 with one block on either side. Flagging (3,0) rules out 0 and 4, which both need that
// cell.
TEST(MatchPatternInPlace, OverlayHitBlockStopsEveryPlacement) {
  auto board = MakeBoard("R R R R R");
  BFMatchPatternLine3 line3;
  line3.Init(board.get());
  // Shows that placement 0 wins while no block is flagged, so the later answers can be put down to
  // the flags.
  ASSERT_EQ(MatchIndex(line3, *board, {2, 0}), 0);
  board->GetBlock(3, 0)->IsOverlayHit = true;
  // (2,0): right run blocked, left run (1,0) (0,0) is a later placement.
  EXPECT_EQ(MatchIndex(line3, *board, {2, 0}), 2);
  // Placement 2 needs (1,0), so this flag takes away the last one that fits.
  board->GetBlock(1, 0)->IsOverlayHit = true;
  EXPECT_EQ(MatchIndex(line3, *board, {2, 0}), -1);
}

TEST(MatchPatternInPlace, AnchorOutsideWindowOrHeldAnswersNone) {
  auto board = MakeBoard("R R R");
  BFMatchPatternLine3 line3;
  line3.Init(board.get());
  // The upper bounds of the window are exclusive. With 2 as the limit the columns 0 and 1 remain,
  // so the anchor (0,0) is still inside and it is its partner (2,0) that drops out.
  board->SetWindow(board->MinX(), 2, board->MinY(), board->MaxY());
  EXPECT_EQ(MatchIndex(line3, *board, {0, 0}), -1);
  // Widening the window to all three columns first makes sure that the next -1 comes from the held
  // block.
  board->SetWindow(board->MinX(), 3, board->MinY(), board->MaxY());
  board->GetBlock(0, 0)->IsHeld = true;
  EXPECT_EQ(MatchIndex(line3, *board, {0, 0}), -1);
  // A held partner fails too: the in-place test asks CanMatch of every block.
  board->GetBlock(0, 0)->IsHeld = false;
  board->GetBlock(2, 0)->IsHeld = true;
  EXPECT_EQ(MatchIndex(line3, *board, {0, 0}), -1);
}

// The red block at (0,1) moves up onto (0,0) beside two red blocks.
constexpr const char* kSwapUp =
    "G R R\n"
    "R Y B\n";

// The target cell and its block come before the source cell and its block in the call. The result
// is already fixed when the destructor of out releases the groups, so callers get just the yes or
// no.
bool SwapUpMatches(const BFBoardModel& board) {
  BFMatchPatternLine3 line3;
  line3.Init(&board);
  GroupList out;
  return line3.FindSwapMatches({0, 0}, {0, 1}, board.GetBlock(0, 0), board.GetBlock(0, 1), out.groups);
}

TEST(MatchPatternSwap, FindsGroupWithSourceTargetAndDescriptor) {
  auto board = MakeBoard(kSwapUp);
  BFMatchPatternLine3 line3;
  line3.Init(board.get());
  GroupList out;
  ASSERT_TRUE(line3.FindSwapMatches({0, 0}, {0, 1}, board->GetBlock(0, 0), board->GetBlock(0, 1), out.groups));
  // One group is expected because only placement 0 fits. The downward placement would start on the
  // source cell (0,1), and the others reach above or left of the board.
  ASSERT_EQ(out.groups.size(), 1u);
  const MatchGroup* g = out.groups[0];
  EXPECT_EQ(g->Shape, MatchShape::Line3);
  EXPECT_EQ(g->Source, (BoardCoord{0, 1}));
  EXPECT_EQ(g->Target, (BoardCoord{0, 0}));
  // After a swap the match is anchored where the moved block lands, not where it came from.
  EXPECT_EQ(g->Origin, g->Target);
  // The group holds a pointer into the pattern's own table, not a copy, so the pattern must
  // outlive the group. Here line3 is declared before out and is therefore destroyed after it.
  EXPECT_EQ(g->Offsets, &line3.GetOffsets()[0]);
  EXPECT_FALSE(g->Descriptor.has_value());  // a red line of three makes nothing
  EXPECT_EQ(g->Score, 0);
}

TEST(MatchPatternSwap, WallsNotFillAndClosedCellsStopTheSwap) {
  struct Row {
    const char* name;
    std::function<void(BFBoardModel&)> change;
  };
  // Each row changes one thing about the source (0,1), the target (0,0) or a partner in row 0. In
  // the window row the exclusive limit 1 leaves y = 0 alone, which shuts out the source at y = 1.
  const Row rows[] = {
      {"wall between source and target", [](BFBoardModel& b) { b.SetCellWalls(0, 0, CellWallKind::TopBottom); }},
      {"target NotFill", [](BFBoardModel& b) { b.GetCell(0, 0)->MovingWalk = CellFillKind::NotFill; }},
      {"source NotFill", [](BFBoardModel& b) { b.GetCell(0, 1)->MovingWalk = CellFillKind::NotFill; }},
      {"source outside window", [](BFBoardModel& b) { b.SetWindow(b.MinX(), b.MaxX(), b.MinY(), 1); }},
      {"moving block held", [](BFBoardModel& b) { b.GetBlock(0, 1)->IsHeld = true; }},
      {"partner hit this turn", [](BFBoardModel& b) { b.GetBlock(2, 0)->IsOverlayHit = true; }},
      {"partner under cement", [](BFBoardModel& b) { b.GetBlock(1, 0)->PropExt = BlockPropExtKind::Cement; }},
  };
  // The unchanged board has to match, or the failures expected below would prove nothing.
  ASSERT_TRUE(SwapUpMatches(*MakeBoard(kSwapUp)));
  for (const Row& row : rows) {
    // A new board for each row keeps the changes from adding up.
    auto board = MakeBoard(kSwapUp);
    row.change(*board);
    EXPECT_FALSE(SwapUpMatches(*board)) << row.name;
  }
  // A wall elsewhere does not matter; a held partner still counts in a swap.
  auto board = MakeBoard(kSwapUp);
  // A cell's walls stand on its right and lower sides, so walls on (1,1) do not touch the edge
  // between (0,0) and (0,1).
  board->SetCellWalls(1, 1, CellWallKind::Both);
  // This differs from the in-place test, where a held partner is refused. In a swap the hold
  // matters for the moving block, as the "moving block held" row shows.
  board->GetBlock(1, 0)->IsHeld = true;
  EXPECT_TRUE(SwapUpMatches(*board));
}

TEST(MatchPatternSwap, SourceCellNeverCounts) {
  // R at (1,0) moves right onto (2,0): the placement back over (1,0) (0,0) would need the cell
  // the moving block leaves.
  auto board = MakeBoard("R R G");
  BFMatchPatternLine3 line3;
  line3.Init(board.get());
  GroupList out;
  // The swap is judged on a board that is not changed, so (1,0) still shows the red block that is
  // about to move. Counting it would use that block twice and report a line, while the real result
  // of the swap is "R G R".
  EXPECT_FALSE(line3.FindSwapMatches({2, 0}, {1, 0}, board->GetBlock(2, 0), board->GetBlock(1, 0), out.groups));
  EXPECT_TRUE(out.groups.empty());
}

TEST(MatchPatternSwap, EveryFittingPlacementGivesAGroup) {
  // R moves up into the middle of R . R with R R to the right: placements (1,0)(2,0),
  // (-1,0)(-2,0) and (1,0)(-1,0) all fit.
  auto board = MakeBoard(
      "R R G R R\n"
      "Y Y R Y Y\n");
  BFMatchPatternLine3 line3;
  line3.Init(board.get());
  GroupList out;
  ASSERT_TRUE(line3.FindSwapMatches({2, 0}, {2, 1}, board->GetBlock(2, 0), board->GetBlock(2, 1), out.groups));
  // Turns each group's offsets pointer into its table index, so that the check covers which
  // placements were found and also their order.
  std::vector<int> lists;
  for (MatchGroup* g : out.groups) lists.push_back(static_cast<int>(g->Offsets - line3.GetOffsets().data()));
  // The groups come in table order. Placements 1 and 5 need a cell above row 0, and placement 3
  // starts on the source cell (2,1), so the three vertical ones drop out.
  EXPECT_EQ(lists, (std::vector<int>{0, 2, 4}));
}

TEST(MatchPatternSwap, JokerMovingAndWebbedPlacements) {
  // A Joker moving next to two Jokers makes nothing; next to two reds it matches.
  auto jokers = MakeBoard("G J J\nJ Y B\n");
  // Three Jokers leave the colour open to the end, and a match needs a real colour.
  EXPECT_FALSE(SwapUpMatches(*jokers));
  auto reds = MakeBoard("G R R\nJ Y B\n");
  EXPECT_TRUE(SwapUpMatches(*reds));
  // Webbed moving block into webbed partners: all webbed, no match.
  auto webbed = MakeBoard("G R+w R+w\nR+w Y B\n");
  EXPECT_FALSE(SwapUpMatches(*webbed));
  // The web is gone from the moving block alone. One free block among the three is enough, even
  // though both partners are webbed.
  auto mixed = MakeBoard("G R+w R+w\nR Y B\n");
  EXPECT_TRUE(SwapUpMatches(*mixed));
}

// --- detector tables ---

using Table = std::vector<MatchOffsetList>;

// Hand-written tables to compare with those of the patterns. Offsets count from the anchor, with x
// to the right and y downwards, and leave out the anchor itself. The order of the lists is part of
// the check: the first fitting list wins, and other tests name lists by index. The order of cells
// inside a list is compared too.
Table Expected(MatchShape shape) {
  switch (shape) {
    case MatchShape::Line2:
      return {{{1, 0}}, {{-1, 0}}, {{0, -1}}, {{0, 1}}};
    // Two directions times three positions of the anchor in the line give six lists. The last two
    // put the anchor in the middle.
    case MatchShape::Line3:
      return {{{1, 0}, {2, 0}}, {{0, -1}, {0, -2}}, {{-1, 0}, {-2, 0}},
              {{0, 1}, {0, 2}}, {{1, 0}, {-1, 0}},  {{0, 1}, {0, -1}}};
    // Four anchor positions in two directions give eight lists. The second one, for example, has
    // one block left of the anchor and two to its right.
    case MatchShape::Line4:
      return {{{1, 0}, {2, 0}, {3, 0}},    {{-1, 0}, {1, 0}, {2, 0}}, {{0, -1}, {0, -2}, {0, -3}},
              {{-1, 0}, {-2, 0}, {-3, 0}}, {{0, 1}, {0, 2}, {0, 3}},  {{0, 1}, {0, -1}, {0, -2}},
              {{1, 0}, {-1, 0}, {-2, 0}},  {{0, -1}, {0, 1}, {0, 2}}};
    case MatchShape::Line5:
      return {{{1, 0}, {2, 0}, {3, 0}, {4, 0}},     {{-1, 0}, {1, 0}, {2, 0}, {3, 0}},
              {{0, -1}, {0, -2}, {0, -3}, {0, -4}}, {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}},
              {{0, 1}, {0, 2}, {0, 3}, {0, 4}},     {{0, 1}, {0, -1}, {0, -2}, {0, -3}},
              {{1, 0}, {-1, 0}, {-2, 0}, {-3, 0}},  {{0, -1}, {0, 1}, {0, 2}, {0, 3}},
              {{-1, 0}, {-2, 0}, {1, 0}, {2, 0}},   {{0, -1}, {0, -2}, {0, 1}, {0, 2}}};
    // One list for each corner the anchor can be: top left, bottom right, bottom left and top
    // right, in that order.
    case MatchShape::Line2x2:
      return {{{1, 0}, {0, 1}, {1, 1}},
              {{-1, 0}, {-1, -1}, {0, -1}},
              {{1, 0}, {1, -1}, {0, -1}},
              {{-1, 0}, {-1, 1}, {0, 1}}};
    // The first four lists anchor the tip of an arm, so the centre lies one step away, at (1,0) in
    // the first. The last list anchors the centre.
    case MatchShape::Cross5:
      return {{{1, 0}, {2, 0}, {1, -1}, {1, 1}},
              {{0, -1}, {0, -2}, {-1, -1}, {1, -1}},
              {{-1, 0}, {-2, 0}, {-1, 1}, {-1, -1}},
              {{0, 1}, {0, 2}, {1, 1}, {-1, 1}},
              {{1, 0}, {-1, 0}, {0, -1}, {0, 1}}};
    // A bar of three with a stem of two from its middle: four rotations times five anchor cells
    // give twenty lists. In the first, the anchor is the left end of the bar and the stem hangs
    // down from (1,0).
    case MatchShape::Tree5:
      return {{{1, 0}, {2, 0}, {1, 1}, {1, 2}},       {{1, 0}, {-1, 0}, {0, 1}, {0, 2}},
              {{-1, 0}, {-2, 0}, {-1, 1}, {-1, 2}},   {{-1, -1}, {1, -1}, {0, -1}, {0, 1}},
              {{-1, -2}, {1, -2}, {0, -1}, {0, -2}},  {{0, -1}, {0, -2}, {1, -1}, {2, -1}},
              {{-1, 0}, {-2, 0}, {-1, -1}, {-1, -2}}, {{0, 1}, {0, 2}, {-1, 1}, {-2, 1}},
              {{0, -1}, {0, 1}, {1, 0}, {2, 0}},      {{-1, 0}, {1, 0}, {0, -1}, {0, -2}},
              {{0, 1}, {0, -1}, {-1, 0}, {-2, 0}},    {{0, 1}, {0, 2}, {1, 1}, {2, 1}},
              {{1, 0}, {2, 0}, {1, -1}, {1, -2}},     {{0, -1}, {0, -2}, {-1, -1}, {-2, -1}},
              {{-1, 1}, {-1, -1}, {-1, 0}, {1, 0}},   {{1, 1}, {-1, 1}, {0, 1}, {0, -1}},
              {{1, -1}, {1, 1}, {1, 0}, {-1, 0}},     {{-2, 1}, {-2, -1}, {-1, 0}, {-2, 0}},
              {{1, 2}, {-1, 2}, {0, 1}, {0, 2}},      {{2, -1}, {2, 1}, {1, 0}, {2, 0}}};
    // Two arms of three cells that share a corner, again four rotations times five anchors. The
    // third list anchors the corner itself, with one arm down and one to the right.
    case MatchShape::RightAngle5:
      return {{{0, -1}, {0, -2}, {1, -2}, {2, -2}},  {{0, 1}, {0, -1}, {1, -1}, {2, -1}},
              {{0, 1}, {0, 2}, {1, 0}, {2, 0}},      {{-1, 0}, {1, 0}, {-1, 1}, {-1, 2}},
              {{-1, 0}, {-2, 0}, {-2, 1}, {-2, 2}},  {{-1, 0}, {-2, 0}, {-2, -1}, {-2, -2}},
              {{0, 1}, {0, 2}, {-1, 2}, {-2, 2}},    {{1, 0}, {2, 0}, {2, 1}, {2, 2}},
              {{1, 0}, {-1, 0}, {-1, -1}, {-1, -2}}, {{0, -1}, {0, 1}, {-1, 1}, {-2, 1}},
              {{-1, 0}, {1, 0}, {1, 1}, {1, 2}},     {{1, 0}, {2, 0}, {0, -1}, {0, -2}},
              {{0, -1}, {0, -2}, {-1, 0}, {-2, 0}},  {{-1, 0}, {-2, 0}, {0, 1}, {0, 2}},
              {{0, 1}, {0, -1}, {1, 1}, {2, 1}},     {{1, 0}, {-1, 0}, {1, -1}, {1, -2}},
              {{0, -1}, {0, 1}, {-1, -1}, {-2, -1}}, {{0, 1}, {0, 2}, {1, 2}, {2, 2}},
              {{1, 0}, {2, 0}, {2, -1}, {2, -2}},    {{0, -1}, {0, -2}, {-1, -2}, {-2, -2}}};
    default:
      return {};
  }
}

TEST(MatchDetectors, FactoryBuildsEveryShapeWithItsTable) {
  BFMatchPatternFactory factory;
  ASSERT_TRUE(factory.Init());
  // The values 0 to 7 are the shapes that have a pattern. A new shape needs a table in Expected
  // and a wider range here.
  for (int s = 0; s <= 7; ++s) {
    const auto shape = static_cast<MatchShape>(s);
    auto pattern = factory.Create(shape);
    ASSERT_NE(pattern, nullptr) << s;
    EXPECT_EQ(pattern->GetShape(), shape);
    EXPECT_EQ(pattern->GetOffsets(), Expected(shape)) << "shape " << s;
    // These shapes decide which blocks deserve a closer look. The longer lines, the cross, the
    // tree and the right angle all contain a line of three through any of their anchors, so Line3
    // stands in for them, while a square and a pair do not and need their own pass.
    const bool candidate = shape == MatchShape::Line2 || shape == MatchShape::Line2x2 || shape == MatchShape::Line3;
    EXPECT_EQ(pattern->UsedInCandidatePass(), candidate) << s;
  }
  // Values without a pattern give a null pointer, which a caller has to expect.
  EXPECT_EQ(factory.Create(MatchShape::Active), nullptr);
  EXPECT_EQ(factory.Create(MatchShape::MaxCount), nullptr);
}

TEST(MatchDetectors, DescriptorPerShapeAndColour) {
  struct Row {
    MatchShape shape;
    BlockColor color;
    bool made;
    BlockColor madeColor;
    BlockKind kind;
    int32_t gimmickHp;
  };
  using S = MatchShape;
  using C = BlockColor;
  using K = BlockKind;
  // A black match turns into a Gimmick block with one hit point, while the other colours keep
  // their colour and have none. Line4 appears with black alone, because its result for other
  // colours depends on the board and has its own test. In rows with made set to false the last
  // three values are not read.
  const Row rows[] = {
      {S::Line5, C::Red, true, C::Red, K::CandyRainbow, 0},
      {S::Line5, C::Black, true, C::Gimmick, K::G_DiamondBomb, 1},
      {S::Cross5, C::Green, true, C::Green, K::CandyBomb, 0},
      {S::Cross5, C::Black, true, C::Gimmick, K::G_BigBomb, 1},
      {S::Tree5, C::Yellow, true, C::Yellow, K::CandyBomb, 0},
      {S::Tree5, C::Black, true, C::Gimmick, K::G_BigBomb, 1},
      {S::RightAngle5, C::Sky, true, C::Sky, K::CandyBomb, 0},
      {S::RightAngle5, C::Black, true, C::Gimmick, K::G_BigBomb, 1},
      {S::Line4, C::Black, true, C::Gimmick, K::G_StripeBomb, 1},
      {S::Line2x2, C::Purple, true, C::Purple, K::Fish, 0},
      {S::Line2x2, C::Black, true, C::Gimmick, K::G_StripeBomb, 1},
      {S::Line3, C::Red, false, C::None, K::None, 0},
      {S::Line3, C::Black, true, C::Gimmick, K::G_WingBomb, 1},
      {S::Line2, C::Red, false, C::None, K::None, 0},
      {S::Line2, C::Black, false, C::None, K::None, 0},
  };
  // Neither the factory nor the patterns are initialised here, as these results follow from shape
  // and colour without a board.
  BFMatchPatternFactory factory;
  for (const Row& row : rows) {
    auto p = factory.Create(row.shape);
    const auto d = p->GetResultDescriptor({0, 0}, row.color);
    const std::string name = std::to_string(static_cast<int>(row.shape)) + "/" + std::string(EnumName(row.color));
    ASSERT_EQ(d.has_value(), row.made) << name;
    // An empty descriptor must not be dereferenced by the checks below.
    if (!d) continue;
    EXPECT_EQ(d->Color, row.madeColor) << name;
    EXPECT_EQ(d->Kind, row.kind) << name;
    EXPECT_EQ(d->GimmickHP, row.gimmickHp) << name;
    EXPECT_EQ(d->Prop, BlockPropKind::None);
    EXPECT_EQ(d->PropExt, BlockPropExtKind::None);
    // Adds up five fields that should all be zero, to check them in one line.
    EXPECT_EQ(d->Value01 + d->Value02 + d->Value03 + d->PropHP + d->PropExtHP, 0) << name;
    EXPECT_EQ(d->Uid, 0u);
  }
}

TEST(MatchDetectors, Line4StripeRunsAcrossTheLine) {
  BFMatchPatternLine4 line4;
  struct Row {
    const char* board;
    BoardCoord anchor;
    BlockKind kind;
  };
  // The stripe is chosen by counting the given colour along the anchor's row in both directions.
  // Four in the row mean a horizontal line and give StripeY, fewer give StripeX. In "R R J R R"
  // the walk from (0,0) ends at the Joker after two reds, so the result is StripeX although the
  // match itself lies in the row.
  const Row rows[] = {
      {"R R R R G", {0, 0}, BlockKind::StripeY},
      {"R\nR\nR\nR\nG", {0, 0}, BlockKind::StripeX},
      // The row count uses exact colours: a Joker next to the anchor stops the walk.
      {"R R J R R", {0, 0}, BlockKind::StripeX},
      // Both sides of the anchor count.
      {"G R R R R G", {2, 0}, BlockKind::StripeY},
  };
  for (const Row& row : rows) {
    auto board = MakeBoard(row.board);
    line4.Init(board.get());
    // Makes sure that the anchor really has a match before its descriptor is checked.
    ASSERT_NE(MatchIndex(line4, *board, row.anchor), -1) << row.board;
    const auto d = line4.GetResultDescriptor(row.anchor, BlockColor::Red);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Kind, row.kind) << row.board;
    EXPECT_EQ(d->Color, BlockColor::Red);
  }
  // The right walk stops at the window's edge.
  auto board = MakeBoard("R R R R");
  line4.Init(board.get());
  // The window is narrowed after Init and still takes effect, so the pattern reads it from the
  // board at each query. Three of the four reds remain in sight, one too few for StripeY.
  board->SetWindow(board->MinX(), 3, board->MinY(), board->MaxY());
  EXPECT_EQ(line4.GetResultDescriptor({0, 0}, BlockColor::Red)->Kind, BlockKind::StripeX);
}

TEST(MatchDetectors, InPlaceAnswersTheFirstFittingPlacement) {
  auto column = MakeBoard("R\nR\nR\nG");
  BFMatchPatternLine3 line3;
  line3.Init(column.get());
  // Placement 1 would reach above the board and placement 3 ends on the green block at (0,3),
  // which leaves placement 5.
  EXPECT_EQ(MatchIndex(line3, *column, {0, 1}), 5);  // middle: (0,1) (0,-1)
  EXPECT_EQ(MatchIndex(line3, *column, {0, 0}), 3);  // top: (0,1) (0,2)

  auto five = MakeBoard("R R R R R G");
  BFMatchPatternLine5 line5;
  line5.Init(five.get());
  // Whichever of the five blocks is the anchor, one of the horizontal lists covers the other four.
  // For x = 2 it is the list with two blocks on either side.
  for (int x = 0; x < 5; ++x) EXPECT_NE(MatchIndex(line5, *five, {x, 0}), -1) << x;
  EXPECT_EQ(MatchIndex(line5, *five, {5, 0}), -1);
  EXPECT_EQ(line5.GetResultDescriptor({2, 0}, BlockColor::Red)->Kind, BlockKind::CandyRainbow);

  // A black L of five makes a big bomb: its corner anchors RightAngle5.
  auto ell = MakeBoard("K K K\nK G Y\nK Y G");
  // Placement 2 fits here, with arms down to (0,2) and right to (2,0). The two lists before it
  // need cells above the board.
  BFMatchPatternRightAngle5 angle;
  angle.Init(ell.get());
  EXPECT_NE(MatchIndex(angle, *ell, {0, 0}), -1);
  EXPECT_EQ(angle.GetResultDescriptor({0, 0}, BlockColor::Black)->Kind, BlockKind::G_BigBomb);
}

TEST(MatchDetectors, Line2AllowsSwapPairs) {
  struct Row {
    const char* board;  // the two cells (0,0) and (1,0)
    bool allowed;
  };
  // The second letter of a code is the block's kind. A pair is allowed when one side is a rainbow
  // or both are special, provided that neither is a Joker or has anything lying on it.
  const Row rows[] = {
      {"Rr R", true},                             // rainbow and a plain red block
      {"Gx Bf", true},                            // striped and fish
      {"Rr Gr", true},                            // two rainbows
      {"Gx B", false},                            // striped and plain
      {"R G", false},           {"Rr J", false},  // the partner is a Joker
      {"Rr+j G", false},                          // rainbow under jelly
      {"Rx Gy+w", false},                         // a web is a prop too
      {"Rr $Chocolate", false},
  };
  BFMatchPatternLine2 line2;
  for (const Row& row : rows) {
    auto board = MakeBoard(row.board);
    line2.Init(board.get());
    EXPECT_EQ(line2.AllowsSwap({0, 0}, {1, 0}), row.allowed) << row.board;
    // The rule must not depend on which of the two cells is named first.
    EXPECT_EQ(line2.AllowsSwap({1, 0}, {0, 0}), row.allowed) << row.board;
  }
}

TEST(MatchDetectors, Line2CombinationsAndTheWindow) {
  // A rainbow with neighbours right, left (across a wall), up and down.
  auto board = MakeBoard(
      "Y  G  B  O\n"
      "Y| Rr Gf R\n"
      "O  Bx Y  O\n");
  BFMatchPatternLine2 line2;
  line2.Init(board.get());
  GroupList out;
  // The four numbers are the scan window, with exclusive upper limits, so columns and rows 0 to 2
  // are searched. Colour and kind of the anchor are passed in by the caller.
  ASSERT_TRUE(line2.FindCombinations({1, 1}, 0, 3, 0, 3, BlockColor::Red, BlockKind::CandyRainbow, out.groups));
  std::vector<BoardCoord> targets;
  for (MatchGroup* g : out.groups) {
    EXPECT_EQ(g->Shape, MatchShape::Line2);
    EXPECT_EQ(g->Source, (BoardCoord{1, 1}));
    EXPECT_FALSE(g->Descriptor.has_value());
    targets.push_back(g->Target);
  }
  // right, up, down; the left neighbour is behind a wall
  EXPECT_EQ(targets, (std::vector<BoardCoord>{{2, 1}, {1, 0}, {1, 2}}));

  // A rainbow at the window's right edge: the partner outside the window is skipped unless
  // extended swaps are on.
  auto edge = MakeBoard("G Rr Bx");
  line2.Init(edge.get());
  // Runs the search from the rainbow at (1,0) with a given column range and returns the targets in
  // the order found. The groups go back to the pool on return, so the coordinates are copied out
  // first.
  auto targetsOf = [&](int32_t minX, int32_t maxX) {
    GroupList found;
    line2.FindCombinations({1, 0}, minX, maxX, 0, 1, BlockColor::Red, BlockKind::CandyRainbow, found.groups);
    std::vector<BoardCoord> t;
    for (MatchGroup* g : found.groups) t.push_back(g->Target);
    return t;
  };
  EXPECT_EQ(targetsOf(0, 2), (std::vector<BoardCoord>{{0, 0}}));
  // The range 1 to 2 holds just the rainbow's own column, so both neighbours lie outside.
  EXPECT_TRUE(targetsOf(1, 2).empty());
  line2.SetUseExtendSwap(true);
  EXPECT_EQ(targetsOf(1, 2), (std::vector<BoardCoord>{{2, 0}, {0, 0}}));
  // Extended swaps still stop at the board's own window.
  edge->SetWindow(edge->MinX(), 2, edge->MinY(), edge->MaxY());
  // The board's limit of 2 removes (2,0). The partner (0,0) stays, though it lies outside the
  // range passed in, because extended swaps ignore that range.
  EXPECT_EQ(targetsOf(1, 2), (std::vector<BoardCoord>{{0, 0}}));
}

TEST(MatchDetectors, OnlyLine2Combines) {
  // A rainbow beside a striped block is a pair that Line2 accepts, so a refusal by another shape
  // is due to the shape and not to the blocks.
  auto board = MakeBoard("Rr Gx");
  BFMatchPatternFactory factory;
  for (int s = 0; s <= 7; ++s) {
    auto p = factory.Create(static_cast<MatchShape>(s));
    p->Init(board.get());
    GroupList out;
    const bool line2 = s == 0;
    EXPECT_EQ(p->AllowsSwap({0, 0}, {1, 0}), line2) << s;
    EXPECT_EQ(p->FindCombinations({0, 0}, 0, 2, 0, 1, BlockColor::Red, BlockKind::CandyRainbow, out.groups), line2);
  }
  auto line = MakeBoard("G R R\nR Y B\n");
  BFMatchPatternLine2 line2;
  line2.Init(line.get());
  GroupList out;
  // Line2 covers swaps of special blocks and not runs of a colour. Two reds side by side give no
  // match in place, and the swap below, which makes a line of three, gives it no group either.
  EXPECT_EQ(line2.MatchAt(false, {1, 0}, BlockColor::Red), nullptr);
  EXPECT_FALSE(line2.FindSwapMatches({0, 0}, {0, 1}, line->GetBlock(0, 0), line->GetBlock(0, 1), out.groups));
}

// --- records ---

TEST(MatchRecords, GroupPoolAndSameAs) {
  // The pool is shared by all tests in the process and may hold groups released earlier. The count
  // of 1 further down needs it empty at the start.
  MatchGroup::ClearPool();
  MatchGroup* a = MatchGroup::Take();
  MatchGroup* b = MatchGroup::Take();
  ASSERT_NE(a, b);
  BlockDescriptor d;
  d.Set(BlockColor::Red, BlockKind::Fish, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0, 0, 0);
  // Set stores the address of the list, and pooled groups keep their values, so the lists are
  // static to outlive both groups.
  static const MatchOffsetList listA{{1, 0}};
  static const MatchOffsetList listB{{0, 1}};
  a->Set(MatchShape::Line3, d, 5, {0, 0}, {1, 0}, &listA);
  // Both flags are raised so that the second Set, with the same arguments, shows that it clears
  // them.
  a->Flagged = a->IsGimmickBomb = true;
  a->Set(MatchShape::Line3, d, 5, {0, 0}, {1, 0}, &listA);
  EXPECT_FALSE(a->Flagged);
  EXPECT_FALSE(a->IsGimmickBomb);
  EXPECT_EQ(a->Origin, (BoardCoord{1, 0}));
  b->Set(MatchShape::Line3, std::nullopt, 5, {0, 0}, {1, 0}, &listB);
  EXPECT_TRUE(a->SameAs(b));  // descriptor and offsets are not compared
  // Raises the score from 5 to 6, the one compared value that now differs.
  b->AddScore(1);
  EXPECT_FALSE(a->SameAs(b));
  EXPECT_FALSE(a->SameAs(nullptr));

  EXPECT_FALSE(MatchGroup::Release(nullptr));
  EXPECT_TRUE(MatchGroup::Release(a));
  EXPECT_FALSE(MatchGroup::Release(a));  // a second release would hand the group out twice
  MatchGroup stackGroup;
  // Release refuses a group that did not come from Take, which keeps stack memory out of the pool.
  EXPECT_FALSE(MatchGroup::Release(&stackGroup));
  // Only a is back at this point, as b is still taken and the three refused calls added nothing.
  EXPECT_EQ(MatchGroup::PoolCount(), 1);
  EXPECT_EQ(MatchGroup::Take(), a);  // pooled groups keep their values until Set
  EXPECT_EQ(a->Score, 5);
  // Both groups are returned before the pool is cleared, so the clearing covers them and the next
  // test starts without leftovers.
  MatchGroup::Release(a);
  MatchGroup::Release(b);
  MatchGroup::ClearPool();
  EXPECT_EQ(MatchGroup::PoolCount(), 0);
}

TEST(MatchRecords, ShapeCellsAndResult) {
  MatchShapeCells cells;
  EXPECT_EQ(cells.Shape, MatchShape::MaxCount);
  // An index out of range answers (0,0), which is also a real cell, so a caller has to check Count
  // to tell the two apart.
  EXPECT_EQ(cells.GetCell(0), (BoardCoord{0, 0}));
  cells.Shape = MatchShape::Line3;
  cells.Add({3, 4});
  EXPECT_EQ(cells.GetCell(0), (BoardCoord{3, 4}));
  EXPECT_EQ(cells.GetCell(-1), (BoardCoord{0, 0}));
  EXPECT_EQ(cells.GetCell(1), (BoardCoord{0, 0}));
  // Clearing resets the shape along with the cells, so a reused record does not keep its old
  // Line3.
  cells.Clear();
  EXPECT_EQ(cells.Count(), 0);
  EXPECT_EQ(cells.Shape, MatchShape::MaxCount);
}

}  // namespace
