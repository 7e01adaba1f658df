// Presentation records: kinds, the factory, Set orders, move paths and what Reset forgets.
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_list_pool.h"
#include "game/rules/records/render_events.h"
#include "game/rules/records/render_factory.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>
#include <vector>

namespace {

// Other tests reach kinds by casting numbers, such as 30, 99 or the range 1 to 101. An enumerator
// inserted in the middle would shift the later values and make those casts mean other kinds.
TEST(RenderEventType, ValuesArePinned) {
  struct Pin {
    BFRenderEventType type;
    int32_t value;
  };
  const Pin pins[] = {
      {BFRenderEventType::None, 0},
      {BFRenderEventType::BlockDestroyList, 1},
      {BFRenderEventType::MatchedBlockDestroyList, 2},
      {BFRenderEventType::FinishTimeMakeSpecialBlockRemainMoveTurn, 4},
      {BFRenderEventType::FullStepDownDirect, 5},
      {BFRenderEventType::MovingWalkDirect, 6},
      {BFRenderEventType::MoveBalloonDirect, 7},
      {BFRenderEventType::ReadyForActiveSkill, 10},
      {BFRenderEventType::SwapSuccess, 11},
      {BFRenderEventType::MergeSuccess, 14},
      {BFRenderEventType::SwapFailed, 15},
      {BFRenderEventType::Shuffle, 16},
      {BFRenderEventType::PossibleMatch, 17},
      {BFRenderEventType::MakeSpecialBlock, 18},
      {BFRenderEventType::PlaySound, 19},
      {BFRenderEventType::CellIceDestroy, 20},
      {BFRenderEventType::CellGrassDestroy, 23},
      {BFRenderEventType::ChangeCellOil, 25},
      {BFRenderEventType::DestroyRailroadCell, 26},
      {BFRenderEventType::MoveTragetMissionCookieBox2x2, 30},
      {BFRenderEventType::CompleteCarpetMission, 34},
      {BFRenderEventType::ProcessFish, 35},
      {BFRenderEventType::ProcessCandyRainbow, 39},
      {BFRenderEventType::ProcessFishFish, 40},
      {BFRenderEventType::ProcessDiagonalCandyBomb, 47},
      {BFRenderEventType::ProcessCandyRainbowCandyRainbow, 52},
      {BFRenderEventType::GimmickProcessBigCandy, 53},
      {BFRenderEventType::GimmickRedBrickBlock, 54},
      {BFRenderEventType::GimmickHit, 55},
      {BFRenderEventType::GimmickChangeRabbitCandy, 70},
      {BFRenderEventType::GimmickMoveTrain, 71},
      {BFRenderEventType::GimmickWarningTrain, 72},
      {BFRenderEventType::GimmickMissionCuckoo, 78},
      {BFRenderEventType::GimmickChangeTypeLight3x3, 81},
      {BFRenderEventType::ProcessGimmickWingBomb, 82},
      {BFRenderEventType::ProcessGimmickDiamondBomb, 85},
      {BFRenderEventType::SkillBlockDestroy, 86},
      {BFRenderEventType::SkillBlockTypeChange, 87},
      {BFRenderEventType::SkillFishUpgrade, 88},
      {BFRenderEventType::AddQuestValue, 89},
      {BFRenderEventType::IncMaxMissionCount, 93},
      {BFRenderEventType::ImpossibleSwapBlockWarning, 94},
      {BFRenderEventType::StageStartDirect, 98},
      {BFRenderEventType::MakeSpecialBlockExpalin, 99},
      {BFRenderEventType::MoveToStartMultiRound, 101},
      {BFRenderEventType::MaxCount, 102},
  };
  for (const Pin& p : pins) EXPECT_EQ(static_cast<int32_t>(p.type), p.value);
  static_assert(sizeof(BFRenderEventType) == 4);
}

TEST(RenderFactory, MakesTheKindsOwnClassForEveryKind) {
  std::set<int32_t> seen;
// BF_RENDER_EVENT_CLASSES expands this check once for each pair of kind and class it lists. typeid
// compares the exact dynamic type, where a dynamic_cast would also accept a derived class. The
// insert fails if a kind is listed twice.
#define BF_CHECK(kind, cls) \
  { \
    auto record = BFRenderFactory::CreateEvent(BFRenderEventType::kind); \
    ASSERT_NE(record, nullptr) << #kind; \
    EXPECT_EQ(typeid(*record), typeid(cls)) << #kind; \
    EXPECT_EQ(record->Type, BFRenderEventType::kind) << #kind; \
    EXPECT_EQ(cls::kType, BFRenderEventType::kind) << #kind; \
    EXPECT_EQ(record->Delay, 0.0f); \
    EXPECT_EQ(record->Elapsed, 0.0f); \
    EXPECT_TRUE(seen.insert(static_cast<int32_t>(record->Type)).second) << #kind; \
  }
  BF_RENDER_EVENT_CLASSES(BF_CHECK)
#undef BF_CHECK
  // One class per kind, 1 to 101, nothing missing.
  EXPECT_EQ(seen.size(), 101u);
  // 101 distinct whole numbers with a lowest of 1 and a highest of 101 leave no room for a gap.
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 101);
}

// The kinds are given by number because enumerators 30 and 99 are spelled differently from their
// classes (Traget and Target, Expalin and Explain).
TEST(RenderFactory, MisspelledKindsMakeCorrectlyNamedClasses) {
  auto cookie = BFRenderFactory::CreateEvent(static_cast<BFRenderEventType>(30));
  EXPECT_NE(dynamic_cast<MoveTargetMissionCookieBox2x2Event*>(cookie.get()), nullptr);
  auto explain = BFRenderFactory::CreateEvent(static_cast<BFRenderEventType>(99));
  EXPECT_NE(dynamic_cast<MakeSpecialBlockExplainEvent*>(explain.get()), nullptr);
}

TEST(RenderFactory, UnknownKindsMakeNothing) {
  // 0 and 102 are None and MaxCount, the values directly outside the range of real kinds; -1 and
  // 1000 lie further out. The factory answers each with null, so callers working from a raw number
  // have to check the result.
  for (int32_t value : {0, 102, -1, 1000}) {
    EXPECT_EQ(BFRenderFactory::CreateEvent(static_cast<BFRenderEventType>(value)), nullptr) << value;
  }
}

TEST(RenderEventPool, IsFifoPerKindAndRefusesOutsideTheKeys) {
  BFRenderEventPool pool;
  // These records live on the stack, so the pool may store their addresses but must not delete
  // them, not even in Release while one is still pooled.
  SwapSuccessEvent a, b;
  EXPECT_FALSE(pool.Return(a.Type, &a)) << "no pool before Setup";
  EXPECT_EQ(pool.Take(a.Type), nullptr);

  pool.Setup();
  // Setup opens a queue for each kind but creates no records, so a null from Take means the caller
  // has to make one.
  EXPECT_EQ(pool.Take(BFRenderEventType::SwapSuccess), nullptr) << "empty after Setup";
  EXPECT_TRUE(pool.Return(a.Type, &a));
  EXPECT_TRUE(pool.Return(b.Type, &b));
  EXPECT_FALSE(pool.Return(BFRenderEventType::MaxCount, &a));
  EXPECT_FALSE(pool.Return(static_cast<BFRenderEventType>(-1), &a));
  EXPECT_FALSE(pool.Return(a.Type, nullptr));
  EXPECT_EQ(pool.Take(BFRenderEventType::SwapFailed), nullptr) << "pooled under its own kind only";
  // The record returned first comes out first.
  EXPECT_EQ(pool.Take(BFRenderEventType::SwapSuccess), &a);
  EXPECT_EQ(pool.Take(BFRenderEventType::SwapSuccess), &b);
  EXPECT_EQ(pool.Take(BFRenderEventType::MaxCount), nullptr);

  // One record is left in the pool on purpose. After Release it can no longer be taken, and
  // returns are refused again as they were before Setup.
  pool.Return(a.Type, &a);
  pool.Release();
  EXPECT_EQ(pool.Take(BFRenderEventType::SwapSuccess), nullptr);
  EXPECT_FALSE(pool.Return(a.Type, &a));
}

// Takes and returns interleaved, the queue never running dry: the oldest record still comes
// first, and the count holds, however the taken front is given back.
TEST(RenderEventPool, StaysFifoWhenTakesAndReturnsInterleave) {
  BFRenderEventPool pool;
  pool.Setup();
  // Sized once and never grown, because the pool keeps the addresses of the elements. The test
  // uses 33 of the 40: 3 up front and one in each of 30 rounds.
  std::vector<SwapSuccessEvent> records(40);
  size_t returned = 0;
  size_t taken = 0;
  for (; returned < 3; ++returned) pool.Return(records[returned].Type, &records[returned]);
  for (int32_t round = 0; round < 30; ++round) {
    pool.Return(records[returned].Type, &records[returned]);
    ++returned;
    // Every third round skips the take, so the queue grows slowly and never empties: from 3
    // records to 13 after 30 rounds, with 33 returned and 20 taken. Front and back both keep
    // moving, which a plain fill and drain would not exercise.
    if (round % 3 != 2) {
      ASSERT_EQ(pool.Take(BFRenderEventType::SwapSuccess), &records[taken]) << "round " << round;
      ++taken;
    }
    ASSERT_EQ(pool.Count(BFRenderEventType::SwapSuccess), static_cast<int32_t>(returned - taken));
  }
  while (taken < returned) ASSERT_EQ(pool.Take(BFRenderEventType::SwapSuccess), &records[taken++]);
  EXPECT_EQ(pool.Take(BFRenderEventType::SwapSuccess), nullptr);
  EXPECT_EQ(pool.TotalCount(), 0);
}

TEST(RenderEvent, WaitsUntilElapsedReachesDelayAndResetKeepsElapsed) {
  GimmickHitEvent e;
  EXPECT_TRUE(e.IsReady()) << "delay 0 is ready on its first update";
  e.Delay = 0.5f;
  e.UpdateTime(0.3f);
  EXPECT_FALSE(e.IsReady());
  e.UpdateTime(0.2f);
  EXPECT_TRUE(e.IsReady());
  // Reset clears the delay but not the waited time, so reusing a record also needs ResetElapsed.
  // With 0.5 s left over, a new delay of 0.5 would count as ready at once.
  e.Reset();
  EXPECT_EQ(e.Delay, 0.0f);
  EXPECT_FLOAT_EQ(e.Elapsed, 0.5f);
  e.ResetElapsed();
  EXPECT_EQ(e.Elapsed, 0.0f);
}

// Set argument orders that differ from the field orders, or are easy to get wrong.
TEST(RenderEventSet, WritesFieldsInTheDocumentedArgumentOrder) {
  // Blank snapshots, used for their addresses alone. Each check passes different ones, so swapped
  // arguments show up.
  BFBlockEvent s1, s2, s3;
  {
    ChangeCellOilEvent e;
    // Hit points come before the mission index. Both are plain integers, so a swapped call would
    // still compile.
    e.Set({1, 2}, {3, 4}, 1, 2);
    EXPECT_EQ(e.From, BoardCoord(1, 2));
    EXPECT_EQ(e.To, BoardCoord(3, 4));
    EXPECT_EQ(e.Hp, 1);
    EXPECT_EQ(e.MissionIndex, 2);
  }
  {
    ProcessStripeEvent e;
    e.Set(7u, {2, 5}, BlockColor::Green, BlockKind::StripeY);
    EXPECT_EQ(e.Uid, 7u);
    EXPECT_EQ(e.Position, BoardCoord(2, 5));
    EXPECT_EQ(e.Color, BlockColor::Green);
    EXPECT_EQ(e.Kind, BlockKind::StripeY);
  }
  {
    FinishTimeMakeSpecialBlockRemainMoveTurnEvent e;
    // StripeX is the value before any Set, so the call below passes StripeY to prove that the
    // field is written.
    EXPECT_EQ(e.MadeKind, BlockKind::StripeX);
    e.Set(BlockKind::StripeY, &s1);
    EXPECT_EQ(e.MadeKind, BlockKind::StripeY);
    EXPECT_EQ(e.Block, &s1);
  }
  {
    ProcessCandyBombEvent e;
    e.Set(&s1, true);
    EXPECT_EQ(e.TriggerBlock, &s1);
    EXPECT_TRUE(e.Instant);
  }
  {
    ProcessFishCandyBombEvent e;
    e.Set({4, 4}, &s2, BlockColor::Red);
    EXPECT_EQ(e.Position, BoardCoord(4, 4));
    EXPECT_EQ(e.FishBlock, &s2);
    EXPECT_EQ(e.Color, BlockColor::Red);
  }
  {
    GimmickMirrorEvent e;
    e.Set(&s1, &s2, true);
    EXPECT_EQ(e.Block, &s1);
    EXPECT_EQ(e.ChangedBlock, &s2);
    EXPECT_TRUE(e.PlayExecute);
    // Set has no argument for this field, which keeps its initial 0 although PlayExecute is on.
    EXPECT_EQ(e.ExecuteDelay, 0.0f);
  }
  {
    GimmickChangeIceBrickBoxEvent e;
    // The null entry must survive the copy, as Set takes the list as it is. The piece count is a
    // separate argument: 9 here, against a list of 2.
    BFBlockEventList pieces{&s2, nullptr};
    e.Set(&s1, &s3, pieces, 9, 4, true);
    EXPECT_EQ(e.Block, &s1);
    EXPECT_EQ(e.OpenBlock, &s3);
    EXPECT_EQ(e.Pieces, pieces);
    EXPECT_EQ(e.PieceCount, 9);
    EXPECT_EQ(e.MissionIndex, 4);
    EXPECT_TRUE(e.PlayExecute);
    EXPECT_FALSE(e.HoldAfter) << "set separately";
  }
  {
    GimmickRedBrickBlockEvent e;
    e.Set(&s1, true, &s2, 3);
    EXPECT_EQ(e.Block, &s1);
    EXPECT_TRUE(e.PlayExecute);
    EXPECT_EQ(e.TriggerBlock, &s2);
    EXPECT_EQ(e.MissionIndex, 3);
  }
  {
    GimmickProcessBigCandyEvent e;
    // Switched on beforehand to show that Set without the second argument writes false and does
    // not keep the old value. A reused record therefore cannot carry the flag over.
    e.PlayExecute = true;
    e.Set(&s1);
    EXPECT_EQ(e.Block, &s1);
    EXPECT_FALSE(e.PlayExecute);
  }
  {
    GimmickAddLineDecreaserEvent e;
    e.Set({&s1}, 2, 5, true);
    EXPECT_EQ(e.PrevCount, 2);
    EXPECT_EQ(e.NewCount, 5);
    EXPECT_TRUE(e.ShowAdd);
  }
  {
    SkillBlockTypeChangeEvent e;
    // Filled beforehand to show that leaving out the last argument clears the field. The target
    // block comes before the source block in this call.
    e.ExtraBlock = &s3;
    e.Set(nullptr, static_cast<BFSkillUseSource>(2), nullptr, &s1, &s2, true);
    EXPECT_EQ(static_cast<int32_t>(e.UseKind), 2);
    EXPECT_EQ(e.TargetBlock, &s1);
    EXPECT_EQ(e.SourceBlock, &s2);
    EXPECT_EQ(e.ExtraBlock, nullptr);
    EXPECT_TRUE(e.SkillFlag);
  }
  {
    GimmickHeartRingBoxDecValueEvent e;
    // A null snapshot does not clear the field, so the first block is still there after the second
    // call. Emptying it is the job of Reset.
    e.Set(&s1);
    e.Set(nullptr);
    EXPECT_EQ(e.Block, &s1) << "a missing snapshot leaves the field alone";
  }
}

TEST(RenderEventSet, CopiesListsSoTheProcessorsPoolCanBeRewound) {
  BFBoardListPool pool;
  ASSERT_TRUE(pool.Init());
  BFBlockEvent a, b, c;
  BFBlockEventList& list = pool.TakeEventList();
  // list refers to storage inside the pool, not to a copy, so both records below must copy the
  // elements for themselves.
  list = {&a, &b};
  BlockDestroyListEvent destroy;
  destroy.Set(list, false);
  ProcessCandyRainbowNormalEvent rainbow;
  rainbow.Set({1, 1}, list, true);

  pool.ResetAll();
  BFBlockEventList& again = pool.TakeEventList();
  ASSERT_EQ(&again, &list) << "the rewind hands the same list out again";
  // Writes into the storage the records were filled from. A record that had kept a reference to
  // the list would now show this entry too.
  again.push_back(&c);

  EXPECT_EQ(destroy.Blocks, (BFBlockEventList{&a, &b}));
  EXPECT_EQ(rainbow.Targets, (BFBlockEventList{&a, &b}));

  PossibleMatchEvent hint;
  std::vector<BoardCoord> cells{{1, 1}, {2, 1}};
  hint.Set({0, 0}, {1, 0}, cells, MatchShape::Line3, false);
  cells.clear();
  EXPECT_EQ(hint.Cells.size(), 2u);
}

TEST(RenderEventReset, ForgetsSnapshotsAndEmptiesListsButKeepsPlainValues) {
  BFBlockEvent s1, s2;
  GimmickMoveTrainEvent train;
  // The same snapshots appear in single fields and in the list, and Reset has to let go of all of
  // them. Plain values such as the mission index 3 remain, so a reused record relies on its next
  // Set to overwrite them.
  train.Set(nullptr, &s1, &s2, {&s1, &s2}, 3, true, &s2);
  train.Delay = 0.4f;
  train.Reset();
  EXPECT_EQ(train.TrainBlock, nullptr);
  EXPECT_EQ(train.EndBlock, nullptr);
  EXPECT_EQ(train.GoalBlock, nullptr);
  EXPECT_TRUE(train.PassedBlocks.empty());
  EXPECT_EQ(train.MissionIndex, 3);
  EXPECT_TRUE(train.ReachedGoal);
  EXPECT_EQ(train.Delay, 0.0f);

  ShuffleEvent shuffle;
  shuffle.Blocks = {&s1, &s2};
  shuffle.MaxX = 9;
  shuffle.Reset();
  EXPECT_TRUE(shuffle.Blocks.empty());
  // The list is emptied but keeps room for at least 128 blocks, so refilling up to that size needs
  // no new allocation.
  EXPECT_GE(shuffle.Blocks.capacity(), 128u);
  EXPECT_EQ(shuffle.MaxX, 9);

  MakeSpecialBlockEvent make;
  MatchResult result;
  // A match result carries a snapshot pointer inside it, so the results have to go as a whole on
  // Reset.
  result.Event = &s1;
  make.Results.push_back(result);
  make.Reset();
  EXPECT_TRUE(make.Results.empty());
}

TEST(RenderEventSnapshots, TakeHandsOverEverySnapshotOnceAndSkipsNulls) {
  BFBlockEvent s1, s2, s3;
  GimmickChangeRabbitCandyEvent e;
  // The expected order is the single block first and then the list in its own order, with the null
  // left out. CollectSnapshots only reads the record, while TakeSnapshots also empties it, so that
  // a second owner cannot give the same snapshots back.
  e.Set(&s1, {&s2, nullptr, &s3}, -1, true);
  BFBlockEventList out;
  e.CollectSnapshots(out);
  EXPECT_EQ(out, (BFBlockEventList{&s1, &s2, &s3}));
  EXPECT_EQ(e.Block, &s1) << "collecting keeps the references";
  out.clear();
  e.TakeSnapshots(out);
  EXPECT_EQ(out, (BFBlockEventList{&s1, &s2, &s3}));
  EXPECT_EQ(e.Block, nullptr);
  EXPECT_TRUE(e.Candies.empty());
}

TEST(BlockMovePaths, ReuseEntriesAndAppendPastThePrewarmedOnes) {
  // Paths holds the entries that exist, Count those in use. A fresh record has 180 of the first
  // and none of the second.
  FullStepDownDirectEvent e;
  EXPECT_EQ(e.Count, 0);
  EXPECT_EQ(e.Paths.size(), 180u);
  EXPECT_EQ(e.TimeScale, 1.0f);
  BlockMovePath* first = e.NextPath();
  // Starts at 1 because one entry was already handed out above. After the loop all 180 are in use,
  // so the next call has to append entry number 181, at index 180.
  for (int32_t i = 1; i < 180; ++i) e.NextPath();
  BlockMovePath* extra = e.NextPath();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(e.Count, 181);
  EXPECT_EQ(e.Paths.size(), 181u);
  EXPECT_EQ(e.GetPath(0), first) << "entries stay where they are while more are appended";
  EXPECT_EQ(e.GetPath(180), extra);
  // Lookups are bounded by Count: index 181 is one past the last entry in use, and a negative
  // index also gives null.
  EXPECT_EQ(e.GetPath(181), nullptr);
  EXPECT_EQ(e.GetPath(-1), nullptr);

  e.Reset();
  // The entries still exist after Reset, but none is in use, so even index 0 gives null until
  // NextPath is called again.
  EXPECT_EQ(e.GetPath(0), nullptr);
  EXPECT_EQ(e.NextPath(), first) << "the next fill reuses the first entry";
}

TEST(BlockMovePaths, CopyStepsReplacesThePreviousSteps) {
  BlockMovePath path;
  std::vector<BFBlockFallStep> steps(3);
  steps[2].To = {4, 5};
  path.CopySteps(steps);
  ASSERT_EQ(path.Steps.size(), 3u);
  EXPECT_EQ(path.Steps[2].To, BoardCoord(4, 5));
  steps[2].To = {0, 0};
  EXPECT_EQ(path.Steps[2].To, BoardCoord(4, 5)) << "value copies";
  // The old steps are replaced, not extended: copying one step over three leaves one, and copying
  // an empty list leaves none.
  path.CopySteps(std::vector<BFBlockFallStep>(1));
  EXPECT_EQ(path.Steps.size(), 1u);
  path.CopySteps({});
  EXPECT_TRUE(path.Steps.empty());
}

}  // namespace
