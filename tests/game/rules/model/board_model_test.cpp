/*
 * Builds small boards from text or filled with red blocks, calls the board model on them, and
 * checks returned values, block positions and the printed text. Each test makes its own boards, so
 * no state passes from one test to the next, but within a test the order of calls matters: later
 * checks rely on windows, links, walls or lists changed by earlier lines. Coordinates are (x, y)
 * with (0,0) at the top left and y growing downward, so a "lower" row has a larger y. Tests of
 * fall chains first write the links between cells by hand, because the walks follow those links
 * and not the geometry of the grid.
 */
#include "game/rules/model/board_model.h"
#include "board_fixture.h"
#include "game/core/random.h"
#include "game/rules/model/board_model_inline.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A row range whose end is exclusive: {0, 10} means rows 0 to 9. The defaulted comparison lets
// EXPECT_EQ compare both ends at once.
struct Window {
  int32_t minY, maxY;
  bool operator==(const Window&) const = default;
};
Window WindowOf(const BFBoardModel& b) { return {b.MinY(), b.MaxY()}; }

// Three rounds of ten rows cover the 30 rows. Once the window stands at {20, 30}, further rounds
// and shifts must leave it there and not run off the grid.
TEST(BoardWindow, TallBoardIsPlayedInRoundsOfTenRows) {
  auto board = MakeFilledBoard(9, 30, 10);
  board->ClampWindowToRound();  // how building a board ends
  EXPECT_TRUE(board->IsMultiRound());
  EXPECT_EQ(WindowOf(*board), (Window{0, 10}));
  EXPECT_EQ(board->MinX(), 0);
  EXPECT_EQ(board->MaxX(), 9);
  EXPECT_TRUE(board->IsOpenCell(8, 9));
  // Row 10 exists on the grid but belongs to the next round, so it is closed and counts as below
  // the window.
  EXPECT_FALSE(board->IsOpenCell(8, 10));
  EXPECT_TRUE(board->IsBelowWindow({0, 10}));
  EXPECT_EQ(board->WindowHeight(), 10);

  board->NextRound();
  EXPECT_EQ(WindowOf(*board), (Window{10, 20}));
  // Rows above the window close as well: row 9 was open in the first round and is shut once the
  // window starts at row 10.
  EXPECT_FALSE(board->IsOpenCell(0, 9));
  board->NextRoundWindow();
  EXPECT_EQ(WindowOf(*board), (Window{20, 30}));
  board->NextRound();
  EXPECT_EQ(WindowOf(*board), (Window{20, 30}));
  board->ShiftWindow(5);
  EXPECT_EQ(WindowOf(*board), (Window{20, 30}));
}

// The shift of 3 takes the window off the multiples of ten, so the last round cannot be a full
// step. This covers the clamping that evenly divided boards never reach.
TEST(BoardWindow, ShiftsNeverRunPastTheBottom) {
  auto board = MakeFilledBoard(9, 30, 10);
  board->ClampWindowToRound();
  board->ShiftWindow(3);
  EXPECT_EQ(WindowOf(*board), (Window{3, 13}));
  board->NextRound();
  EXPECT_EQ(WindowOf(*board), (Window{13, 23}));
  board->NextRound();  // only 7 rows left
  // A full step from {13, 23} would give {23, 33}. The window is pulled back to {20, 30}, keeping
  // its height of ten, so rows 20 to 22 are played in two rounds.
  EXPECT_EQ(WindowOf(*board), (Window{20, 30}));
  board->ShiftWindow(-4);  // the window never moves up
  EXPECT_EQ(WindowOf(*board), (Window{20, 30}));
}

// A board that fits into one round has nowhere to move its window, so both NextRound and
// ShiftWindow must be harmless no-ops.
TEST(BoardWindow, SingleRoundBoardKeepsItsWindow) {
  auto board = MakeFilledBoard(9, 9, 9);
  board->ClampWindowToRound();
  EXPECT_FALSE(board->IsMultiRound());
  board->NextRound();
  board->ShiftWindow(2);
  EXPECT_EQ(WindowOf(*board), (Window{0, 9}));
  // With more rows per round (12) than the grid has (9), the clamp must cut the window to the
  // grid; otherwise it would reach rows that do not exist.
  auto larger = MakeFilledBoard(9, 9, 12);
  larger->ClampWindowToRound();
  EXPECT_EQ(WindowOf(*larger), (Window{0, 9}));
  EXPECT_FALSE(larger->IsMultiRound());
}

TEST(BoardWindow, LineDecreasersLockBottomRowsOfTheGrid) {
  auto board = MakeBoard(R"(
    R R R R R R R R R
    R R R R R R R R R
    R R R R R R R R R
    R R R R R R R R R
    R R R R R R R R R
    R R R R R R R R R
    R R R R R R R R R
    R R R R R R R R R
    R R $LineDecreaser R R R R R R
    R R R R R R [Gimmick]$LineDecreaserMatch:0 $LineDecreaser R
  )");
  // The plain count includes the spent decreaser at (6,9) beside the live ones at (2,8) and (7,9),
  // whereas tracking below takes just the live two.
  EXPECT_EQ(board->CountLineDecreasers(), 3);
  EXPECT_TRUE(board->HasActiveLineDecreaser());
  board->CollectNewLineDecreasers();
  EXPECT_EQ(board->TrackedGimmickCount(), 2);  // the spent one is not tracked
  EXPECT_EQ(board->NewLineDecreasers().size(), 2u);
  // Tracked entries come in board order, row by row, so (2,8) has index 0. Index 2 is one past the
  // end and answers null.
  EXPECT_EQ(board->GetTrackedGimmick(0)->Position, BoardCoord(2, 8));
  EXPECT_EQ(board->GetTrackedGimmick(2), nullptr);
  // Collecting again finds nothing untracked: the list of new ones is emptied while the tracked
  // list keeps its two entries. A caller that needs the new ones must read them before the next
  // collect.
  board->CollectNewLineDecreasers();
  EXPECT_TRUE(board->NewLineDecreasers().empty());
  EXPECT_EQ(board->TrackedGimmickCount(), 2);

  // Two locked rows on a ten-row board leave 10 - 2 = 8 as the exclusive playable end. Row 8 stays
  // open because it is still in the window, but it is no longer playable; row 7 is both.
  board->SetLineDecreaserRows(board->TrackedGimmickCount());
  EXPECT_EQ(board->PlayableMaxY(), 8);
  EXPECT_TRUE(board->IsOpenCell(4, 8));
  EXPECT_FALSE(board->IsPlayableCell(4, 8));
  EXPECT_TRUE(board->IsPlayableCell(4, 7));

  board->RemoveTrackedLineDecreaser(board->GetTrackedGimmick(0));
  EXPECT_EQ(board->TrackedGimmickCount(), 1);
}

TEST(BoardWindow, CarpetRegionsCloseTheirCellsUntilCleared) {
  auto board = MakeFilledBoard(6, 6);
  auto region = std::make_unique<BFCarpetRegion>();
  // The arguments are left, top, width and height: the region covers (1,1) to (2,2), which is why
  // (3,2) stays open below.
  region->SetRect(1, 1, 2, 2);
  region->AddGoal(BlockColor::Red, 3);
  // Taken before the move, because the unique_ptr is null afterwards. The pointer stays usable
  // since the board keeps the same region object alive.
  BFCarpetRegion* r = region.get();
  EXPECT_FALSE(board->AddCarpetRegion(nullptr));
  EXPECT_TRUE(board->AddCarpetRegion(std::move(region)));
  // The window test ignores carpets, while the open and playable tests take them into account.
  // Callers that mean "can be used now" must not rely on the window test alone.
  EXPECT_TRUE(board->IsInWindow(2, 2));
  EXPECT_FALSE(board->IsOpenCell(2, 2));
  EXPECT_FALSE(board->IsPlayableCell(2, 2));
  EXPECT_TRUE(board->IsOpenCell(3, 2));
  r->Clear();
  EXPECT_TRUE(board->IsOpenCell(2, 2));
  EXPECT_EQ(board->CarpetRegionCount(), 1);  // indices stay put
}

// Together the regions want three Reds, one in the first and two in the second. Three collects
// succeed in that order and the fourth is refused.
TEST(BoardCarpets, ColourCountsTowardTheFirstRegionStillWantingIt) {
  auto board = MakeFilledBoard(8, 8);
  auto first = std::make_unique<BFCarpetRegion>();
  first->SetRect(0, 0, 2, 2);
  first->AddGoal(BlockColor::Red, 1);
  auto second = std::make_unique<BFCarpetRegion>();
  second->SetRect(4, 4, 2, 2);
  second->AddGoal(BlockColor::Green, 1);
  second->AddGoal(BlockColor::Red, 2);
  board->AddCarpetRegion(std::move(first));
  board->AddCarpetRegion(std::move(second));

  EXPECT_TRUE(board->CollectCarpetColor(BlockColor::Red));  // first region
  EXPECT_TRUE(board->GetCarpetRegion(0)->AllGoalsMet());
  EXPECT_TRUE(board->CollectCarpetColor(BlockColor::Red));  // first is met: second region
  // Goals keep the order in which they were added, so index 1 of the second region is its Red
  // goal, now at 1 of 2.
  EXPECT_EQ(board->GetCarpetRegion(1)->GetGoal(1)->Collected, 1);
  // The index lookup does not care whether a goal is met: the first region's only Red goal is
  // already full, yet Red still answers 0. Collecting, in contrast, passes over met goals.
  EXPECT_EQ(board->FindCarpetRegionIndex(BlockColor::Red), 0);
  EXPECT_EQ(board->FindCarpetRegionIndex(BlockColor::Green), 1);
  EXPECT_EQ(board->FindCarpetRegionIndex(BlockColor::Sky), -1);
  EXPECT_TRUE(board->CollectCarpetColor(BlockColor::Red));
  EXPECT_FALSE(board->CollectCarpetColor(BlockColor::Red));  // every Red goal met
  EXPECT_FALSE(board->CollectCarpetColor(BlockColor::Sky));
  EXPECT_EQ(board->GetCarpetRegion(2), nullptr);
}

TEST(BoardWalls, WallBetweenTwoCells) {
  // Walls: (2,3) on its right, (2,2) below it, (5,5) on both sides toward the edge (a wall
  // is stored on the left or upper cell, so an edge wall still counts).
  auto board = MakeFilledBoard(6, 6);
  board->SetCellWalls(2, 3, CellWallKind::LeftRight);
  board->SetCellWalls(2, 2, CellWallKind::TopBottom);
  board->SetCellWalls(5, 5, CellWallKind::Both);
  struct Case {
    BoardCoord a, b;
    bool wall;
  };
  // Pairs are tried in both orders because the wall is stored on just one of the two cells. Cells
  // that do not touch, such as (2,3) and (4,3) or the diagonal (3,4), give false even with a wall
  // on the way. A cell paired with itself gives true for (2,3), which has a wall on its right, and
  // false for (2,2), whose wall is below.
  const Case cases[] = {
      {{2, 3}, {3, 3}, true},   {{3, 3}, {2, 3}, true},  {{2, 3}, {2, 2}, true}, {{2, 2}, {2, 3}, true},
      {{2, 3}, {4, 3}, false},  {{2, 3}, {3, 4}, false}, {{2, 3}, {2, 3}, true}, {{2, 2}, {2, 2}, false},
      {{1, 3}, {2, 3}, false},  {{2, 3}, {2, 4}, false}, {{5, 5}, {6, 5}, true}, {{5, 5}, {5, 6}, true},
      {{-1, 3}, {0, 3}, false}, {{5, 4}, {5, 5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(board->HasWallBetween(c.a, c.b), c.wall) << c.a.ToString() << " - " << c.b.ToString();
  EXPECT_TRUE(board->HasWalls(5, 5, CellWallKind::Both));
  // HasWalls asks whether the cell has at least the given walls: Both satisfies TopBottom, but
  // LeftRight alone does not satisfy Both. (6,5) is off the grid, so even a query for None is
  // false.
  EXPECT_TRUE(board->HasWalls(5, 5, CellWallKind::TopBottom));
  EXPECT_FALSE(board->HasWalls(2, 3, CellWallKind::Both));
  EXPECT_FALSE(board->HasWalls(6, 5, CellWallKind::None));
}

TEST(BoardLookups, OffGridAndUnknownLookupsAnswerNothing) {
  auto board = MakeFilledBoard(5, 4);
  // Each axis has to be checked before a list index is computed. On this 5-wide board (5,0) would
  // give index 5, the block at (0,1), and (-1,1) would give 4, the block at (4,0). The extreme
  // values would overflow in such a calculation.
  const BoardCoord offGrid[] = {{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {-1, 1}, {5, 3}, {INT32_MIN, 0}, {0, INT32_MAX}};
  for (BoardCoord c : offGrid) {
    SCOPED_TRACE(c.ToString());
    EXPECT_EQ(board->GetBlock(c.X, c.Y), nullptr);
    EXPECT_EQ(board->GetCell(c.X, c.Y), nullptr);
    EXPECT_EQ(board->FindCell(c.X, c.Y), nullptr);
    EXPECT_EQ(board->GetSupplyType(c.X, c.Y), CellSupplyType::None);
    EXPECT_FALSE(board->HasWalls(c.X, c.Y, CellWallKind::None));
    // The block passed in is a valid one, so the refusal can come only from the coordinate.
    EXPECT_FALSE(board->SetBlock(c.X, c.Y, board->GetBlock(0, 0)));
    EXPECT_FALSE(board->IsJamCell(c.X, c.Y));
    EXPECT_FALSE(board->HasKindUpstream(c.X, c.Y, BlockKind::Normal));
    EXPECT_FALSE(board->HasKindDownstream(c.X, c.Y, BlockKind::Normal));
    board->SetCellWalls(c.X, c.Y, CellWallKind::Both);  // ignored
    board->AddBalloonGenerator(c.X, c.Y, BalloonGenType::Red);
  }
  // The calls in the loop must not leave entries behind for positions that have no cell.
  EXPECT_EQ(board->BalloonGeneratorCount(), 0);
  EXPECT_EQ(board->GetBlockAt(-1), nullptr);
  EXPECT_EQ(board->GetBlockAt(20), nullptr);
  EXPECT_EQ(board->GetCellAt(20), nullptr);
  // Five by four cells give indices 0 to 19, so 19 is the last block and 20 is already out of
  // range.
  EXPECT_NE(board->GetBlockAt(19), nullptr);
  EXPECT_EQ(board->FindBlockByUid(0), nullptr);
  EXPECT_EQ(board->FindBlockByUid(21), nullptr);
  EXPECT_EQ(board->GetBlockPosByUid(21), BoardCoord(-1, -1));
  // Uids on a new board are the list index plus one, which makes 0 and 21 unknown here. Uid 7 is
  // index 6, and 6 = 1 * 5 + 1 gives (1,1).
  EXPECT_EQ(board->GetBlockPosByUid(7), BoardCoord(1, 1));
  EXPECT_FALSE(board->SetBlock(1, 1, nullptr));
  // GetCellInner is stricter than GetCell: it refuses (0,2) and (2,0), which lie on the grid in
  // the first column and first row. Use it only where null for such edge cells is wanted.
  EXPECT_EQ(board->GetCellInner(0, 2), nullptr);
  EXPECT_EQ(board->GetCellInner(2, 0), nullptr);
  EXPECT_NE(board->GetCell(0, 2), nullptr);
  EXPECT_EQ(board->GetCellInner(2, 2), board->GetCell(2, 2));
  EXPECT_EQ(board->GetRailroadPath(0), nullptr);
  EXPECT_EQ(board->GetBalloonGenerator(0), nullptr);
  EXPECT_EQ(board->GetHeartRingBox(-1), nullptr);
  EXPECT_FALSE(board->MarkBlock(nullptr));
}

TEST(BoardMoves, OffGridSwapsAreRefusedAndChangeNothing) {
  auto board = MakeBoard(R"(
    R G B
    Y P O
  )");
  const std::string before = BFBoardText::Print(*board);
  struct Case {
    BoardCoord a, b;
  };
  // (3,0) and (-1,1) have list indices inside the grid (those of (0,1) and (2,0)).
  const Case cases[] = {{{3, 0}, {0, 0}}, {{0, 0}, {-1, 1}}, {{-1, 0}, {0, 0}}, {{0, 0}, {0, 2}},
                        {{2, 1}, {3, 1}}, {{0, -1}, {0, 0}}, {{5, 5}, {6, 6}}};
  for (const Case& c : cases) {
    EXPECT_FALSE(board->SwapBlocks(c.a.X, c.a.Y, c.b.X, c.b.Y)) << c.a.ToString() << " / " << c.b.ToString();
    // The reversed call puts the off-grid coordinate in the other argument, so checking only one
    // of the two would be noticed.
    EXPECT_FALSE(board->SwapBlocks(c.b.X, c.b.Y, c.a.X, c.a.Y));
    EXPECT_FALSE(board->MoveIntoEmpty(c.a.X, c.a.Y, c.b.X, c.b.Y));
  }
  EXPECT_EQ(BFBoardText::Print(*board), before);
  // The printed text shows what stands in each slot, so the Position stored in each record is
  // compared separately. Index 4 on this 3-wide board must say (1,1).
  for (int32_t i = 0; i < board->BlockCount(); ++i) EXPECT_EQ(board->GetBlockAt(i)->Position, BoardCoord(i % 3, i / 3));
}

TEST(BoardMoves, SwapExchangesRecordsAndPositions) {
  auto board = MakeBoard("R G\n. Y\n");
  BFBoardBlock* red = board->GetBlock(0, 0);
  BFBoardBlock* yellow = board->GetBlock(1, 1);
  ASSERT_TRUE(board->SwapBlocks(0, 0, 1, 1));
  // The records themselves trade slots, so pointers held by a caller follow the block to its new
  // place, and the Uid goes with it.
  EXPECT_EQ(board->GetBlock(1, 1), red);
  EXPECT_EQ(red->Position, BoardCoord(1, 1));
  EXPECT_EQ(yellow->Position, BoardCoord(0, 0));
  EXPECT_EQ(red->Uid, 1u);

  // Only a block into an empty slot.
  EXPECT_FALSE(board->MoveIntoEmpty(1, 0, 1, 1));
  // The first refusal has an occupied target, since red now stands at (1,1). This one has an empty
  // source at (0,1).
  EXPECT_FALSE(board->MoveIntoEmpty(0, 1, 1, 0));
  ASSERT_TRUE(board->MoveIntoEmpty(1, 0, 0, 1));
  // After the swap the board reads "Y G" over ". R". Moving G from (1,0) to (0,1) leaves the hole
  // at (1,0).
  EXPECT_EQ(BFBoardText::Print(*board), "Y .\nG R\n");
}

// Marking clears colour and prop but keeps the record in its slot with its Uid, so pointers to it
// stay valid. A false result means the slot was already empty, which tells callers that nothing
// was removed.
TEST(BoardMoves, MarkBlockEmptiesTheRecordInPlace) {
  auto board = MakeBoard("Rx+j .\n");
  BFBoardBlock* b = board->GetBlock(0, 0);
  EXPECT_TRUE(board->MarkBlock(b));
  EXPECT_EQ(board->GetBlock(0, 0), b);
  EXPECT_EQ(b->Color, BlockColor::Empty);
  EXPECT_EQ(b->Prop, BlockPropKind::None);
  EXPECT_EQ(b->Uid, 1u);
  EXPECT_FALSE(board->MarkBlock(b));
  EXPECT_FALSE(board->MarkBlock(board->GetBlock(1, 0)));
}

// Fall chains on a 3-column board: every cell's source is the cell above (NextFulldownCoord),
// its target the cell below (PrevFulldownCoord).
void LinkColumns(BFBoardModel& board) {
  // The top row gets no source and the bottom row no target, so walks end at the edge of the grid.
  // With three rows, (1,1) gets source (1,0) and target (1,2).
  for (int32_t y = 0; y < board.Height(); ++y)
    for (int32_t x = 0; x < board.Width(); ++x) {
      BFBoardCell* c = board.GetCell(x, y);
      c->NextFulldownCoord = y > 0 ? BoardCoord(x, y - 1) : BoardCoord::None();
      c->PrevFulldownCoord = y + 1 < board.Height() ? BoardCoord(x, y + 1) : BoardCoord::None();
    }
}

TEST(BoardChains, UpstreamWalkStopsAtAWallOnEachStepDirection) {
  // The chain from (0,0) runs right along row 0, then down column 2 to the duck: walls to the
  // right of a cell and below it sit on the cell the walk leaves, not the one it enters.
  struct Case {
    int32_t X, Y;
    CellWallKind Wall;
    bool Found;
  };
  // A wall matters only if the step crosses it. The walk leaves (1,0) to the right, so LeftRight
  // there hides the duck but TopBottom does not; it leaves (2,1) downward, where the opposite
  // holds. The first case, without walls, proves that the chain reaches the duck.
  const Case cases[] = {
      {0, 0, CellWallKind::None, true},       {1, 0, CellWallKind::LeftRight, false},
      {2, 0, CellWallKind::TopBottom, false}, {2, 1, CellWallKind::TopBottom, false},
      {1, 0, CellWallKind::TopBottom, true},  {2, 1, CellWallKind::LeftRight, true},
  };
  for (const Case& c : cases) {
    auto board = MakeBoard(R"(
      R  R  R
      R  R  R
      R  R  $Duck1x1
    )");
    board->GetCell(0, 0)->NextFulldownCoord = {1, 0};
    board->GetCell(1, 0)->NextFulldownCoord = {2, 0};
    board->GetCell(2, 0)->NextFulldownCoord = {2, 1};
    board->GetCell(2, 1)->NextFulldownCoord = {2, 2};
    board->GetCell(2, 2)->NextFulldownCoord = BoardCoord::None();
    board->SetCellWalls(c.X, c.Y, c.Wall);
    EXPECT_EQ(board->HasKindUpstream(0, 0, BlockKind::G_Duck1x1), c.Found) << c.X << "," << c.Y;
  }
}

TEST(BoardChains, UpstreamFindsAKindThatWillFallIn) {
  auto board = MakeBoard(R"(
    $Duck1x1  $Duck1x1+w  $Duck1x1
    R         R           $Brick
    R_        R           R
    .         .           .
  )");
  LinkColumns(*board);
  EXPECT_FALSE(board->HasKindUpstream(0, 3, BlockKind::G_Duck1x1));  // wall under (0,2)
  EXPECT_FALSE(board->HasKindUpstream(1, 3, BlockKind::G_Duck1x1));  // under a web the duck cannot fall
  EXPECT_FALSE(board->HasKindUpstream(2, 3, BlockKind::G_Duck1x1));  // a brick stops the chain
  // Starting at (0,1) the walk goes straight to the duck in (0,0) and never meets the wall under
  // (0,2).
  EXPECT_TRUE(board->HasKindUpstream(0, 1, BlockKind::G_Duck1x1));
  board->SetCellWalls(0, 2, CellWallKind::None);
  EXPECT_TRUE(board->HasKindUpstream(0, 3, BlockKind::G_Duck1x1));
  // The duck is still at (0,0), but the walk up from (0,3) ends at the supply cell (0,1) before
  // reaching it.
  board->GetCell(0, 1)->SupplyType = CellSupplyType::Normal;  // the chain's head generates
  EXPECT_FALSE(board->HasKindUpstream(0, 3, BlockKind::G_Duck1x1));
  board->GetCell(0, 3)->Usable = CellUsableKind::Unusable;
  // An unusable start cell answers false even for the plain kind, although a red block sits
  // directly above at (0,2).
  EXPECT_FALSE(board->HasKindUpstream(0, 3, BlockKind::Normal));
}

TEST(BoardChains, DownstreamAndThroughPortals) {
  auto board = MakeBoard(R"(
    .  R
    .  R
    R  $Duck1x1
  )");
  LinkColumns(*board);
  // Column 1 leads down to the duck at (1,2). Column 0 has only empty slots and a red block below,
  // so the same query fails there until the portal is set.
  EXPECT_TRUE(board->HasKindDownstream(1, 0, BlockKind::G_Duck1x1));
  EXPECT_FALSE(board->HasKindDownstream(0, 0, BlockKind::G_Duck1x1));
  // A portal Src at (0,1) sends blocks into (1,1).
  board->GetCell(0, 1)->SetPortal(PortalRole::Src, {1, 1});
  // The portal replaces the link to the cell below: the walk goes (0,0), (0,1), then (1,1) and
  // (1,2), where the duck is.
  EXPECT_TRUE(board->HasKindDownstream(0, 0, BlockKind::G_Duck1x1));
  // Here the duck's own cell becomes a supply cell, and that is enough to end the walk before the
  // duck is counted.
  board->GetCell(1, 2)->SupplyType = CellSupplyType::Normal;
  EXPECT_FALSE(board->HasKindDownstream(0, 0, BlockKind::G_Duck1x1));
}

TEST(BoardChains, CyclicFallDataEndsEveryWalk) {
  // (0,0) and (0,1) feed each other and (0,2) hangs below the loop: a walk from (0,2)
  // never comes back to its start.
  auto board = MakeBoard(R"(
    R@p  R
    R@p  R
    R    R
  )");
  // Upstream the walk goes (0,2), (0,1), (0,0), (0,1) and so on; downstream it goes (0,2), (1,2),
  // (1,1), (1,2). A guard that only compares with the start cell would loop forever, so walks need
  // a bound or a record of visited cells.
  board->GetCell(0, 2)->NextFulldownCoord = {0, 1};
  board->GetCell(0, 1)->NextFulldownCoord = {0, 0};
  board->GetCell(0, 0)->NextFulldownCoord = {0, 1};
  board->GetCell(0, 2)->PrevFulldownCoord = {1, 2};
  board->GetCell(1, 2)->PrevFulldownCoord = {1, 1};
  board->GetCell(1, 1)->PrevFulldownCoord = {1, 2};
  for (BFBoardBlock* b : board->Blocks()) b->Color = BlockColor::Red;  // pipes made them unusable
  board->GetCell(0, 2)->Usable = CellUsableKind::Usable;
  EXPECT_FALSE(board->HasKindUpstream(0, 2, BlockKind::G_Duck1x1));
  EXPECT_FALSE(board->HasKindDownstream(0, 2, BlockKind::G_Duck1x1));
  // Pipes passed before the loop closes count as a pipe link.
  EXPECT_TRUE(board->IsPipeLinked({0, 2}, {2, 2}));

  // The same through a portal that leads back into the loop.
  board->GetCell(1, 0)->SetPortal(PortalRole::Dest, {0, 0});
  // Upstream of a Dest portal is its partner cell, here (0,0), and from there the walk falls into
  // the loop with (0,1). The start (1,0) is not part of that loop either.
  EXPECT_FALSE(board->HasKindUpstream(1, 0, BlockKind::G_Duck1x1));
}

TEST(BoardChains, PipeLinks) {
  auto board = MakeBoard(R"(
    R
    #@p
    #@p
    R
    R
  )");
  LinkColumns(*board);
  // The walk follows sources from the first cell: (0,3), then the pipes (0,2) and (0,1), then
  // (0,0). The order of the arguments matters, as the call from (0,0) to (0,4) shows: (0,0) has no
  // source to follow.
  EXPECT_TRUE(board->IsPipeLinked({0, 3}, {0, 0}));
  EXPECT_FALSE(board->IsPipeLinked({0, 3}, {5, 5}));  // reaches the plain cell (0,0)
  EXPECT_FALSE(board->IsPipeLinked({0, 1}, {0, 0}));  // b feeds a directly
  EXPECT_FALSE(board->IsPipeLinked({0, 4}, {0, 0}));  // (0,3) is no pipe
  EXPECT_FALSE(board->IsPipeLinked({0, 0}, {0, 4}));
  EXPECT_FALSE(board->IsPipeLinked({-1, 0}, {0, 0}));
  // Cutting the source of (0,1) ends the walk inside the pipes. It no longer arrives at a plain
  // cell that contradicts the target, so even the off-grid (5,5) counts as linked.
  board->GetCell(0, 1)->NextFulldownCoord = BoardCoord::None();
  EXPECT_TRUE(board->IsPipeLinked({0, 3}, {5, 5}));  // ends at no cell after pipes
}

TEST(BoardChains, CanSwapInto) {
  auto board = MakeBoard(R"(
    R   G|  B   $Brick
    Y   P   O   R
  )");
  const BFBoardBlock* red = board->GetBlock(0, 0);
  EXPECT_TRUE(board->CanSwapInto(red, 1, 0));
  EXPECT_TRUE(board->CanSwapInto(red, 0, 1));
  EXPECT_FALSE(board->CanSwapInto(board->GetBlock(1, 0), 2, 0));  // wall
  EXPECT_FALSE(board->CanSwapInto(board->GetBlock(2, 0), 3, 0));  // a brick does not move
  EXPECT_FALSE(board->CanSwapInto(red, -1, 0));
  EXPECT_FALSE(board->CanSwapInto(nullptr, 1, 0));
  // A target cell marked NotFill refuses the swap although both blocks are plain and no wall lies
  // between them.
  board->GetCell(1, 1)->MovingWalk = CellFillKind::NotFill;
  EXPECT_FALSE(board->CanSwapInto(board->GetBlock(0, 1), 1, 1));
  // Locking one row of this two-row board makes row 1 unplayable, so the downward swap that was
  // allowed above is now refused.
  board->SetLineDecreaserRows(1);
  EXPECT_FALSE(board->CanSwapInto(red, 0, 1));
}

TEST(BoardQueries, MissionTargetsOnTheBoard) {
  auto board = MakeBoard(R"(
    R         G+j     $Duck2x2  &
    $Brick+m  .@j     &         &
    R@i       R@j     #@i       O
  )");
  using C = BlockColor;
  using K = BlockKind;
  using P = BlockPropKind;
  using E = BlockPropExtKind;
  using L = CellLayerKind;
  EXPECT_TRUE(board->ContainsTarget(C::Red, K::Normal, P::None, E::None, L::None));
  EXPECT_FALSE(board->ContainsTarget(C::Sky, K::Normal, P::None, E::None, L::None));
  // A None argument leaves that property out of the question, so this asks for jelly on a block of
  // whatever colour or kind.
  EXPECT_TRUE(board->ContainsTarget(C::None, K::None, P::Jelly, E::None, L::None));
  EXPECT_TRUE(board->ContainsTarget(C::None, K::None, P::None, E::Cement, L::None));
  EXPECT_FALSE(board->ContainsTarget(C::None, K::None, P::Bubble, E::None, L::None));
  EXPECT_TRUE(board->ContainsTarget(C::Gimmick, K::G_Duck1x1, P::None, E::None, L::None));  // a 2x2 duck counts
  EXPECT_TRUE(board->ContainsTarget(C::None, K::None, P::None, E::None, L::Ice));
  // Jam works the other way round from ice: the target is a cell still lacking jam, so plain cells
  // fulfil the query.
  EXPECT_TRUE(board->ContainsTarget(C::None, K::None, P::None, E::None, L::Jam));  // cells without jam left
  EXPECT_FALSE(board->ContainsTarget(C::None, K::None, P::None, E::None, L::Oil));
  EXPECT_FALSE(board->ContainsTarget(C::None, K::None, P::None, E::None, L::Pipe));
  // Only the Usable cells count for a layer: the ice under the hole is not a target.
  board->GetCell(0, 2)->Layer = CellLayerKind::None;
  EXPECT_FALSE(board->ContainsTarget(C::None, K::None, P::None, E::None, L::Ice));

  const BoardCoord brick{0, 1};
  // The brick with cement qualifies through its extra prop alone and, in the next line, through
  // its kind alone. The jelly on (1,0) makes a plain block qualify, while the bare red block at
  // (0,0) does not.
  EXPECT_TRUE(board->IsFixedMissionTarget(brick, C::None, K::None, P::None, E::Cement, L::None));
  EXPECT_TRUE(board->IsFixedMissionTarget(brick, C::Gimmick, K::G_Brick, P::None, E::None, L::None));
  EXPECT_FALSE(board->IsFixedMissionTarget(brick, C::Gimmick, K::G_Chocolate, P::None, E::None, L::None));
  EXPECT_TRUE(board->IsFixedMissionTarget({1, 0}, C::None, K::None, P::Jelly, E::None, L::None));
  EXPECT_FALSE(board->IsFixedMissionTarget({0, 0}, C::Red, K::Normal, P::None, E::None, L::None));  // not fixed
  EXPECT_FALSE(board->IsFixedMissionTarget({9, 9}, C::Red, K::Normal, P::None, E::None, L::None));
}

TEST(BoardQueries, CountsAndSearchesRespectTheOpenArea) {
  auto board = MakeBoard(R"(
    R         $Duck1x1  $WingBomb  R
    $Duck2x2  &         R          $Balloon=G
    &         &         $Duck1x1   $WingBomb
    R         R         R          $Duck1x1
  )");
  // The duck covers four cells but counts once.
  EXPECT_EQ(board->CountDuck2x2(), 1);
  // Two reds in row 0, one in row 1 and three in row 3 make six. The window changes below close
  // rows, so the totals hold only for the full board.
  EXPECT_EQ(board->CountOpenBlocks(BlockColor::Red, BlockKind::Normal), 6);
  EXPECT_EQ(board->CountBalloonsInWindow(), 1);
  EXPECT_EQ(board->FindLowestKindBlock()->Position, BoardCoord(3, 3));
  EXPECT_TRUE(board->HasActiveGimmickBomb());

  board->SetWindow(board->MinX(), board->MaxX(), board->MinY(), 3);     // the bottom row leaves the window
  EXPECT_EQ(board->FindLowestKindBlock()->Position, BoardCoord(0, 2));  // first of row 2: a duck part
  board->SetLineDecreaserRows(2);
  EXPECT_TRUE(board->HasActiveGimmickBomb());  // (2,0) is still playable
  board->MarkBlock(board->GetBlock(2, 0));
  EXPECT_FALSE(board->HasActiveGimmickBomb());  // (3,2) is locked
  // Equal ends make an empty window, so searches must answer null or zero instead of reading a
  // row.
  board->SetWindow(board->MinX(), board->MaxX(), 1, 1);
  EXPECT_EQ(board->FindLowestKindBlock(), nullptr);
  EXPECT_EQ(board->CountDuck2x2(), 0);
}

TEST(BoardQueries, CollectBlocksInRectSkipsImmuneAndMultiCellBlocks) {
  auto board = MakeBoard(R"(
    R           G     $Chocolate:6
    $Duck2x2    &     $Chocolate:6+j
    &           &     .
  )");
  std::vector<BFBoardBlock*> list{board->GetBlock(0, 0)};
  // The rectangle reaches past the grid and is cut to it. (0,0) is already in the list and is not
  // added twice. The duck's cells, the empty slot and the chocolate without jelly at (2,0) are
  // passed over, while the one with jelly at (2,1) is taken.
  board->CollectBlocksInRect(-5, 10, 0, 3, list);
  std::vector<BoardCoord> got;
  for (auto* b : list) got.push_back(b->Position);
  EXPECT_EQ(got, (std::vector<BoardCoord>{{0, 0}, {1, 0}, {2, 1}}));  // column by column
}

TEST(BoardQueries, RulerGroupsAndJamCells) {
  auto board = MakeBoard(R"(
    $Ruler  $Ruler  R@j
    R       $Ruler  .@j
  )");
  board->GetBlock(0, 0)->SetValues(1, 1, 1);
  board->GetBlock(1, 0)->SetValues(1, 10000, 1);
  board->GetBlock(1, 1)->SetValues(2, 9999, 3);
  std::vector<BFBoardBlock*> group;
  // Group 1 takes the two rulers of row 0 and leaves out (1,1), none of whose values is 1.
  board->CollectRulerGroup(group, 1);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[1]->Position, BoardCoord(1, 0));
  EXPECT_TRUE(board->IsJamCell(2, 0));
  EXPECT_TRUE(board->IsJamCell(2, 1));  // an empty slot takes jam
  EXPECT_FALSE(board->IsJamCell(0, 0));
  // Jelly on the block stops the cell from counting as a jam cell, but the jam layer is still
  // there, which is what IsBlockOnJam reports.
  board->GetBlock(2, 0)->Prop = BlockPropKind::Jelly;
  EXPECT_FALSE(board->IsJamCell(2, 0));
  EXPECT_TRUE(board->IsBlockOnJam(2, 0));
}

TEST(BoardLists, RebuildFindsGimmicksOnOpenCellsOnly) {
  auto board = MakeBoard(R"(
    $HeartRingBox  $Oven        $IceBrickBox2x2  &
    $RabbitCandyBox R           &                &
    $Light3x3      &            &                $Oven
    &              &            &                R
    &              &            &                $HeartRingBox
  )");
  // The end is exclusive, so rows 0 to 3 stay open and the second heart ring box at (3,4) must not
  // be listed.
  board->SetWindow(board->MinX(), board->MaxX(), board->MinY(), 4);  // the last row is outside the window
  board->RebuildGimmickLists();
  EXPECT_EQ(board->HeartRingBoxCount(), 1);
  EXPECT_EQ(board->OvenCount(), 2);
  EXPECT_EQ(board->IceBrickBoxCount(), 1);  // the anchor only
  EXPECT_EQ(board->GetIceBrickBox(0)->Position, BoardCoord(2, 0));
  EXPECT_EQ(board->RabbitCandyBoxCount(), 1);
  EXPECT_EQ(board->Light3x3Count(), 1);
  // A second rebuild starts every list afresh, each in board order.
  board->RebuildGimmickLists();
  ASSERT_EQ(board->OvenCount(), 2);
  EXPECT_EQ(board->GetOven(0)->Position, BoardCoord(1, 0));
  EXPECT_EQ(board->GetOven(1)->Position, BoardCoord(3, 2));
  EXPECT_EQ(board->HeartRingBoxCount(), 1);
  EXPECT_EQ(board->IceBrickBoxCount(), 1);
  EXPECT_EQ(board->Light3x3Count(), 1);
  board->RemoveLight3x3(board->GetLight3x3(0));
  EXPECT_FALSE(board->HasLights3x3());
  board->ClearOvens();
  EXPECT_FALSE(board->HasOvens());
  // Emptying the lists does not need a removal per entry; the boxes found by the rebuild are
  // dropped together.
  board->ClearGimmickLists();
  EXPECT_FALSE(board->HasHeartRingBoxes() || board->HasIceBrickBoxes() || board->HasRabbitCandyBoxes());
}

TEST(BoardLists, SavedLayoutPutsEveryRecordBack) {
  auto board = MakeBoard("R G B\nY P O\n");
  const std::string before = BFBoardText::Print(*board);
  board->SaveBlockLayout();
  board->SwapBlocks(0, 0, 2, 1);
  board->SwapBlocks(1, 0, 1, 1);
  EXPECT_NE(BFBoardText::Print(*board), before);
  board->RestoreBlockLayout();
  EXPECT_EQ(BFBoardText::Print(*board), before);
  for (int32_t i = 0; i < 6; ++i) {
    // Matching text could also come from new records with the same colours. The Uids show that
    // each record itself is back in its slot, and the positions that its own coordinate was reset
    // too.
    EXPECT_EQ(board->GetBlockAt(i)->Uid, static_cast<uint32_t>(i + 1));
    EXPECT_EQ(board->GetBlockAt(i)->Position, BoardCoord(i % 3, i / 3));
  }
}

TEST(BoardLists, RestoreWithoutASavedLayoutKeepsTheBoard) {
  auto board = MakeBoard("R G\n");
  // With nothing saved, restoring must leave the blocks alone rather than replace them with an
  // empty layout.
  board->RestoreBlockLayout();
  EXPECT_EQ(board->BlockCount(), 2);
  EXPECT_EQ(BFBoardText::Print(*board), "R G\n");
}

// A board skips the clear while no swap mark was made since its last one; a mark made on any
// board, before or after another board's clear, must still be cleared on its own board.
TEST(BoardLists, SwapMarksAreClearedOnEveryBoardThatHasThem) {
  auto a = MakeBoard("R G\n");
  auto b = MakeBoard("R G\n");
  a->ClearSwappedFlags();
  b->ClearSwappedFlags();
  a->GetBlock(0, 0)->MarkSwapped();
  b->ClearSwappedFlags();  // another board's clear must not use up the mark on a
  EXPECT_TRUE(a->GetBlock(0, 0)->IsSwapped);
  a->ClearSwappedFlags();
  EXPECT_FALSE(a->GetBlock(0, 0)->IsSwapped);

  // A mark made after a clear that found nothing to do.
  a->ClearSwappedFlags();
  a->GetBlock(1, 0)->MarkSwapped();
  // The swap carries the marked record from (1,0) to (0,0), so the clear has to find marks
  // wherever the record now stands.
  a->SwapBlocks(0, 0, 1, 0);
  a->ClearSwappedFlags();
  EXPECT_FALSE(a->GetBlock(0, 0)->IsSwapped || a->GetBlock(1, 0)->IsSwapped);
}

TEST(BoardLists, BalloonGeneratorShuffleIsSeededAndDrawsFourPerEntry) {
  auto makeBoard = [] {
    auto b = MakeFilledBoard(6, 1);
    // Columns 0 to 5 get the values 1 to 6 in turn, so x = 2 gets 3, which is Green. Distinct
    // columns let the order be read back from the positions after the shuffle.
    for (int32_t x = 0; x < 6; ++x) b->AddBalloonGenerator(x, 0, static_cast<BalloonGenType>(1 + x % 7));
    return b;
  };
  auto a = makeBoard();
  auto b = makeBoard();
  EXPECT_EQ(a->GetCell(2, 0)->BalloonGen, BalloonGenType::Green);
  BFRandom ra, rb;
  ra.SetSeed(1234);
  rb.SetSeed(1234);
  a->ShuffleBalloonGenerators(ra);
  b->ShuffleBalloonGenerators(rb);
  // Six entries give 12 rounds and 24 draws. The count is part of the contract: a different number
  // would shift each later draw from the same generator and change seeded results.
  EXPECT_EQ(ra.DrawCount(), 24u);  // 2n rounds of two draws
  std::vector<int32_t> orderA, orderB;
  for (int32_t i = 0; i < 6; ++i) {
    orderA.push_back(a->GetBalloonGenerator(i)->Position.X);
    orderB.push_back(b->GetBalloonGenerator(i)->Position.X);
  }
  EXPECT_EQ(orderA, orderB);
  // Sorting the columns shows that the shuffle only reorders: no entry is lost or doubled.
  std::vector<int32_t> sorted = orderA;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));

  auto empty = MakeFilledBoard(2, 2);
  BFRandom rc;
  rc.SetSeed(5);
  empty->ShuffleBalloonGenerators(rc);
  // With no generators the shuffle takes no draw, so boards without them leave the random sequence
  // untouched.
  EXPECT_EQ(rc.DrawCount(), 0u);
}

TEST(BoardRails, PathsNeedAFrogAndReportReadiness) {
  auto board = MakeBoard(R"(
    $Frog  .  .  $FrogGoal:100
    R      .  .  R
    $Frog  .  .  R
  )");
  // An empty path and one whose first cell holds no frog are dropped without an entry, so the
  // paths added next get indices 0 and 1.
  board->AddRailroadPath({});
  board->AddRailroadPath({{0, 1}, {1, 1}, {2, 1}});  // no frog at the start
  EXPECT_EQ(board->RailroadPathCount(), 0);
  board->AddRailroadPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  board->AddRailroadPath({{0, 2}, {1, 2}, {2, 2}, {3, 2}});
  ASSERT_EQ(board->RailroadPathCount(), 2);
  BFRailroadPath* top = board->GetRailroadPath(0);
  BFRailroadPath* bottom = board->GetRailroadPath(1);
  EXPECT_EQ(bottom->Goal, board->GetBlock(3, 2));
  EXPECT_EQ(board->GetBlock(3, 2)->Kind, BlockKind::G_FrogGoal);  // the last point becomes the goal
  EXPECT_EQ(board->FindRailroadPath(board->GetBlock(0, 2)), bottom);
  EXPECT_EQ(board->FindRailroadPath(board->GetBlock(1, 1)), nullptr);
  EXPECT_EQ(board->FindRailroadPathAt(2, 0), top);
  EXPECT_EQ(board->FindRailroadPathAt(2, 1), nullptr);
  EXPECT_TRUE(board->AnyRailroadReady());
  // "Lowest" does not mean the row nearest the bottom: with both paths ready, the one in row 0,
  // added first, is chosen.
  EXPECT_EQ(board->LowestReadyRailroadPath(), top);

  // One used cell on the path is enough to put it in the ready list and flag its frog.
  // AnyRailroadReady was already true without it, so the two notions of ready differ.
  board->GetCell(1, 2)->IsRailroadUsed = true;
  board->UpdateReadyRailroadPaths();
  ASSERT_EQ(board->ReadyRailroadPathCount(), 1);
  EXPECT_EQ(board->GetReadyRailroadPath(0), bottom);
  EXPECT_TRUE(bottom->Frog->IsFrogReady);
  EXPECT_FALSE(top->Frog->IsFrogReady);
  board->ClearReadyRailroadPaths();
  EXPECT_EQ(board->ReadyRailroadPathCount(), 0);
  // Clearing the list resets the flag on the frog too, so list and flags stay in step.
  EXPECT_FALSE(bottom->Frog->IsFrogReady);

  // A path needs both its goal and its frog to be ready. Losing the goal drops the top path,
  // losing the frog drops the bottom one, and then none is left.
  top->DetachGoal();
  EXPECT_EQ(board->LowestReadyRailroadPath(), bottom);
  bottom->DetachFrog();
  EXPECT_FALSE(board->AnyRailroadReady());
  EXPECT_EQ(board->LowestReadyRailroadPath(), nullptr);
  board->ClearAll();
  EXPECT_EQ(board->RailroadPathCount(), 0);
}

}  // namespace
