// Cell records, carpet regions and the record pools.
#include "board_fixture.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_record_pools.h"
#include "game/rules/model/carpet_region.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardCellTest, LayerHitPointsStopAtZero) {
  BFBoardCell cell;
  EXPECT_FALSE(cell.DecLayerHp());
  EXPECT_EQ(cell.LayerHP, 0);
  EXPECT_TRUE(cell.IsLayerCleared());
  cell.InitLayerHp(2);
  EXPECT_TRUE(cell.DecLayerHp());
  EXPECT_FALSE(cell.IsLayerCleared());
  EXPECT_TRUE(cell.DecLayerHp());
  EXPECT_FALSE(cell.DecLayerHp());
  EXPECT_TRUE(cell.IsLayerCleared());
}

TEST(BoardCellTest, PendingReservationsAreCounted) {
  BFBoardCell cell;
  EXPECT_FALSE(cell.TakePending());
  cell.AddPending();
  cell.AddPending();
  EXPECT_TRUE(cell.HasPending());
  EXPECT_TRUE(cell.TakePending());
  EXPECT_TRUE(cell.TakePending());
  EXPECT_FALSE(cell.TakePending());
  EXPECT_EQ(cell.PendingCount, 0);
}

TEST(BoardCellTest, ResetKeepsPositionUsabilityAndLinks) {
  BFBoardCell fresh;
  EXPECT_EQ(fresh.NextFulldownCoord, BoardCoord(-1, -1));
  EXPECT_EQ(fresh.PrevFulldownCoord, BoardCoord(-1, -1));

  BFBoardCell cell;
  cell.SetPosition(2, 3);
  cell.Usable = CellUsableKind::Usable;
  cell.SetPortal(PortalRole::Dest, {4, 5});
  cell.SetMovingWalkLinks({1, 1}, {2, 2});
  cell.Layer = CellLayerKind::Jam;
  cell.LayerHP = 3;
  cell.FulldownDirType = BoardDirection::Left;
  cell.Walls = CellWallKind::Both;
  cell.IsRailroad = cell.IsRailroadUsed = true;
  cell.NextFulldownCoord = {2, 2};
  cell.FillCount = 4;
  cell.AddPending();
  EXPECT_TRUE(cell.Reset());
  EXPECT_EQ(cell.Position, BoardCoord(2, 3));
  EXPECT_EQ(cell.Usable, CellUsableKind::Usable);
  EXPECT_EQ(cell.PortalPartner, BoardCoord(4, 5));
  EXPECT_EQ(cell.MovingWalkNext, BoardCoord(2, 2));
  EXPECT_EQ(cell.Portal, PortalRole::None);
  EXPECT_EQ(cell.Layer, CellLayerKind::None);
  EXPECT_EQ(cell.LayerHP, 0);
  EXPECT_EQ(cell.FulldownDirType, BoardDirection::Top);
  EXPECT_EQ(cell.Walls, CellWallKind::None);
  EXPECT_FALSE(cell.IsRailroad || cell.IsRailroadUsed);
  EXPECT_EQ(cell.NextFulldownCoord, BoardCoord(-1, -1));
  EXPECT_EQ(cell.LastFillPass, -1);
  EXPECT_EQ(cell.FillCount, 0);
  EXPECT_EQ(cell.PendingCount, 0);
}

TEST(CarpetRegionTest, ContainsItsRectangleOnly) {
  BFCarpetRegion r;
  EXPECT_FALSE(r.Contains(-1, -1));
  r.SetRect(2, 3, 4, 2);
  EXPECT_TRUE(r.Contains(2, 3));
  EXPECT_TRUE(r.Contains(5, 4));
  EXPECT_FALSE(r.Contains(6, 3));
  EXPECT_FALSE(r.Contains(2, 5));
  EXPECT_FALSE(r.Contains(1, 3));
  EXPECT_EQ(r.Right(), 6);
  EXPECT_EQ(r.Bottom(), 5);
  r.Clear();
  EXPECT_FALSE(r.Contains(2, 3));
  EXPECT_FALSE(r.Contains(-1, -1));
  EXPECT_EQ(r.GoalCount(), 0);
}

TEST(CarpetRegionTest, GoalsCountUpToTheirTarget) {
  BFCarpetRegion r;
  EXPECT_TRUE(r.AllGoalsMet());  // no goals
  r.AddGoal(BlockColor::Green, 2);
  r.AddGoal(BlockColor::Red, 1);
  EXPECT_FALSE(r.AllGoalsMet());
  EXPECT_EQ(r.GoalIndex(BlockColor::Red), 1);
  EXPECT_EQ(r.GoalIndex(BlockColor::Sky), -1);
  EXPECT_EQ(r.FindGoal(BlockColor::Sky), nullptr);
  EXPECT_EQ(r.GetGoal(2), nullptr);
  EXPECT_FALSE(r.Collect(BlockColor::Sky));
  EXPECT_TRUE(r.Collect(BlockColor::Red));
  EXPECT_FALSE(r.Collect(BlockColor::Red));  // met: not counted further
  EXPECT_EQ(r.GetGoal(1)->Collected, 1);
  EXPECT_TRUE(r.Collect(BlockColor::Green));
  EXPECT_TRUE(r.Collect(BlockColor::Green));
  EXPECT_TRUE(r.AllGoalsMet());

  BFCarpetRegionGoal g;
  EXPECT_EQ(g.Color, BlockColor::Red);
  EXPECT_TRUE(g.IsMet());  // target 0
  EXPECT_FALSE(g.Collect());
}

TEST(CarpetRegionTest, DuplicateColourGoalsOnlyEverFillTheFirst) {
  // Stage data with two goals of one colour in one region: blocks count toward the first,
  // so the region cannot complete. Kept as the stage format defines it (see the report).
  BFCarpetRegion r;
  r.AddGoal(BlockColor::Red, 1);
  r.AddGoal(BlockColor::Red, 1);
  EXPECT_TRUE(r.Collect(BlockColor::Red));
  EXPECT_FALSE(r.Collect(BlockColor::Red));
  EXPECT_EQ(r.GetGoal(1)->Collected, 0);
  EXPECT_FALSE(r.AllGoalsMet());
}

TEST(RecordPoolsTest, BoardsReuseRecordsAndGrowOnlyWhenLarger) {
  BFBoardModel board;
  board.Init();
  EXPECT_EQ(board.BlockPool().Count(), 180);
  EXPECT_EQ(board.CellPool().Count(), 180);
  board.InitBoard(9, 9, 0, 0, 0, 0, 0, 0, false, false, false, 9, false, false);
  board.InitBoard(8, 8, 0, 0, 0, 0, 0, 0, false, false, false, 8, false, false);
  EXPECT_EQ(board.BlockPool().Count(), 180);
  EXPECT_EQ(board.BlockPool().InUseCount(), 64);
  EXPECT_EQ(board.CellPool().Count(), 180);
  EXPECT_EQ(board.CellPool().InUseCount(), 64);
  board.InitBoard(10, 20, 0, 0, 0, 0, 0, 0, false, false, false, 20, false, false);
  EXPECT_EQ(board.BlockPool().Count(), 200);
  EXPECT_EQ(board.CellPool().Count(), 200);
  EXPECT_EQ(board.BlockPool().InUseCount(), 200);
}

TEST(RecordPoolsTest, TakeHandsOutTheFirstFreeRecord) {
  BFBoardBlockGroup blocks;
  BFBoardBlock* a = blocks.Take(BlockColor::Empty);
  BFBoardBlock* b = blocks.Take(BlockColor::Empty);
  EXPECT_NE(a, b);
  a->Kind = BlockKind::G_Brick;
  blocks.ReleaseAll();
  EXPECT_EQ(a->Color, BlockColor::None);
  EXPECT_EQ(a->Kind, BlockKind::Normal);  // released records are reset
  EXPECT_EQ(blocks.Take(BlockColor::Empty), a);
  EXPECT_EQ(blocks.Take(BlockColor::Red), b);
  EXPECT_EQ(b->Color, BlockColor::Red);

  BFBoardCellGroup cells;
  BFBoardCell* c = cells.Take(CellUsableKind::Unusable);
  c->Layer = CellLayerKind::Ice;
  cells.ReleaseAll();
  EXPECT_EQ(c->Usable, CellUsableKind::None);
  EXPECT_EQ(c->Layer, CellLayerKind::Ice);  // the board resets a cell when it takes it
  EXPECT_EQ(cells.Take(CellUsableKind::Unusable), c);
}

TEST(RecordPoolsTest, AGridGetsUidsInGridOrderAndBlankRecords) {
  BFBoardModel board;
  board.InitBoard(3, 2, 0, 0, 0, 0, 0, 0, false, false, false, 2, false, false);
  ASSERT_EQ(board.BlockCount(), 6);
  for (int32_t i = 0; i < 6; ++i) {
    const BFBoardBlock* b = board.GetBlockAt(i);
    EXPECT_EQ(b->Uid, static_cast<uint32_t>(i + 1));
    EXPECT_EQ(b->Position, BoardCoord(i % 3, i / 3));
    EXPECT_EQ(b->Color, BlockColor::Empty);
    const BFBoardCell* c = board.GetCellAt(i);
    EXPECT_EQ(c->Position, BoardCoord(i % 3, i / 3));
    EXPECT_EQ(c->Usable, CellUsableKind::Unusable);
    EXPECT_EQ(c->LastFillPass, -1);
  }
}

// Take has a path for a free snapshot and one that makes a new snapshot; both must hand out
// records that Release takes back once, and Create must copy every value to its own field.
TEST(SnapshotPoolTest, EmptyPoolMakesASnapshotAndAReleasedOneIsFilledAgain) {
  BFBlockEvent::ClearPool();
  ASSERT_EQ(BFBlockEvent::PoolCount(), 0);
  const int32_t taken = BFBlockEvent::TakenCount();
  BFBlockEvent* made = BFBlockEvent::Take();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(BFBlockEvent::TakenCount(), taken + 1);
  ASSERT_TRUE(BFBlockEvent::Release(made));
  EXPECT_FALSE(BFBlockEvent::Release(made));  // already back in the pool
  EXPECT_EQ(BFBlockEvent::PoolCount(), 1);

  BFBoardBlock block;
  block.Uid = 7;
  block.ParentUid = 8;
  block.SetPosition(2, 3);
  block.Setup(BlockColor::Red, BlockKind::G_Oven, BlockPropKind::None, BlockPropExtKind::None, 11, 12, 13, 14, 15, 16);
  block.GimmickHP = 21;
  block.Value01 = 24;
  block.Value02 = 25;
  block.Value03 = 26;
  block.HitCount = 27;
  BFBlockEvent* e = BFBlockEvent::Create(&block, 0.5f);
  EXPECT_EQ(e, made);  // the free snapshot comes back
  EXPECT_EQ(BFBlockEvent::PoolCount(), 0);
  EXPECT_EQ(e->Uid, 7u);
  EXPECT_EQ(e->ParentUid, 8u);
  EXPECT_EQ(e->Position, BoardCoord(2, 3));
  EXPECT_EQ(e->Color, BlockColor::Red);
  EXPECT_EQ(e->Kind, BlockKind::G_Oven);
  EXPECT_EQ(e->GimmickHP, 21);
  EXPECT_EQ(e->GimmickHPInit, 11);
  EXPECT_EQ(e->Value01, 24);
  EXPECT_EQ(e->Value01Init, 14);
  EXPECT_EQ(e->Value02, 25);
  EXPECT_EQ(e->Value02Init, 15);
  EXPECT_EQ(e->Value03, 26);
  EXPECT_EQ(e->Value03Init, 16);
  EXPECT_EQ(e->HitCount, 27);
  EXPECT_EQ(e->PropHP, 12);
  EXPECT_EQ(e->PropExtHP, 13);
  EXPECT_FLOAT_EQ(e->Delay, 0.5f);
  EXPECT_TRUE(BFBlockEvent::Release(e));
  EXPECT_EQ(BFBlockEvent::Create(nullptr, 0.0f), nullptr);
}

// A small ring that must wrap and grow: records come back first in, first out, across the
// growth and after a clear shrinks the ring back.
TEST(RecordPoolTest, RingKeepsOrderThroughWrapGrowthAndClear) {
  struct Rec : BFPoolLink {};
  BFRecordPool<Rec> pool(2);
  Rec* a = pool.Take();
  Rec* b = pool.Take();
  Rec* c = pool.Take();
  ASSERT_TRUE(pool.Release(a));
  ASSERT_TRUE(pool.Release(b));
  EXPECT_EQ(pool.Take(), a);  // the head moves on, so the next releases wrap
  ASSERT_TRUE(pool.Release(c));
  ASSERT_TRUE(pool.Release(a));  // full: the ring grows with b, c, a in order
  Rec stray;
  EXPECT_FALSE(pool.Release(&stray));
  EXPECT_EQ(pool.FreeCount(), 3);
  EXPECT_EQ(pool.Take(), b);
  EXPECT_EQ(pool.Take(), c);
  EXPECT_EQ(pool.Take(), a);
  EXPECT_EQ(pool.TakenCount(), 3);

  ASSERT_TRUE(pool.Release(a));
  pool.Clear();  // frees a; b and c stay taken
  EXPECT_EQ(pool.TakenCount(), 2);
  ASSERT_TRUE(pool.Release(b));
  ASSERT_TRUE(pool.Release(c));
  EXPECT_EQ(pool.Take(), b);
  ASSERT_TRUE(pool.Release(b));  // wraps in a ring of the first size again
  EXPECT_EQ(pool.Take(), c);
  EXPECT_EQ(pool.Take(), b);
  EXPECT_EQ(pool.FreeCount(), 0);
}

}  // namespace
