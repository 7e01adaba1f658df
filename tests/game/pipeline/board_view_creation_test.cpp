// Making a board's block views at once and spread over frames, the operations on every view, and
// the records that ask views to be free.
#include "engine/core/game_object.h"
#include "game/pipeline/block_view_move_states.h"
#include "game/pipeline/gimmick_view_states.h"
#include "game/rules/model/board_block.h"
#include "game/rules/records/flow_events.h"
#include "overlay_fixture.h"
#include "tests/support/engine_fixture.h"

#include <string>

namespace {

// Colour index is (x + 2y) mod 5, so neighbours in a row differ by one and neighbours in a column
// by two: no two touching cells share a colour. PlainBoard(3, 2) gives "R G Y", then "Y B P", each
// row closed by a newline.
std::string PlainBoard(int32_t width, int32_t height) {
  const char* colours = "RGYBP";
  std::string text;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      text += colours[(x + 2 * y) % 5];
      text += x + 1 < width ? " " : "\n";
    }
  }
  return text;
}

// Every cell of the 3x3 text gets a view, whatever it holds. The unusable cell (1, 0) is told from
// the empty cell (2, 0) by the active flag: the first is inactive, the second active but not
// visible.
TEST_F(OverlayTest, UnusableCellsGetInactiveViewsAndEmptyCellsOrCoveredPartsInvisibleOnes) {
  UseBoard("R # .\n$Duck2x2 & G\n& & Y");
  EXPECT_EQ(registry.ViewCount(), 9);
  EXPECT_TRUE(ViewAt(0, 0)->IsDrawn());
  EXPECT_FALSE(ViewAt(1, 0)->IsActive());
  EXPECT_FALSE(ViewAt(1, 0)->IsDrawn());
  EXPECT_TRUE(ViewAt(2, 0)->IsActive());
  EXPECT_FALSE(ViewAt(2, 0)->IsVisible());
  EXPECT_TRUE(ViewAt(0, 1)->IsDrawn());
  // The covered parts of the 2x2 block have views of their own on their cells.
  for (auto [x, y] : {std::pair{1, 1}, {0, 2}, {1, 2}}) {
    ASSERT_NE(ViewAt(x, y), nullptr);
    // The view's own X shows that it belongs to the covered cell and is not the big block's view
    // returned a second time.
    EXPECT_EQ(ViewAt(x, y)->X, x);
    EXPECT_TRUE(ViewAt(x, y)->IsActive());
    EXPECT_FALSE(ViewAt(x, y)->IsVisible());
  }
}

TEST_F(OverlayTest, OnAMultiRoundBoardOnlyTheWindowIdlesAndRowsAwayFromItHideTheirVisuals) {
  ParseBoard(PlainBoard(3, 9));
  board.SetRowsPerRound(3);
  // The row range is half open: 3 to 6 means rows 3, 4 and 5, which is why the idle check below
  // stops before 6.
  board.SetWindow(board.MinX(), board.MaxX(), 3, 6);
  Present();
  for (int32_t y = 0; y < 9; ++y) {
    SCOPED_TRACE(y);
    const BFBlockView* view = ViewAt(1, y);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(view->IsIdleParticleActive(), 3 <= y && y < 6);
    // One row above the window and the first row after it still show.
    EXPECT_EQ(view->IsRootObjectActive(), 2 <= y && y <= 6);
  }
  // The same margin applies as for the window: asking for rows from 5 on also shows row 4. Row 9
  // is past the last row, so the range simply runs to the bottom of the board.
  director.ShowViewsInRows(5, 9);
  for (int32_t y = 0; y < 9; ++y) EXPECT_EQ(ViewAt(0, y)->IsRootObjectActive(), y >= 4) << y;
  director.StopIdleParticles();
  // Row 4 lies in the window and was idling after Present, so a false here can only come from the
  // stop.
  EXPECT_FALSE(ViewAt(0, 4)->IsIdleParticleActive());
}

TEST_F(OverlayTest, ImmediateCreationOpensAHitCuckooShowingItsFigureAndOtherGimmicksInTheirHitState) {
  ParseBoard("$Cuckoo $Brick:3 R");
  // The hit counts are written after parsing and before Present, because creation picks each
  // view's first state from them. The cuckoo's count of 2 comes back as its view's HitLevel; the
  // plain block has no hits and starts in no state.
  board.GetBlock(0, 0)->HitCount = 2;
  board.GetBlock(1, 0)->HitCount = 1;
  Present();
  EXPECT_EQ(ViewAt(0, 0)->CurrentStateType(), BFBlockViewStateType::GimmickShow);
  EXPECT_EQ(ViewAt(0, 0)->HitLevel, 2);
  EXPECT_EQ(ViewAt(1, 0)->CurrentStateType(), BFBlockViewStateType::GimmickHit);
  EXPECT_EQ(ViewAt(2, 0)->CurrentStateType(), BFBlockViewStateType::None);
}

TEST_F(OverlayTest, CreationShowsNothingWhileSuspendedAndGivesEverySnapshotBack) {
  ParseBoard(PlainBoard(3, 3));
  Prepare();
  // The baseline is read after Prepare, so snapshots held by the setup itself do not count against
  // the creation calls.
  const int32_t taken = BFBlockEvent::TakenCount();
  director.SetSuspended(true);
  director.CreateViewsForBoard();
  EXPECT_EQ(registry.ViewCount(), 0);
  director.SetSuspended(false);
  director.CreateViewsForBoard();
  // Exactly nine: the suspended call left nothing behind that the second call could add to.
  EXPECT_EQ(registry.ViewCount(), 9);
  EXPECT_EQ(BFBlockEvent::TakenCount(), taken);
}

TEST_F(OverlayTest, RefreshAllViewsEndsThePossibleSwapHintUnlessSuspended) {
  UseBoard("R G");
  BFBlockView* hinted = ViewAt(0, 0);
  // The hint is entered by hand, and the assert after it keeps the test from passing on a view
  // that never showed one.
  hinted->ChangeState(BFBlockViewStateType::PossibleSwap, hinted->GetStateParam<PossibleSwapViewStateParam>(), false);
  ASSERT_EQ(hinted->CurrentStateType(), BFBlockViewStateType::PossibleSwap);
  director.SetSuspended(true);
  director.RefreshAllViews();
  EXPECT_EQ(hinted->CurrentStateType(), BFBlockViewStateType::PossibleSwap);
  director.SetSuspended(false);
  director.RefreshAllViews();
  EXPECT_EQ(hinted->CurrentStateType(), BFBlockViewStateType::Idle);
  // Only the hinted view is moved to Idle; a view in no state stays in none.
  EXPECT_EQ(ViewAt(1, 0)->CurrentStateType(), BFBlockViewStateType::None);
}

TEST_F(OverlayTest, FlaggedBlocksTurnGreyWithTheCementOverlaysAndClearingTheWindowUndoesBoth) {
  UseBoard("R+m G+m\nY B");
  std::vector<BFBoardBlock*> plain{board.GetBlock(1, 1)};
  director.FlagBlockViews(&plain);
  EXPECT_TRUE(ViewAt(1, 1)->IsGrayMode());
  EXPECT_TRUE(grid.Gray.empty()) << "no cement among the flagged blocks";
  // A null entry in the list and, below, a null list are both accepted and skipped. One block with
  // cement is enough to turn all the shown cement overlays grey, including those around the
  // unflagged cell (1, 0).
  std::vector<BFBoardBlock*> cement{board.GetBlock(0, 0), nullptr};
  director.FlagBlockViews(&cement);
  director.FlagBlockViews(nullptr);
  EXPECT_TRUE(ViewAt(0, 0)->IsGrayMode());
  // Every shown cement overlay (the six vertices around the two cells) and no other.
  EXPECT_EQ(grid.Gray.size(), 6u);
  for (const auto& [key, gray] : grid.Gray) EXPECT_TRUE(gray);

  // One clear undoes both earlier calls: grey views add up over calls until then.
  director.ClearGrayViews();
  EXPECT_FALSE(ViewAt(0, 0)->IsGrayMode());
  EXPECT_FALSE(ViewAt(1, 1)->IsGrayMode());
  for (const auto& [key, gray] : grid.Gray) EXPECT_FALSE(gray);
}

// Adds a ticking engine to the overlay fixture, since a spread creation runs as a routine and
// moves on only with frames.
class SpreadCreationTest : public OverlayTestOf<engine::testing::EngineTest> {
 protected:
  // Routines belong to a component, so the tests need a live object to start them on; destroying
  // it ends them.
  SpreadCreationTest() { m_Host = engine::GameObject::Create("host")->AddComponent<engine::testing::Plain>(); }
  engine::testing::Plain* m_Host = nullptr;
};

TEST_F(SpreadCreationTest, EightyOneBlocksTakeSeventeenWaitsThenTheOverlaysOneFamilyPerFrame) {
  ParseBoard(PlainBoard(9, 9));
  // One jelly and one brick give two overlay families something to draw, so the frame each family
  // is drawn in can be told apart.
  board.GetBlock(0, 0)->Prop = BlockPropKind::Jelly;
  board.GetBlock(8, 8)->Kind = BlockKind::G_Brick;
  Prepare();
  engine::RoutineHandle run = m_Host->StartRoutine(director.CreateViewsForBoardSpread());
  // StartRoutine runs up to the first wait, so the first batch of five exists before any tick.
  // Fifteen more batches make 80, and the 81st block needs a batch of its own.
  EXPECT_EQ(registry.ViewCount(), 5);
  for (int32_t wait = 1; wait <= 15; ++wait) engine().Tick();
  EXPECT_EQ(registry.ViewCount(), 80);
  engine().Tick();
  EXPECT_EQ(registry.ViewCount(), 81) << "the last view comes after the 16th wait";
  EXPECT_TRUE(grid.Shown.empty());
  engine().Tick();
  // The 17th wait is over: the jelly is drawn in that frame, the brick in the next.
  EXPECT_FALSE(grid.MasksOf(BFOverlayFamily::Jelly).empty());
  EXPECT_TRUE(grid.MasksOf(BFOverlayFamily::Brick).empty());
  engine().Tick();
  EXPECT_FALSE(grid.MasksOf(BFOverlayFamily::Brick).empty());
  // Link brick, chocolate, mushroom and cement, then the wait after the last family.
  for (int32_t i = 0; i < 5; ++i) {
    // Checked before each tick, so the routine must end on the fifth one and not earlier.
    EXPECT_TRUE(run.IsRunning());
    engine().Tick();
  }
  EXPECT_FALSE(run.IsRunning());
}

TEST_F(SpreadCreationTest, SpreadCreationOpensEveryHitGimmickInItsHitStateCuckoosIncluded) {
  ParseBoard("$Cuckoo R G");
  board.GetBlock(0, 0)->HitCount = 2;
  Prepare();
  // Snapshots are handed over directly here. Two fit in the first batch, so both views exist as
  // soon as StartRoutine returns.
  BFBlockEventList snapshots{BFBlockEvent::Create(board.GetBlock(0, 0), 0.0f),
                             BFBlockEvent::Create(board.GetBlock(1, 0), 0.0f)};
  engine::RoutineHandle run = m_Host->StartRoutine(director.CreateViewsSpread(snapshots));
  BFBlockView* cuckoo = ViewAt(0, 0);
  ASSERT_NE(cuckoo, nullptr);
  // This differs from immediate creation, which opens a hit cuckoo in GimmickShow.
  EXPECT_EQ(cuckoo->CurrentStateType(), BFBlockViewStateType::GimmickHit);
  EXPECT_EQ(cuckoo->GetStateParam<GimmickHitViewStateParam>()->Level, 2);
  engine().Tick();
  EXPECT_FALSE(run.IsRunning()) << "two snapshots take one wait";
}

}  // namespace

namespace {

TEST_F(SpreadCreationTest, ASpreadCreationEndedWithItsHostGivesBackTheSnapshotsItDidNotReach) {
  ParseBoard(PlainBoard(4, 3));
  Prepare();
  const int32_t taken = BFBlockEvent::TakenCount();
  // Twelve snapshots are taken and five used before the first wait, which leaves seven in the
  // routine's hands when its host goes.
  engine::RoutineHandle run = m_Host->StartRoutine(director.CreateViewsForBoardSpread());
  EXPECT_EQ(registry.ViewCount(), 5);
  engine::Object::DestroyImmediate(m_Host->GetGameObject());
  // The component went with its object, so the pointer must not be used again.
  m_Host = nullptr;
  // A frame passes to show that no further batch is made after the host is gone.
  engine().Tick();
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(registry.ViewCount(), 5);
  EXPECT_EQ(BFBlockEvent::TakenCount(), taken);
}

}  // namespace

TEST_F(OverlayTest, AFailedSwapIsQueuedOnlyForTwoIdleViews) {
  UseBoard("R G Y\nB P R");
  const uint32_t a = board.GetBlock(0, 0)->Uid;
  const uint32_t b = board.GetBlock(1, 0)->Uid;
  const uint32_t c = board.GetBlock(2, 0)->Uid;
  director.EmitSwapFailed(a, b);
  ASSERT_EQ(queue.Added.size(), 1u);
  // The record carries the two uids in the order they were given.
  auto* record = dynamic_cast<SwapFailedEvent*>(queue.Queued.back());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->UidA, a);
  EXPECT_EQ(record->UidB, b);
  queue.PlayAll();

  // The second block still bounces from an earlier refusal: a bounce over it would fight its tween.
  auto* param = ViewAt(1, 0)->GetStateParam<SwapFailedViewStateParam>();
  param->Set(1, 0, 0, 0, 0.3f, false, 78.0f);
  ViewAt(1, 0)->ChangeState(BFBlockViewStateType::SwapFailed, param, true);
  // Precondition for the refusals below: without a busy view they would prove nothing.
  ASSERT_TRUE(ViewAt(1, 0)->IsBusy());
  // Four refusals in turn: the busy view as second block, the busy view as first, a uid no block
  // has, and uid zero.
  director.EmitSwapFailed(c, b);
  director.EmitSwapFailed(b, c);
  director.EmitSwapFailed(c, 999999u);
  director.EmitSwapFailed(0u, c);
  EXPECT_EQ(queue.Added.size(), 1u) << "a busy or missing view takes no record";
  director.SetSuspended(true);
  // Both uids come from blocks on the board, yet suspension keeps the record out of the queue.
  director.EmitSwapFailed(a, board.GetBlock(0, 1)->Uid);
  director.SetSuspended(false);
  EXPECT_EQ(queue.Added.size(), 1u);
}
