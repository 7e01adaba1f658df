// The board director: pooled records, the quiet modes and their deferred release, the
// board-wide records it builds itself, and its timings.
#include "present_fixture.h"

#include "game/core/time_util.h"
#include "game/rules/model/board_block.h"

#include <gtest/gtest.h>

namespace {

TEST_F(PresentTest, SetupPrewarmsEveryKindAndTheTwoBusiestDeep) {
  const BFRenderEventPool& pool = director.EventPool();
  EXPECT_EQ(pool.Count(BFRenderEventType::BlockDestroyList), 180);
  EXPECT_EQ(pool.Count(BFRenderEventType::FullStepDownDirect), 180);
  // Kinds 2 to 101 without 5 are 99 records. With the two pools of 180 that makes 459, so no
  // further kind holds a record.
  for (int32_t kind = 2; kind <= 101; ++kind) {
    if (kind == 5) continue;
    EXPECT_EQ(pool.Count(static_cast<BFRenderEventType>(kind)), 1) << kind;
  }
  EXPECT_EQ(pool.TotalCount(), 459);
}

TEST_F(PresentTest, ASecondSetupReusesTheRecordsOfTheFirst) {
  // A stage restart sets the director up again: the records of the last stage, idle, queued or
  // refused, come back once each and no new ones are made.
  auto* queued = director.CreateEvent<GimmickHitEvent>();
  // One record of this kind is prewarmed and already out, so this one is newly made and raises the
  // total from 459 to 460.
  auto* extra = director.CreateEvent<GimmickHitEvent>();
  ASSERT_TRUE(director.SubmitEvent(queued));
  // Suspended just for this submit, so that one record is in the queue and the other is held as
  // refused when Setup runs again.
  director.SetSuspended(true);
  director.SubmitEvent(extra);
  director.SetSuspended(false);

  ASSERT_TRUE(director.Setup(&board, &properties, &queue, &views));
  const BFRenderEventPool& pool = director.EventPool();
  EXPECT_EQ(pool.Count(BFRenderEventType::GimmickHit), 2);
  EXPECT_EQ(pool.TotalCount(), 460) << "the prewarmed records plus the one made on demand";
  // With nothing out any more, a further Setup must neither add records nor pool the same one
  // twice.
  ASSERT_TRUE(director.Setup(&board, &properties, &queue, &views));
  EXPECT_EQ(pool.TotalCount(), 460);
}

TEST_F(PresentTest, PlayedRecordsGoBackToTheirPoolAndAreReused) {
  auto* first = director.CreateEvent<GimmickHitEvent>();
  ASSERT_NE(first, nullptr);
  // The single prewarmed record is out, which makes the next call take the factory path.
  EXPECT_EQ(director.EventPool().Count(BFRenderEventType::GimmickHit), 0);
  auto* second = director.CreateEvent<GimmickHitEvent>();
  ASSERT_NE(second, nullptr) << "an empty pool falls back to the factory";
  EXPECT_NE(first, second);

  // A delay other than the default, so the zero read after playing proves that the record was
  // cleared on its way back to the pool.
  first->Delay = 0.5f;
  EXPECT_TRUE(director.SubmitEvent(first));
  EXPECT_TRUE(director.SubmitEvent(second));
  queue.PlayAll();
  EXPECT_EQ(director.EventPool().Count(BFRenderEventType::GimmickHit), 2) << "the pool grew to what was out at once";
  EXPECT_EQ(first->Delay, 0.0f);
  EXPECT_EQ(director.CreateEvent<GimmickHitEvent>(), first) << "oldest first";
}

TEST_F(PresentTest, CreateEventRefusesKindsWithoutRecordsAndTheWrongClass) {
  EXPECT_EQ(director.CreateEvent(BFRenderEventType::None), nullptr);
  EXPECT_EQ(director.CreateEvent(BFRenderEventType::MaxCount), nullptr);
  // Capturing starts after the two kinds without records, so the message looked for belongs to the
  // class mismatch.
  engine::ScopedLogCapture log;
  // The kind decides which pool is used and the template argument which class is expected. On a
  // mismatch the caller gets null and must not lose the record, hence the count of 1 below.
  EXPECT_EQ(director.CreateEvent<SwapSuccessEvent>(BFRenderEventType::SwapFailed), nullptr);
  EXPECT_TRUE(log.Contains("not of the requested record class"));
  EXPECT_EQ(director.EventPool().Count(BFRenderEventType::SwapFailed), 1) << "the record went back";
}

TEST_F(PresentTest, SubmitQueuesAndSetsBusyUntilTheQueueAndTheViewsAreIdle) {
  EXPECT_FALSE(director.IsBusy());
  director.EmitSwapSuccess(3, 4);
  ASSERT_EQ(queue.Queued.size(), 1u);
  auto* swap = dynamic_cast<SwapSuccessEvent*>(queue.Queued[0]);
  ASSERT_NE(swap, nullptr);
  EXPECT_EQ(swap->UidA, 3u);
  EXPECT_EQ(swap->UidB, 4u);
  EXPECT_TRUE(director.IsBusy());

  // Busy is cleared by UpdateFrame, and only when the queue is empty and no view is busy. The
  // queue is emptied first here, so the views alone hold the flag for one more frame.
  views.AnyBusy = true;
  queue.PlayAll();
  director.UpdateFrame();
  EXPECT_TRUE(director.IsBusy()) << "a view is still animating";
  views.AnyBusy = false;
  director.UpdateFrame();
  EXPECT_FALSE(director.IsBusy());
}

// What the resolver does in every quiet mode: submit first, then fill, and only at the end of
// the step may the record and its snapshots go back.
class QuietModeTest : public PresentTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    // True runs the test suspended, false runs it with the finish skipped. The base set-up comes
    // first because the mode is set on the director it leaves behind.
    if (GetParam()) {
      director.SetSuspended(true);
    } else {
      director.SetFinishSkipped(true);
    }
  }
};

TEST_P(QuietModeTest, RefusedRecordStaysWholeWhileFilledAndIsReleasedWithItsSnapshotsAtTheEndOfTheStep) {
  BFBlockEvent::ClearPool();
  BFBoardListPool lists;
  ASSERT_TRUE(lists.Init());

  auto* matched = director.CreateEvent<MatchedBlockDestroyListEvent>();
  // False means the record was not queued, yet the pointer stays good for writing: the director
  // keeps it in its refused list until the release. Callers can therefore fill a record without
  // looking at the result.
  EXPECT_FALSE(director.SubmitEvent(matched));
  EXPECT_FALSE(director.IsBusy());
  EXPECT_TRUE(queue.Queued.empty());

  // Filled after the refusal; a special's snapshot is shared with its own record.
  BFBlockEventList& list = lists.TakeEventList();
  BFBlockEvent* red = BFBlockEvent::Create(board.GetBlock(0, 0), 0.0f);
  BFBlockEvent* special = BFBlockEvent::Create(board.GetBlock(1, 0), 0.0f);
  list.push_back(red);
  list.push_back(special);
  matched->Set(list);
  auto* bomb = director.CreateEvent<ProcessCandyBombEvent>();
  director.SubmitEvent(bomb);
  // From here on two records point to the same snapshot, which is the case the release has to
  // handle.
  bomb->Set(special, false);

  EXPECT_EQ(director.EventPool().Count(BFRenderEventType::MatchedBlockDestroyList), 0)
      << "not back in the pool while its filler may still write to it";
  EXPECT_EQ(matched->Blocks, (BFBlockEventList{red, special}));
  EXPECT_EQ(director.RefusedEventCount(), 2);
  // Read after both snapshots were created, so the growth measured below comes from the release
  // alone. Releasing the shared one per record would show as 3 instead of 2.
  const int32_t freeBefore = BFBlockEvent::PoolCount();

  director.ReleaseRefusedEvents();
  EXPECT_EQ(BFBlockEvent::PoolCount(), freeBefore + 2) << "each snapshot once, the shared one too";
  EXPECT_FALSE(BFBlockEvent::Release(special)) << "already back in the pool";
  EXPECT_EQ(director.RefusedEventCount(), 0);
  EXPECT_EQ(director.EventPool().Count(BFRenderEventType::MatchedBlockDestroyList), 1);
  EXPECT_EQ(director.EventPool().Count(BFRenderEventType::ProcessCandyBomb), 1);
  // A pooled record must not keep pointers to snapshots that have gone back, or its next user
  // would see blocks of an old step.
  EXPECT_TRUE(matched->Blocks.empty());
  EXPECT_EQ(bomb->TriggerBlock, nullptr);
  EXPECT_TRUE(queue.Added.empty());
}

TEST_P(QuietModeTest, EveryStopAndTheDirectorsEndGiveRefusedRecordsBack) {
  // The snapshot pool is static and outlives a test. The absolute counts below hold only if it
  // starts empty.
  BFBlockEvent::ClearPool();
  {
    BFBoardDirector local;
    BFRecordingRenderQueue localQueue(local);
    local.Setup(&board, &properties, &localQueue);
    // Exactly one of the two modes is on, whichever way the parameter goes.
    local.SetSuspended(GetParam());
    local.SetFinishSkipped(!GetParam());
    auto* hit = local.CreateEvent<GimmickHitEvent>();
    local.SubmitEvent(hit);
    // The snapshot is attached after the refusal, so the director's end has to release what the
    // record holds by then, not what it held when submitted.
    hit->Set(BFBlockEvent::Create(board.GetBlock(0, 0), 0.0f));
  }
  EXPECT_EQ(BFBlockEvent::PoolCount(), 1) << "released when the director went away";

  auto* hit = director.CreateEvent<GimmickHitEvent>();
  director.SubmitEvent(hit);
  // The pool holds one snapshot at this point. Create takes it out and StopAll brings it back, so
  // the count is 1 again; a snapshot lost by the stop would leave 0.
  hit->Set(BFBlockEvent::Create(board.GetBlock(0, 0), 0.0f));
  director.StopAll();
  EXPECT_EQ(director.RefusedEventCount(), 0);
  EXPECT_EQ(BFBlockEvent::PoolCount(), 1);
  // The parameter is true for suspended, which is also when the routines are kept; a stop with the
  // finish skipped does not keep them.
  EXPECT_EQ(queue.LastKeepRoutines, GetParam()) << "a suspended stop keeps the routines";
}

INSTANTIATE_TEST_SUITE_P(SuspendedOrFinishSkipped, QuietModeTest, ::testing::Bool());

TEST_F(PresentTest, SuspendedDirectorTakesNoRecordsAndDoesNotStep) {
  director.SetSuspended(true);
  // Compared afterwards to show that a suspended emit returns before it takes a record. Nothing is
  // left to refuse, so the refused count stays 0 too.
  const int32_t pooled = director.EventPool().TotalCount();
  director.EmitSwapSuccess(1, 2);
  director.EmitShuffle(0, 2, 0, 2, 0.0f);
  director.EmitFullStepDown(0);
  director.EmitGimmickWarningTrain({1, 1}, 0.3f);
  EXPECT_EQ(director.EventPool().TotalCount(), pooled);
  EXPECT_EQ(director.RefusedEventCount(), 0);
  director.UpdateFrame();
  EXPECT_EQ(queue.UpdateCount, 0);
}

TEST_F(PresentTest, FinishSkippedRefusesEmitsButKeepsBusyAsItWas) {
  director.EmitSwapSuccess(1, 2);
  ASSERT_TRUE(director.IsBusy());
  director.SetFinishSkipped(true);
  // Unlike a suspended emit, this one does take a record and has it refused. That is why one
  // refused record is held until the next UpdateFrame.
  director.EmitFullStepDown(0);
  EXPECT_TRUE(director.IsBusy());
  EXPECT_EQ(queue.Queued.size(), 1u);
  EXPECT_EQ(director.RefusedEventCount(), 1);
  director.UpdateFrame();
  EXPECT_EQ(director.RefusedEventCount(), 0) << "the frame's steps are over";
  // Reset ends the mode and also drops the swap that is still queued, and busy goes with it.
  director.Reset();
  EXPECT_FALSE(director.IsFinishSkipped());
  EXPECT_FALSE(director.IsBusy());
  EXPECT_TRUE(queue.Queued.empty());
}

TEST_F(PresentTest, QueuedRecordListsSurviveARewindOfTheListPool) {
  BFBoardListPool lists;
  ASSERT_TRUE(lists.Init());
  BFBlockEventList& list = lists.TakeEventList();
  BFBlockEvent* a = BFBlockEvent::Create(board.GetBlock(0, 0), 0.0f);
  BFBlockEvent* b = BFBlockEvent::Create(board.GetBlock(1, 1), 0.0f);
  list = {a, b};
  auto* destroy = director.CreateEvent<BlockDestroyListEvent>();
  destroy->Delay = 1.0f;
  ASSERT_TRUE(director.SubmitEvent(destroy));
  // Set has to copy the list. Had the record kept a reference, the refill below would change what
  // it shows from a and b to c.
  destroy->Set(list, false);

  // The next turn: the processor rewinds its pool and refills the same list.
  lists.ResetAll();
  BFBlockEventList& reused = lists.TakeEventList();
  // Makes sure the test means something: the pool really hands out the same vector object again.
  ASSERT_EQ(&reused, &list);
  BFBlockEvent* c = BFBlockEvent::Create(board.GetBlock(0, 1), 0.0f);
  reused.push_back(c);

  ASSERT_EQ(queue.Queued.size(), 1u);
  EXPECT_EQ(destroy->Blocks, (BFBlockEventList{a, b}));
  // No record ever held c, so the test gives it back itself.
  BFBlockEvent::Release(c);
}

TEST_F(PresentTest, ShuffleCollectsOnlyMarkedPlainBlocksOfTheWindowColumnByColumn) {
  UseBoard(
      "R   G   Y   B\n"
      "Rx  G+j O   $Chocolate\n"
      "P   G   R   Y\n");
  // Window: columns 1..3, rows 0..1.
  board.SetWindow(1, 4, 0, 2);
  // All blocks are marked and one is unmarked again, so a block missing from the result is missing
  // for its own reason and not for want of a mark.
  for (BFBoardBlock* b : board.Blocks()) b->IsMarked = true;
  board.GetBlock(2, 0)->IsMarked = false;

  director.EmitShuffle(1, 4, 0, 2, 0.25f);
  ASSERT_EQ(queue.Queued.size(), 1u);
  auto* shuffle = dynamic_cast<ShuffleEvent*>(queue.Queued[0]);
  ASSERT_NE(shuffle, nullptr);
  // The record carries the window as it was passed in, with the maxima exclusive: 4 means that
  // column 3 is the last one taken.
  EXPECT_EQ(shuffle->MinX, 1);
  EXPECT_EQ(shuffle->MaxX, 4);
  EXPECT_EQ(shuffle->MinY, 0);
  EXPECT_EQ(shuffle->MaxY, 2);
  EXPECT_FLOAT_EQ(shuffle->Delay, 0.25f);
  std::vector<BoardCoord> cells;
  for (const BFBlockEvent* e : shuffle->Blocks) {
    // The wait of 0.25 s belongs to the record alone; the snapshots add none of their own.
    EXPECT_EQ(e->Delay, 0.0f);
    cells.push_back(e->Position);
  }
  // Not (0, y): outside; not (2, 0): unmarked; not the jelly, the stripe's column is outside,
  // not the chocolate; row 2 is below the window.
  EXPECT_EQ(cells, (std::vector<BoardCoord>{{1, 0}, {2, 1}, {3, 0}}));
}

TEST_F(PresentTest, ShuffleWithoutShufflableBlocksStillQueuesTheRecord) {
  // No block is marked here, so the record carries no blocks. It is queued all the same, whereas a
  // full step down without blocks queues nothing.
  director.EmitShuffle(0, 2, 0, 2, 0.0f);
  ASSERT_EQ(queue.Queued.size(), 1u);
  EXPECT_TRUE(dynamic_cast<ShuffleEvent*>(queue.Queued[0])->Blocks.empty());
}

TEST_F(PresentTest, FullStepDownWalksColumnsOuterFromTheTopIncludingRowsAboveTheWindow) {
  UseBoard(
      "R G Y\n"
      "B O P\n"
      "R G Y\n"
      "B O P\n");
  // The window is columns 0 and 1, rows 1 and 2. Column 2 and row 3 are left out, but row 0 above
  // the window is still walked, which gives three blocks per column.
  board.SetWindow(board.MinX(), 2, 1, 3);
  board.GetBlock(1, 0)->AddFallStep(1, {1, 0}, {1, 1}, BoardDirection::Top, BoardDirection::Top, false, 0, 0, false,
                                    FallStepPipeKind::None);
  board.GetBlock(1, 0)->SupplyMode = BlockSupplyMode::Manual;
  // Three falls at 0.05 add 0.15, below the cap of 0.3, so the scale is 1.15. With 0 falls it is
  // 1.
  properties.m_BlockFulldownstepAddTimeScalePerFulldown = 0.05f;
  properties.m_BlockFulldownstepMaxAddTimeScalePerFulldown = 0.3f;

  director.EmitFullStepDown(3);
  ASSERT_EQ(queue.Queued.size(), 1u);
  auto* fall = dynamic_cast<FullStepDownDirectEvent*>(queue.Queued[0]);
  ASSERT_NE(fall, nullptr);
  EXPECT_FLOAT_EQ(fall->TimeScale, 1.15f);
  std::vector<BoardCoord> cells;
  // Count tells how many paths are in use, so the walk stops there.
  for (int32_t i = 0; i < fall->Count; ++i) cells.push_back(fall->GetPath(i)->Block->Position);
  EXPECT_EQ(cells, (std::vector<BoardCoord>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  // Index 3 is the block at (1, 0): the three blocks of column 0 come first, and each column
  // starts at its top.
  const BlockMovePath* moving = fall->GetPath(3);
  ASSERT_EQ(moving->Steps.size(), 1u);
  EXPECT_EQ(moving->Steps[0].To, BoardCoord(1, 1));
  EXPECT_EQ(moving->SupplyMode, BlockSupplyMode::Manual);
  EXPECT_TRUE(fall->GetPath(0)->Steps.empty()) << "blocks that do not move are included";

  // The record takes its steps from the block at the moment of the emit. Once they are cleared,
  // the same index carries none.
  board.GetBlock(1, 0)->FallSteps.clear();
  director.EmitFullStepDown(0);
  ASSERT_EQ(queue.Queued.size(), 2u);
  EXPECT_FLOAT_EQ(dynamic_cast<FullStepDownDirectEvent*>(queue.Queued[1])->TimeScale, 1.0f);
  EXPECT_TRUE(dynamic_cast<FullStepDownDirectEvent*>(queue.Queued[1])->GetPath(3)->Steps.empty())
      << "a reused record carries this fill's steps only";
}

TEST_F(PresentTest, FullStepDownOnAnEmptyGridQueuesNothingAndKeepsTheRecordPooled) {
  // The maximum is exclusive, so 0 leaves no column to walk.
  board.SetWindow(board.MinX(), 0, board.MinY(), board.MaxY());
  director.EmitFullStepDown(0);
  EXPECT_TRUE(queue.Queued.empty());
  EXPECT_FALSE(director.IsBusy());
  // The full 180 shows that no record is left outside the pool when there is nothing to present.
  EXPECT_EQ(director.EventPool().Count(BFRenderEventType::FullStepDownDirect), 180);
}

TEST_F(PresentTest, MovingWalkAndBalloonTakeOnlyMovingBlocksInsideTheWindow) {
  UseBoard(
      "R G Y\n"
      "B O P\n"
      "R G Y\n");
  board.SetWindow(board.MinX(), 2, 1, board.MaxY());
  // The step leads from a cell to itself. It is enough here that the block has a fall step at all,
  // since that is what makes it count as moving.
  auto move = [&](int32_t x, int32_t y) {
    board.GetBlock(x, y)->AddFallStep(1, {x, y}, {x, y}, BoardDirection::Top, BoardDirection::Top, false, 0, 0, false,
                                      FallStepPipeKind::None);
  };
  move(0, 0);  // above the window
  move(2, 1);  // right of it
  // Added before (0, 1) on purpose: the paths must follow the column walk, not the order in which
  // the blocks got their steps.
  move(1, 2);
  move(0, 1);

  // Both emits read the same fall steps, so the first must leave them on the blocks for the
  // second.
  director.EmitMovingWalk();
  director.EmitMoveBalloon();
  ASSERT_EQ(queue.Queued.size(), 2u);
  EXPECT_EQ(queue.Added, (std::vector<BFRenderEventType>{BFRenderEventType::MovingWalkDirect,
                                                         BFRenderEventType::MoveBalloonDirect}));
  for (BFRenderEvent* record : queue.Queued) {
    auto* paths = dynamic_cast<BFRenderEventMovePaths*>(record);
    ASSERT_NE(paths, nullptr);
    ASSERT_EQ(paths->Count, 2);
    EXPECT_EQ(paths->GetPath(0)->Block->Position, BoardCoord(0, 1));
    EXPECT_EQ(paths->GetPath(1)->Block->Position, BoardCoord(1, 2));
  }

  queue.PlayAll();
  // The steps stay on the blocks after playing, so they are cleared by hand. Here blocks without
  // steps are skipped, unlike in the full step down, and a record without paths is not queued.
  for (BFBoardBlock* b : board.Blocks()) b->FallSteps.clear();
  director.EmitMovingWalk();
  EXPECT_TRUE(queue.Queued.empty()) << "nothing moves, nothing is queued";
}

TEST_F(PresentTest, TrainWarningCarriesTheCellAndTheDelay) {
  director.EmitTrainWarning({2, 3}, 0.4f);
  ASSERT_EQ(queue.Queued.size(), 1u);
  auto* warning = dynamic_cast<GimmickWarningTrainEvent*>(queue.Queued[0]);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->X, 2);
  EXPECT_EQ(warning->Y, 3);
  EXPECT_FLOAT_EQ(warning->Delay, 0.4f);
  // The render time is taken from the delays of the queued records, so a single warning gives its
  // own 0.4 s.
  EXPECT_FLOAT_EQ(director.GetRenderTime(), 0.4f);
}

TEST_F(PresentTest, FlightTimesFollowTheTuningAndAreZeroWhenSuspended) {
  // Each flight takes a minimum time plus distance / standard distance * direction time. The three
  // sets differ, so a value taken from the wrong set would change the result: fish 0.2 + 2.0 =
  // 2.2, bee 0.1 + 2.5 = 2.6, firecracker 0.05 + 2.0 = 2.05.
  properties.m_FishDirectionMinTime = 0.2f;
  properties.m_DestroyBlockMoveStandardDistance = 1.5f;
  properties.m_FishDirectionTime = 0.3f;
  properties.m_GimmickBeeExMoveMinSec = 0.1f;
  properties.m_GimmickBeeMoveStandardDistance = 2.0f;
  properties.m_GimmickBeeExMoveDirectionTime = 0.5f;
  properties.m_GimmickFirecrackerMoveMinSec = 0.05f;
  properties.m_GimmickFirecrackerMoveStandardDistance = 5.0f;
  properties.m_GimmickFirecrackerMoveDirectionTime = 1.0f;
  // (0, 0) to (3, 4) is 10 world units apart.
  const BoardCoord from{0, 0}, to{3, 4};
  EXPECT_FLOAT_EQ(director.GetFishFlightTime(from, to), 0.2f + 10.0f / 1.5f * 0.3f);
  EXPECT_FLOAT_EQ(director.GetBeeFlightTime(from, to), 0.1f + 10.0f / 2.0f * 0.5f);
  EXPECT_FLOAT_EQ(director.GetFirecrackerFlightTime(from, to), 0.05f + 10.0f / 5.0f * 1.0f);
  EXPECT_FLOAT_EQ(director.GetFishFlightTime(from, from), 0.2f) << "no distance: the minimum time";

  director.SetSuspended(true);
  EXPECT_EQ(director.GetFishFlightTime(from, to), 0.0f);
  EXPECT_EQ(director.GetBeeFlightTime(from, to), 0.0f);
  EXPECT_EQ(director.GetFirecrackerFlightTime(from, to), 0.0f);
}

TEST_F(PresentTest, RenderTimeAndAnimationLengthsAreZeroWhenSuspendedOrWithoutAView) {
  auto* a = director.CreateEvent<GimmickHitEvent>();
  auto* b = director.CreateEvent<GimmickHitEvent>();
  a->Delay = 0.7f;
  b->Delay = 0.3f;
  director.SubmitEvent(a);
  director.SubmitEvent(b);
  // After 0.6 s the shorter delay of 0.3 s has passed and the longer one has 0.1 s to go. The
  // answer is still the full 0.7.
  queue.Play(0.6f);
  EXPECT_FLOAT_EQ(director.GetRenderTime(), 0.7f) << "the delay, not the time still to wait";

  // A length is set for 5 alone; asking for 6 covers the case without one, which yields 0.
  views.AnimationLengths[5] = 0.45f;
  const auto frogShortMove = static_cast<BlockObjectAnimKind>(6);
  EXPECT_FLOAT_EQ(director.GetBlockAnimationLength(5, BlockType::Frog, frogShortMove), 0.45f);
  EXPECT_EQ(director.GetBlockAnimationLength(6, BlockType::Frog, frogShortMove), 0.0f);

  director.SetSuspended(true);
  EXPECT_EQ(director.GetRenderTime(), 0.0f);
  EXPECT_EQ(director.GetBlockAnimationLength(5, BlockType::Frog, frogShortMove), 0.0f);
}

// Completes after a fixed time on the path.
class FixedFallMotion final : public IBFFallMotion {
 public:
  explicit FixedFallMotion(float length) : m_Length(length) {}
  // The steps and the board are ignored. Only the pace is recorded, so a test can check what the
  // director passed on.
  void Setup(const std::vector<BFBlockFallStep>&, const BFBoardModel*, float secondsPerStep) override {
    SecondsPerStep = secondsPerStep;
    ++Setups;
  }
  // The time is counted from the start of the path, not from the last call. True ends the fall.
  bool Evaluate(float t) override {
    if (FirstT < 0.0f) FirstT = t;
    ++Evaluations;
    return t >= m_Length;
  }
  void Release() override { ++Releases; }

  float SecondsPerStep = 0.0f;
  // Negative until the first Evaluate, which marks it as not yet asked.
  float FirstT = -1.0f;
  int32_t Setups = 0;
  int32_t Evaluations = 0;
  int32_t Releases = 0;

 private:
  float m_Length;
};

// Gives the director a motion of known length and a frame time set by the test, so the estimate
// can be worked out by hand.
class FallEstimateTest : public PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    auto motion = std::make_unique<FixedFallMotion>(0.1f);
    // The director takes ownership in the next step; this pointer just watches and is valid while
    // the director keeps the motion.
    m_Motion = motion.get();
    director.SetFallMotion(std::move(motion));
    // Without a fall step the estimate would be 0 and the motion would not be asked.
    board.GetBlock(0, 0)->AddFallStep(1, {0, 0}, {0, 1}, BoardDirection::Top, BoardDirection::Top, false, 0, 0, false,
                                      FallStepPipeKind::None);
    properties.m_BlockFulldownstepMoveSecondPerTurn = 0.16f;
  }
  // The clock hooks are static, so a fixed frame time left in place would reach the tests that run
  // later.
  void TearDown() override { BFTimeUtil::ResetEngineClockHooks(); }
  void SmoothFrame(float dt) {
    BFTimeUtil::EngineClockHooks hooks;
    // The frame time is captured by value because the hook is called long after this function has
    // returned.
    hooks.smoothDeltaTime = [dt] { return dt; };
    BFTimeUtil::SetEngineClockHooks(hooks);
  }
  FixedFallMotion* m_Motion = nullptr;
};

TEST_F(FallEstimateTest, WaitsWholeFramesForTheStartDelayAndCarriesTheOvershootIntoTheFall) {
  SmoothFrame(0.02f);
  // 12 frames make 0.24 s, short of 0.25, so the wait takes 13. The motion is asked at 0.03, 0.05,
  // 0.07, 0.09 and 0.11, where it ends. The result is the wait plus the time on the path, 0.37 s,
  // with the carried 0.01 s contained in both.
  const float time = director.GetFallPresentationTime(board.GetBlock(0, 0), 0.25f, 1.0f);
  // 13 frames of waiting (0.26 s), 0.01 s carried, then frames until the motion reaches 0.1 s.
  EXPECT_NEAR(m_Motion->FirstT, 0.03f, 1e-5f);
  EXPECT_NEAR(time, 0.26f + 0.11f, 1e-4f);
  EXPECT_FLOAT_EQ(m_Motion->SecondsPerStep, 0.16f);
  EXPECT_EQ(m_Motion->Releases, 1);

  EXPECT_EQ(director.GetFallPresentationTime(board.GetBlock(1, 0), 0.25f, 1.0f), 0.0f) << "no fall steps";
  director.SetSuspended(true);
  EXPECT_EQ(director.GetFallPresentationTime(board.GetBlock(0, 0), 0.25f, 1.0f), 0.0f);
}

TEST_F(FallEstimateTest, EndsWithoutAUsableFrameTime) {
  // With frames of 0 s neither the wait nor the fall would move on, so the estimate must not
  // depend on the clock alone to finish. The bounds leave open which step replaces it.
  SmoothFrame(0.0f);
  const float time = director.EstimateFallTime(board.GetBlock(0, 0), 0.25f, 0.0f);
  EXPECT_GT(time, 0.25f);
  EXPECT_LT(time, 1.0f);
}

}  // namespace

namespace {

TEST_F(PresentTest, TheHandsWarningsAreQueuedWithTheirCellAndTheWeaponFlightOnlyWhenTheScreenWantsIt) {
  director.EmitImpossibleSwapBlockWarning({1, 0}, true);
  director.EmitImpossibleSelectBlockWarning({0, 1});
  EXPECT_FALSE(director.EmitReadyForActiveSkill()) << "no screen has said the weapon is charged";
  bool needed = false;
  // The director keeps the query and asks it on each emit, so changing the captured flag is enough
  // to change the answer.
  director.SetActiveSkillDirectQuery([&] { return needed; });
  EXPECT_FALSE(director.EmitReadyForActiveSkill());
  needed = true;
  EXPECT_TRUE(director.EmitReadyForActiveSkill());
  // The two declined emits left nothing behind: the queue holds the two warnings and the one
  // weapon record, in the order they were emitted.
  ASSERT_EQ(queue.Queued.size(), 3u);
  auto* swap = dynamic_cast<ImpossibleSwapBlockWarningEvent*>(queue.Queued[0]);
  ASSERT_NE(swap, nullptr);
  EXPECT_EQ(swap->Cell, (BoardCoord{1, 0}));
  EXPECT_TRUE(swap->WallBlocked);
  auto* select = dynamic_cast<ImpossibleSelectBlockWarningEvent*>(queue.Queued[1]);
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->Cell, (BoardCoord{0, 1}));
  EXPECT_NE(dynamic_cast<ReadyForActiveSkillEvent*>(queue.Queued[2]), nullptr);
  // Headless play shows nothing.
  director.SetSuspended(true);
  // The query still says yes, so this refusal comes from the suspension.
  EXPECT_FALSE(director.EmitReadyForActiveSkill());
}

}  // namespace
