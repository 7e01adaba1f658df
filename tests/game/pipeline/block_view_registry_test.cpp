// Views handed out by uid and cell, hidden, and recycled at a safe point.
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Gives each test a nine by nine layout and a registry set up on it. The registry is handed a
// pointer to the layout, which is declared first and therefore destroyed last.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout.SetGrid(9, 9, 78, 78);
    registry.Setup(&layout, 1.0f);
    registry.ResetCellGrid();
  }
  BFBoardLayout layout;
  BFBlockViewRegistry registry;
};

TEST_F(RegistryTest, LookupsAnswerNullOutsideTheGridAndForUnknownUids) {
  // Setup makes 100 views in advance; creating a view takes one from this pool.
  EXPECT_EQ(registry.PooledCount(), 100);
  ASSERT_TRUE(registry.CreateView(7));
  // A uid can have only one view at a time, and 0 is no valid uid.
  EXPECT_FALSE(registry.CreateView(7));
  EXPECT_FALSE(registry.CreateView(0));
  BFBlockView* view = registry.FindByUid(7);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(registry.FindByUid(0), nullptr);
  EXPECT_EQ(registry.FindByUid(8), nullptr);
  EXPECT_EQ(registry.GetViewByIndex(0), view);
  EXPECT_EQ(registry.GetViewByIndex(1), nullptr);
  EXPECT_EQ(registry.GetViewByIndex(-1), nullptr);
  registry.PlaceView(view, 0, 0);
  EXPECT_EQ(registry.GetViewAtCell(0, 0), view);
  EXPECT_EQ(registry.GetViewAtCell(-1, 0), nullptr);
  EXPECT_EQ(registry.GetViewAtCell(9, 0), nullptr);
  EXPECT_EQ(registry.GetViewAtCell(0, 9), nullptr);
}

TEST_F(RegistryTest, PlacingOverAnotherViewOverwritesAndLeavesForeignSlotsAlone) {
  registry.CreateView(1);
  registry.CreateView(2);
  BFBlockView* a = registry.FindByUid(1);
  BFBlockView* b = registry.FindByUid(2);
  registry.PlaceView(a, 3, 3);
  // The slot simply changes hands: a is not told and still believes it stands at (3, 3).
  registry.PlaceView(b, 3, 3);
  EXPECT_EQ(registry.GetViewAtCell(3, 3), b);
  EXPECT_EQ(a->X, 3);
  // a's old slot holds b now, so moving a leaves it alone.
  registry.PlaceView(a, 4, 4);
  EXPECT_EQ(registry.GetViewAtCell(3, 3), b);
  EXPECT_EQ(registry.GetViewAtCell(4, 4), a);
}

TEST_F(RegistryTest, HidesStayRegisteredUntilTheRecycle) {
  registry.CreateView(5);
  registry.PlaceView(registry.FindByUid(5), 2, 2);
  EXPECT_TRUE(registry.HideByUid(5));
  // Hiding again still succeeds, because a hidden view stays registered until it is recycled.
  EXPECT_TRUE(registry.HideByUid(5));
  EXPECT_FALSE(registry.HideByUid(6));
  EXPECT_NE(registry.FindByUid(5), nullptr);
  EXPECT_TRUE(registry.QueueHide(5));
  EXPECT_FALSE(registry.QueueHide(6));
  // Hidden twice and queued once, the view is still recycled only once; a second return would push
  // the pool above 100.
  EXPECT_EQ(registry.RecycleHiddenViews(), 1);
  EXPECT_EQ(registry.FindByUid(5), nullptr);
  EXPECT_EQ(registry.GetViewAtCell(2, 2), nullptr);
  EXPECT_EQ(registry.ViewCount(), 0);
  EXPECT_EQ(registry.PooledCount(), 100);
  registry.FlushPendingHides();  // the queued uid is gone: nothing to hide
}

TEST_F(RegistryTest, The101stViewIsMadeOnDemand) {
  for (uint32_t uid = 1; uid <= 101; ++uid) ASSERT_TRUE(registry.CreateView(uid));
  EXPECT_EQ(registry.CreatedCount(), 101);
  EXPECT_EQ(registry.PooledCount(), 0);
  registry.ReleaseAllViews();
  // The extra view joins the pool on release, so the pool grows to 101 and does not shrink back to
  // 100.
  EXPECT_EQ(registry.PooledCount(), 101);
  EXPECT_EQ(registry.GetViewAtCell(0, 0), nullptr);
}

// A long infinite-mode stage: every turn ten blocks go and ten new uids come in; the hidden
// views are recycled at each turn start.
TEST_F(RegistryTest, SoakKeepsTheLiveViewCountBounded) {
  uint32_t nextUid = 1;
  std::vector<uint32_t> live;
  for (int i = 0; i < 81; ++i) {
    registry.CreateView(nextUid);
    registry.PlaceView(registry.FindByUid(nextUid), i % 9, i / 9);
    live.push_back(nextUid++);
  }
  int32_t maxViews = 0;
  for (int turn = 0; turn < 2000; ++turn) {
    registry.RecycleHiddenViews();
    for (int i = 0; i < 10; ++i) {
      // Steps of 13 over 81 entries do not repeat within ten, so no view made this turn is
      // replaced in the same turn. Turn 0 takes 0, 13, 26 and so on to 78, then wraps to 10.
      const size_t gone = static_cast<size_t>((turn * 7 + i * 13) % static_cast<int>(live.size()));
      const uint32_t uid = live[gone];
      const BFBlockView* view = registry.FindByUid(uid);
      const int32_t x = view->X;
      const int32_t y = view->Y;
      registry.QueueHide(uid);
      registry.CreateView(nextUid);
      // The new view takes the cell while the old one is still registered, so recycling the old
      // one later must not clear a slot it no longer holds.
      registry.PlaceView(registry.FindByUid(nextUid), x, y);
      live[gone] = nextUid++;
    }
    for (int frame = 0; frame < 30; ++frame) registry.UpdateFrame(1.0f / 60.0f, 1.0f / 60.0f);
    maxViews = std::max(maxViews, registry.ViewCount());
  }
  // 81 live views plus the ten that wait for the next turn's recycle; that stays below 100, so the
  // pool never has to make another.
  EXPECT_LE(maxViews, 91);
  EXPECT_LE(registry.CreatedCount(), 100);
  for (uint32_t uid : live) EXPECT_NE(registry.FindByUid(uid), nullptr);
  // A gap here would mean that recycling an old view had emptied its successor's cell.
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) EXPECT_NE(registry.GetViewAtCell(x, y), nullptr);
  }
}

TEST_F(RegistryTest, AnswersTheDirectorsQuestions) {
  registry.CreateView(3);
  EXPECT_TRUE(registry.HasView(3));
  EXPECT_FALSE(registry.IsAnyViewBusy());
  BFBlockView* view = registry.FindByUid(3);
  view->ChangeState(BFBlockViewStateType::Shuffle, view->GetStateParam(BFBlockViewStateType::Shuffle), false);
  EXPECT_TRUE(registry.IsAnyViewBusy());
  const engine::Vector2 p = registry.CellToWorld({0, 0});
  // Cell (0, 0) lies four cells of 78 left of the centre cell and four above it, with y growing
  // upwards: 4 * 78 = 312.
  EXPECT_FLOAT_EQ(p.x, -312.0f);
  EXPECT_FLOAT_EQ(p.y, 312.0f);
}

}  // namespace
