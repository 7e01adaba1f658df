// Moving walks and frog railroads held by the board.
#include "board_fixture.h"
#include "engine/core/log.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/model/fill_path_model.h"
#include "game/rules/model/railroad_path.h"

#include <gtest/gtest.h>

namespace {

// Turns (kind, x, y) triples into path nodes in list order. That order is the walk's direction: a
// block moves from one node to the next, and the last node leads back to the first.
std::vector<FillPathNode> Nodes(std::initializer_list<std::tuple<CellFillKind, int32_t, int32_t>> list) {
  std::vector<FillPathNode> nodes;
  for (auto [k, x, y] : list) {
    FillPathNode n;
    n.Set(k, x, y);
    nodes.push_back(n);
  }
  return nodes;
}

constexpr auto F = CellFillKind::Fill;
constexpr auto N = CellFillKind::NotFill;

// Each block takes the place of its successor in the node list: R goes (0,0) to (1,0), G to (1,1),
// Y to (0,1) and B back to (0,0), which prints as "B R" over "Y G".
TEST(MovingWalkTest, ClosedLoopRotatesEveryBlockByOnePlace) {
  auto board = MakeBoard("R G\nB Y\n");
  board->AddFillPath(Nodes({{F, 0, 0}, {F, 1, 0}, {F, 1, 1}, {F, 0, 1}}));
  board->ResetFillPaths();
  // The first node's predecessor is the last node, because links wrap. The two cells are
  // neighbours here, so the walk counts as closed and gets no side mark.
  EXPECT_EQ(board->GetCell(0, 0)->MovingWalkPrev, BoardCoord(0, 1));
  EXPECT_EQ(board->GetCell(0, 0)->MovingWalkSide, FillPathSide::None);  // closed walk
  ASSERT_TRUE(board->MoveFillPaths());
  EXPECT_EQ(BFBoardText::Print(*board), "B R\nY G\n");
  for (const BFBoardBlock* b : board->Blocks()) {
    ASSERT_EQ(b->FallStepCount(), 1);
    EXPECT_EQ(b->GetFallStep(0).Step, 0);
    EXPECT_FALSE(b->GetFallStep(0).Slide);
  }
  const BFBlockFallStep& red = board->GetBlock(1, 0)->GetFallStep(0);
  EXPECT_EQ(red.From, BoardCoord(0, 0));
  EXPECT_EQ(red.FromDirection, BoardDirection::Left);  // comes in from the left side
}

// A block entering hidden nodes runs through to the next Fill node within one move. Red leaves
// (0,0) and records three steps: into (1,0) as PipeDest, on to (2,0) as PipeAll, and out to (3,0)
// as PipeSrc.
TEST(MovingWalkTest, HiddenNodesAreATunnel) {
  auto board = MakeBoard("R . . G\n");
  board->AddFillPath(Nodes({{F, 0, 0}, {N, 1, 0}, {N, 2, 0}, {F, 3, 0}}));
  ASSERT_TRUE(board->MoveFillPaths());
  const BFBoardBlock* red = board->GetBlock(3, 0);
  EXPECT_EQ(red->Color, BlockColor::Red);
  ASSERT_EQ(red->FallStepCount(), 3);
  EXPECT_EQ(red->GetFallStep(0).PipeKind, FallStepPipeKind::PipeDest);
  EXPECT_EQ(red->GetFallStep(1).PipeKind, FallStepPipeKind::PipeAll);
  EXPECT_EQ(red->GetFallStep(2).PipeKind, FallStepPipeKind::PipeSrc);
  EXPECT_EQ(red->GetFallStep(2).Step, 2);
  const BFBoardBlock* green = board->GetBlock(0, 0);
  EXPECT_EQ(green->Color, BlockColor::Green);
  ASSERT_EQ(green->FallStepCount(), 1);
  EXPECT_TRUE(green->GetFallStep(0).Slide);  // (3,0) to (0,0) are not neighbours
  EXPECT_EQ(green->GetFallStep(0).PipeKind, FallStepPipeKind::None);
  // The records on the hidden cells stay where they are.
  EXPECT_EQ(board->GetBlock(1, 0)->Uid, 2u);
  // Uids follow grid order from 1, so 3 in column 2 shows that this is still the record the board
  // started with.
  EXPECT_EQ(board->GetBlock(2, 0)->Uid, 3u);
}

// One blocking cell stops the whole walk, not just its own block. The duck case needs a second row
// for its lower half, though the walk runs along row 0 only.
TEST(MovingWalkTest, StoppedWalksDoNotMove) {
  struct Case {
    const char* board;
    bool moves;
  };
  const Case cases[] = {
      {"R G B Y", true},   {"R $Duck2x2 & B\nY & & P", false}, {"R G+w B Y", false}, {"R $Chocolate B Y", false},
      {"R G+b B Y", true}, {"R $Sweater B Y", true},
  };
  for (const Case& c : cases) {
    auto board = MakeBoard(c.board);
    board->AddFillPath(Nodes({{F, 0, 0}, {F, 1, 0}, {F, 2, 0}, {F, 3, 0}}));
    // Taken before the move, so that a refused move can be shown to leave no block half shifted.
    const std::string before = BFBoardText::Print(*board);
    EXPECT_EQ(board->MoveFillPaths(), c.moves) << c.board;
    if (!c.moves) {
      EXPECT_EQ(BFBoardText::Print(*board), before);
    }
  }
}

// Cell (0,0) appears as the first and third node, which would give it two successors. The walk is
// reported once when added and then refuses to move.
TEST(MovingWalkTest, WalkThroughOneCellTwiceNeverMoves) {
  auto board = MakeBoard("R G B\n");
  // Must exist before AddFillPath, since the error is logged while the path is being added.
  engine::ScopedLogCapture log;
  board->AddFillPath(Nodes({{F, 0, 0}, {F, 1, 0}, {F, 0, 0}, {F, 2, 0}}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(board->MoveFillPaths());
  EXPECT_EQ(BFBoardText::Print(*board), "R G B\n");
}

TEST(MovingWalkTest, WalkReachingOutOfTheWindowOpensAtTurnStart) {
  auto board = MakeBoard("R G\nB Y\n");
  board->AddFillPath(Nodes({{F, 0, 0}, {N, 1, 0}, {F, 1, 1}, {F, 0, 1}}));
  board->ResetFillPaths();
  EXPECT_EQ(board->GetCell(1, 0)->MovingWalk, CellFillKind::NotFill);
  // Leaves row 1 outside the window, and with it the nodes (1,1) and (0,1), so the move is refused
  // until AdvanceFillPaths. That call also turns the hidden node (1,0) into Fill.
  board->SetWindow(board->MinX(), board->MaxX(), board->MinY(), 1);
  EXPECT_FALSE(board->MoveFillPaths());
  board->AdvanceFillPaths();
  for (const BFBoardCell* c : board->Cells()) EXPECT_EQ(c->MovingWalk, CellFillKind::Fill);
}

// The side comes from the step between the last two nodes: (2,2) to (3,2) raises X and gives
// Right, while (3,1) to (3,2) raises Y and gives Bottom, as rows count downwards. The mark is read
// from the walk's first cell, not its last.
TEST(MovingWalkTest, OpenWalkMarksTheSideOfItsLastSegment) {
  struct Case {
    BoardCoord secondLast, last;
    FillPathSide side;
  };
  const Case cases[] = {{{2, 2}, {3, 2}, FillPathSide::Right},
                        {{3, 2}, {2, 2}, FillPathSide::Left},
                        {{3, 1}, {3, 2}, FillPathSide::Bottom},
                        {{3, 3}, {3, 2}, FillPathSide::Top}};
  for (const Case& c : cases) {
    auto board = MakeFilledBoard(5, 5);
    board->AddFillPath(Nodes({{F, 0, 0}, {F, 1, 0}, {F, c.secondLast.X, c.secondLast.Y}, {F, c.last.X, c.last.Y}}));
    board->ResetFillPaths();
    EXPECT_EQ(board->GetCell(0, 0)->MovingWalkSide, c.side) << c.last.ToString();
  }
  BFFillPathModel empty;
  EXPECT_EQ(empty.NodeAt(0), nullptr);
}

// The frog starts at index 0 of a five-point path with its goal at index 4. The second row
// supplies plain blocks to swap with. The path pointer comes from the board and is not freed here.
class RailroadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board = MakeBoard("$Frog . . . $FrogGoal:100\nR R R R R\n");
    board->AddRailroadPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    path = board->GetRailroadPath(0);
    ASSERT_NE(path, nullptr);
  }
  std::unique_ptr<BFBoardModel> board;
  BFRailroadPath* path = nullptr;
};

TEST_F(RailroadTest, NextFreePointSkipsUsedCellsAndStopsAtClosedOnes) {
  EXPECT_EQ(path->IndexAfterFrog(), 1);
  EXPECT_EQ(path->NextFreePoint(), BoardCoord(1, 0));
  board->GetCell(1, 0)->IsRailroadUsed = true;
  board->GetCell(2, 0)->IsRailroadUsed = true;
  EXPECT_EQ(path->NextFreePoint(), BoardCoord(3, 0));
  EXPECT_TRUE(path->CollectUsedPoints());
  EXPECT_EQ(path->UsedPoints, (std::vector<BoardCoord>{{1, 0}, {2, 0}}));
  auto region = std::make_unique<BFCarpetRegion>();
  region->SetRect(3, 0, 1, 1);
  board->AddCarpetRegion(std::move(region));
  // Used cells are stepped over, but a carpeted cell ends the search, so (3,0) hides everything
  // beyond it.
  EXPECT_EQ(path->NextFreePoint(), BoardCoord(-1, -1));  // (4,0) is free but behind a closed cell
  EXPECT_FALSE(path->PathAheadOpen());
  path->ClearUsedMarks();
  EXPECT_FALSE(path->AnyPointUsed());
  EXPECT_FALSE(path->HasUsedPoints());
}

TEST_F(RailroadTest, FrogAtTheGoalOrOffThePath) {
  board->SwapBlocks(0, 0, 3, 1);
  EXPECT_EQ(path->IndexAfterFrog(), -1);  // moved off the path
  EXPECT_FALSE(path->PathAheadOpen());
  board->SwapBlocks(3, 1, 4, 0);
  // The frog stands at index 4, so the index after it is 5, equal to the point count. No free
  // point remains, yet the path ahead counts as open; off the path, the same (-1,-1) would come
  // with a closed path.
  EXPECT_EQ(path->IndexAfterFrog(), 5);
  EXPECT_EQ(path->NextFreePoint(), BoardCoord(-1, -1));
  EXPECT_TRUE(path->PathAheadOpen());
  path->RememberFrogPosition();
  EXPECT_TRUE(path->IsLastFrogPosition(4, 0));
  path->DetachFrog();
  EXPECT_EQ(path->IndexAfterFrog(), -1);
}

TEST_F(RailroadTest, PointsAndEnds) {
  EXPECT_EQ(path->PointCount(), 5);
  EXPECT_EQ(path->GetPoint(-1), BoardCoord(-1, -1));
  EXPECT_EQ(path->GetPoint(5), BoardCoord(-1, -1));
  EXPECT_EQ(path->IndexOf(2, 0), 2);
  EXPECT_TRUE(path->IsEnd(4, 0));
  EXPECT_FALSE(path->IsEnd(3, 0));
  BFRailroadPath single;
  single.Init(board.get(), nullptr);
  single.SetPoints({{2, 1}});
  // A path of one point has no end, even though that point is also its last.
  EXPECT_FALSE(single.IsEnd(2, 1));
  // Setting up the path has turned the plain R at its last point into a goal block.
  EXPECT_EQ(board->GetBlock(2, 1)->Kind, BlockKind::G_FrogGoal);
}

}  // namespace
