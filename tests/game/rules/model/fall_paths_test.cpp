/*
 * Checks how the step down system links cells into fall chains and walks them. Each cell stores
 * the cell its block comes from, so a chain runs from a start cell against the direction of the
 * fall. Fall records or the default paths set these links and the list of starts, and the walk
 * then goes outward in rings, one link per ring, from all starts at once. The later tests change
 * links and starts directly and compare the stored walk with a fresh ring walk. The last one
 * covers which cells supply blocks and which holes may be filled.
 */
#include "refill_fixture.h"

#include "engine/core/log.h"
#include "game/rules/model/step_down_system_inline.h"

#include <functional>

namespace {

// The link called next points to where the block comes from, not to where it goes. The cell is
// dereferenced unchecked, so x and y must lie on the board.
BoardCoord SourceOf(const BFBoardModel& board, int32_t x, int32_t y) { return board.GetCell(x, y)->NextFulldownCoord; }

// Cells visited by a ring walk of the chains, in visiting order.
std::vector<BoardCoord> WalkRings(BFStepDownSystem& system, int32_t* rings = nullptr) {
  std::vector<BoardCoord> visited;
  // Frontier holds one ring at a time, so it is read in full before AdvanceFrontier moves on.
  // BeginFrontier answers false when there is no start, and the result stays empty.
  for (bool more = system.BeginFrontier(); more; more = system.AdvanceFrontier())
    for (const BFBoardCell* cell : system.Frontier) visited.push_back(cell->Position);
  // Read after the walk has ended, the ring number equals the count of rings visited, such as 9
  // for nine full rows.
  if (rings != nullptr) *rings = system.FrontierRing();
  return visited;
}

// The first text row is y = 0, so the bottom row, where the default chains start, is y = 8.
constexpr std::string_view k9x9 = R"(
  R R R R R R R R R
  R R R R R R R R R
  R R R R R R R R R
  R R R R R R R R R
  R R R R R R R R R
  R R R R R R R R R
  R R R R R R R R R
  R R R R R R R R R
  R R R R R R R R R
)";

TEST(FallPaths, DefaultPathsStartAtTheBottomRowAndFeedDownEachColumn) {
  RefillRig rig(k9x9);
  const BFBoardModel& board = *rig.board;
  // This must be an ASSERT, because the loop below indexes the list and would read past its end if
  // it were shorter.
  ASSERT_EQ(rig.system.ChainStarts.size(), 9u);
  for (int32_t x = 0; x < 9; ++x) {
    EXPECT_EQ(rig.system.ChainStarts[static_cast<size_t>(x)]->Position, BoardCoord(x, 8));
    EXPECT_EQ(rig.system.ChainStarts[static_cast<size_t>(x)]->FulldownNodeType, CellSpawnKind::Start);
  }
  EXPECT_EQ(board.GetCell(3, 4)->FulldownNodeType, CellSpawnKind::None);

  EXPECT_EQ(SourceOf(board, 4, 5), BoardCoord(4, 4));
  EXPECT_EQ(board.GetCell(4, 4)->PrevFulldownCoord, BoardCoord(4, 5));
  // No cell takes its block from the bottom row, so its back link stays empty.
  EXPECT_EQ(board.GetCell(4, 8)->PrevFulldownCoord, BoardCoord::None());
  // The top row's source lies above the board: the chain ends there.
  EXPECT_EQ(SourceOf(board, 4, 0), BoardCoord(4, -1));
  // The stored coordinate (4,-1) is not None, so comparing with None does not find the end of a
  // chain. GetNextFulldownCell gives null for it.
  EXPECT_EQ(board.GetNextFulldownCell(board.GetCell(4, 0)), nullptr);
  EXPECT_EQ(board.GetCell(4, 0)->FulldownDirType, BoardDirection::Top);

  // Walking the rings visits every cell once, bottom row first.
  int32_t rings = 0;
  std::vector<BoardCoord> visited = WalkRings(rig.system, &rings);
  // Nine starts give nine cells per ring, and nine rings make 81. Within a ring the order follows
  // the starts, so the walk ends at the right of the top row.
  EXPECT_EQ(visited.size(), 81u);
  EXPECT_EQ(rings, 9);
  EXPECT_EQ(visited.front(), BoardCoord(0, 8));
  EXPECT_EQ(visited.back(), BoardCoord(8, 0));
}

// A record's direction names the side the source lies on: Left on (2,5) makes (1,5) the source.
// The source gets the matching back link, so both ends of the link must change together.
TEST(FallPaths, RecordsSetTheSourceOnTheNamedSide) {
  struct Case {
    BoardDirection direction;
    BoardCoord source;
  };
  const Case cases[] = {
      {BoardDirection::Top, {2, 4}},
      {BoardDirection::Bottom, {2, 6}},
      {BoardDirection::Left, {1, 5}},
      {BoardDirection::Right, {3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.direction));
    // A new rig for each direction keeps links set by an earlier case out of the next one.
    RefillRig rig(k9x9, false);
    rig.system.SetFallPaths(FallDirs({{2, 5, CellSpawnKind::None, c.direction}}));
    const BFBoardModel& board = *rig.board;
    EXPECT_EQ(SourceOf(board, 2, 5), c.source);
    EXPECT_EQ(board.GetCell(2, 5)->FulldownDirType, c.direction);
    EXPECT_EQ(board.GetCell(c.source.X, c.source.Y)->PrevFulldownCoord, BoardCoord(2, 5));
    // A cell without a record keeps a fresh cell's links.
    EXPECT_EQ(SourceOf(board, 7, 7), BoardCoord::None());
    EXPECT_TRUE(rig.system.ChainStarts.empty());
  }
}

// Records of kind None set links but register no start, so the walk has nowhere to begin even
// though the links exist.
TEST(FallPaths, WithoutAStartCellNothingIsWalked) {
  RefillRig rig("R R\nR R", false);
  rig.system.SetFallPaths(
      FallDirs({{0, 1, CellSpawnKind::None, BoardDirection::Top}, {1, 1, CellSpawnKind::None, BoardDirection::Top}}));
  EXPECT_TRUE(rig.system.ChainStarts.empty());
  EXPECT_FALSE(rig.system.BeginFrontier());
  EXPECT_TRUE(WalkRings(rig.system).empty());
}

// The second record replaces the link, so (1,1) ends up taking from (0,1). The start list is only
// appended to, without a check for duplicates, and holds the same cell twice.
TEST(FallPaths, LaterRecordsWinAndRepeatedStartsRegisterTwice) {
  RefillRig rig("R R R\nR R R", false);
  rig.system.SetFallPaths(FallDirs({
      {1, 1, CellSpawnKind::Start, BoardDirection::Top},
      {1, 1, CellSpawnKind::Start, BoardDirection::Left},
  }));
  const BFBoardModel& board = *rig.board;
  EXPECT_EQ(SourceOf(board, 1, 1), BoardCoord(0, 1));
  EXPECT_EQ(board.GetCell(1, 1)->FulldownDirType, BoardDirection::Left);
  ASSERT_EQ(rig.system.ChainStarts.size(), 2u);
  EXPECT_EQ(rig.system.ChainStarts[0], rig.system.ChainStarts[1]);
}

// A bad record is dropped with one warning each, and the good one after them still applies. The
// source of the record at (-1,1) would be (0,1), which is on the board, so the record's own cell
// has to be checked before its neighbour is linked.
TEST(FallPaths, RecordsForCellsOffTheBoardAreSkipped) {
  RefillRig rig("R R\nR R", false);
  engine::ScopedLogCapture log;
  rig.system.SetFallPaths(FallDirs({
      {5, 0, CellSpawnKind::Start, BoardDirection::Top},
      {-1, 1, CellSpawnKind::Start, BoardDirection::Right},
      {1, 1, CellSpawnKind::Start, BoardDirection::Top},
  }));
  ASSERT_EQ(rig.system.ChainStarts.size(), 1u);
  EXPECT_EQ(rig.system.ChainStarts[0]->Position, BoardCoord(1, 1));
  // The neighbour of the record at (-1, 1) must not have been linked to it.
  EXPECT_EQ(rig.board->GetCell(0, 1)->PrevFulldownCoord, BoardCoord::None());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST(FallPaths, ACycleInTheFallDirectionsEndsTheWalk) {
  RefillRig rig("R R\nR R", false);
  engine::ScopedLogCapture log;
  // (0,1) takes from (0,0), which takes from (1,0), which takes from (0,0) again.
  rig.system.SetFallPaths(FallDirs({
      {0, 1, CellSpawnKind::Start, BoardDirection::Top},
      {0, 0, CellSpawnKind::None, BoardDirection::Right},
      {1, 0, CellSpawnKind::None, BoardDirection::Left},
  }));
  int32_t rings = 0;
  std::vector<BoardCoord> visited = WalkRings(rig.system, &rings);
  // One cell per ring and a limit of one ring per board cell give four visits: (0,1), (0,0), (1,0)
  // and (0,0) again. Reaching a cell twice does not end the walk; only the limit does.
  EXPECT_EQ(rings, rig.board->CellCount());
  EXPECT_EQ(visited.size(), 4u);
  EXPECT_TRUE(log.Contains("cycle"));

  // The guard is not tripped by a legitimate chain through every cell of the board.
  RefillRig snake("R R\nR R", false);
  // Each record leads to the next: (0,1) takes from (1,1), that from (1,0), that from (0,0), whose
  // own source lies above the board. The chain needs exactly as many rings as there are cells, so
  // a lower limit would cut it short.
  snake.system.SetFallPaths(FallDirs({
      {0, 1, CellSpawnKind::Start, BoardDirection::Right},
      {1, 1, CellSpawnKind::None, BoardDirection::Top},
      {1, 0, CellSpawnKind::None, BoardDirection::Left},
      {0, 0, CellSpawnKind::None, BoardDirection::Top},
  }));
  std::vector<BoardCoord> chain = WalkRings(snake.system);
  const std::vector<BoardCoord> expected = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  EXPECT_EQ(chain, expected);
}

// The step down walks a stored copy of the rings; a change to the chains between two passes
// must reach it, or blocks would fall along paths the board no longer has.
TEST(FallPaths, TheStoredWalkFollowsTheChainsAsTheyChange) {
  RefillRig rig("R R R\nR R R\nR R R", false);
  rig.system.SetFallPaths(FallDirs({
      {0, 2, CellSpawnKind::Start, BoardDirection::Top},
      {0, 1, CellSpawnKind::None, BoardDirection::Top},
      {1, 2, CellSpawnKind::Start, BoardDirection::Top},
  }));
  // Copies the coordinates out of the steps, so the result can be compared with a ring walk that
  // yields coordinates only.
  auto positions = [&](const std::vector<BFStepDownSystem::WalkStep>& steps) {
    std::vector<BoardCoord> out;
    for (const BFStepDownSystem::WalkStep& step : steps) {
      out.push_back(step.Cell->Position);
      // The index reaches the same block as the cell's position.
      EXPECT_EQ(rig.board->GetBlockAt(step.Index), rig.board->GetBlock(step.Cell->Position.X, step.Cell->Position.Y));
    }
    return out;
  };
  // Two starts form the first ring and their sources the second. (1,1) is visited although it has
  // no record, because (1,2) names it; having no source, it ends its chain, and only (0,0) is left
  // for the third ring.
  const std::vector<BoardCoord> first = {{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}};
  // This call comes before any change, so a walk is already stored when the chains are altered
  // below.
  EXPECT_EQ(positions(rig.system.WalkOrder()), first);
  EXPECT_EQ(positions(rig.system.WalkOrder()), WalkRings(rig.system));

  struct Change {
    const char* name;
    std::function<void(RefillRig&)> apply;
  };
  // The changes build on one another in the same rig. The first three write straight to a cell or
  // to the start list without calling the system, so the stored walk has to notice such writes by
  // itself.
  const Change changes[] = {
      {"a cell's source",
       [](RefillRig& r) {
         r.board->GetCell(1, 1)->NextFulldownCoord = {2, 1};
       }},
      {"a new start", [](RefillRig& r) { r.system.ChainStarts.push_back(r.board->GetCell(2, 2)); }},
      {"a cut chain", [](RefillRig& r) { r.board->GetCell(0, 1)->NextFulldownCoord = BoardCoord::None(); }},
      {"the default paths", [](RefillRig& r) { r.system.SetDefaultFallPaths(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply(rig);
    EXPECT_EQ(positions(rig.system.WalkOrder()), WalkRings(rig.system));
  }

  // A cycle stays bounded in the stored walk as in the ring walk.
  engine::ScopedLogCapture log;
  // The two cells now take from each other, so column 0 loops and only the ring limit ends its
  // walk.
  rig.board->GetCell(0, 0)->NextFulldownCoord = {0, 1};
  rig.board->GetCell(0, 1)->NextFulldownCoord = {0, 0};
  EXPECT_EQ(positions(rig.system.WalkOrder()), WalkRings(rig.system));
}

TEST(FallPaths, SupplyCellsAndFillableHoles) {
  RefillRig rig(". .^ .\nR . .");
  BFBoardModel& board = *rig.board;
  EXPECT_TRUE(rig.system.IsSupplyCell(1, 0));
  EXPECT_FALSE(rig.system.IsSupplyCell(0, 0));
  EXPECT_FALSE(rig.system.IsSupplyCell(-1, 0));

  // Each cell from here on differs from a plain hole in one respect, so a wrong answer points to a
  // single rule.
  board.GetCell(2, 0)->MovingWalk = CellFillKind::NotFill;
  BFBoardCell* pipe = board.GetCell(2, 1);
  pipe->Layer = CellLayerKind::Pipe;
  // The pipe's block is emptied, so that its refusal below comes from the missing reservation and
  // not from a block in the way.
  board.GetBlock(2, 1)->Color = BlockColor::Empty;

  EXPECT_TRUE(rig.system.IsFillableHole(board.GetBlock(0, 0)));
  EXPECT_TRUE(rig.system.IsFillableHole(board.GetBlock(1, 0)));   // a supply cell's slot is still a hole
  EXPECT_FALSE(rig.system.IsFillableHole(board.GetBlock(0, 1)));  // holds a block
  EXPECT_FALSE(rig.system.IsFillableHole(board.GetBlock(2, 0)));  // NotFill moving walk
  EXPECT_FALSE(rig.system.IsFillableHole(board.GetBlock(2, 1)));  // pipe nobody reserved
  // Nothing but the pending count changes here, and the same pipe cell becomes fillable.
  pipe->AddPending();
  EXPECT_TRUE(rig.system.IsFillableHole(board.GetBlock(2, 1)));
  EXPECT_FALSE(rig.system.IsFillableHole(nullptr));
}

}  // namespace
