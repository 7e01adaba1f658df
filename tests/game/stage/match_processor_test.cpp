// The processor's step frame: flushing, resets, and that a long headless run holds its pools flat.
#include "resolve_fixture.h"

#include <algorithm>

namespace {

// True as soon as one block on the board carries the held mark.
bool AnyHeld(const BFBoardModel& board) {
  return std::any_of(board.Blocks().begin(), board.Blocks().end(), [](const BFBoardBlock* b) { return b->IsHeld; });
}

}  // namespace

// Nothing is queued, so the flush has no records to send. What remains is its clean-up: block
// marks are cleared, the list pool goes back to index 0 and the blocks stay where they were.
TEST_F(ResolveTest, EmptyFlushOnlyClearsTheStepsMarksAndLists) {
  UseBoard("R G\nB Y");
  At(0, 0)->IsHeld = true;
  At(1, 1)->PropHpChanged = true;
  // One list of each kind is taken, so the two zero indices checked below are the work of the
  // flush.
  processor.ListPool()->TakeEventList();
  processor.ListPool()->TakeBlockList();
  const std::string before = Text();

  processor.FlushAndReset();
  EXPECT_FALSE(AnyHeld(board));
  EXPECT_FALSE(At(1, 1)->PropHpChanged);
  EXPECT_EQ(processor.ListPool()->EventListIndex(), 0);
  EXPECT_EQ(processor.ListPool()->BlockListIndex(), 0);
  EXPECT_TRUE(queue.Queued.empty());
  EXPECT_EQ(Text(), before);
}

TEST_F(ResolveTest, FinishingWithNothingToDoKeepsTheStepsMarks) {
  UseBoard("R G");
  At(0, 0)->IsHeld = true;
  // Returns false because there is nothing to finish. In that case it must not clean up as
  // FlushAndReset does, or marks still needed in the running step would be lost.
  EXPECT_FALSE(processor.TryFinishResolve());
  EXPECT_TRUE(At(0, 0)->IsHeld);
}

TEST_F(ResolveTest, ResetForTurnLeavesNothingOfThePreviousStage) {
  AddLayerMission(5, CellLayerKind::Grass);
  // Eight cells, each chosen to feed another queue when hit. The loop below visits x = 0 to 7, so
  // its bound has to follow any change to this row.
  UseBoard("$Sweater:2 $CarpetBundle $Flowerpot $Ruler $Bee+b $Mushroom $LinkBrick R+m");
  for (int32_t x = 0; x < 8; ++x) processor.Hits().HitOrDestroy(0, At(x, 0), 0.0f, false);
  // These checks come before the reset on purpose: a queue that was never filled would pass the
  // emptiness checks afterwards without proving anything.
  ASSERT_FALSE(processor.Queues().Sweaters.empty());
  ASSERT_FALSE(processor.Queues().CarpetBundles.empty());
  ASSERT_FALSE(processor.Queues().Flowerpots.empty());
  ASSERT_FALSE(processor.Queues().Rulers.empty());
  ASSERT_FALSE(processor.Flyers().FlyerQueue().empty());
  ASSERT_FALSE(processor.Queues().Mushrooms.empty());
  ASSERT_FALSE(processor.Queues().LinkBricks.empty());
  ASSERT_FALSE(processor.Queues().CementSpreads.empty());
  // A quest record closes the gate until the next step.
  play.FieldLevel = 1;
  player.GetModule<BFQuestModule>()->IsUnlockedByLevel = true;
  // The quest wants 9 and gets 1, so it stays open. The gate closes because of the record, not
  // because the quest was completed.
  player.GetModule<BFQuestModule>()->Quests.push_back({BFQuestComplementType::CollectRed, false, 0, 9, 1});
  processor.Missions().AddQuestProgress(BFQuestComplementType::CollectRed, 1, {0, 0}, 0.0f);
  ASSERT_FALSE(processor.IsQuestEventAllowed());

  processor.ResetForTurn();
  EXPECT_TRUE(processor.Queues().Sweaters.empty());
  EXPECT_TRUE(processor.Queues().CarpetBundles.empty());
  EXPECT_TRUE(processor.Queues().Flowerpots.empty());
  EXPECT_TRUE(processor.Queues().Rulers.empty());
  EXPECT_TRUE(processor.Flyers().FlyerQueue().empty());
  EXPECT_TRUE(processor.Flyers().FlyersInFlight().empty());
  EXPECT_TRUE(processor.MergedSpecials().empty());
  EXPECT_TRUE(processor.Queues().Mushrooms.empty());
  EXPECT_TRUE(processor.Queues().BigCandies.empty());
  EXPECT_TRUE(processor.Queues().LinkBricks.empty());
  EXPECT_TRUE(processor.Queues().CementSpreads.empty());
  EXPECT_TRUE(processor.Scan().MatchedBlocks().empty());
  EXPECT_TRUE(processor.Scan().MatchResults().empty());
  EXPECT_TRUE(processor.IsQuestEventAllowed());
  EXPECT_EQ(processor.TrainMoveEnd(), 0.0f);
  EXPECT_EQ(processor.LightTurn(), 0);
  // Nothing is left for the next flush to lay.
  Play();
  // Records from the hits were played off just before, so grass or carpet records found now could
  // come only from work that outlived the reset.
  processor.FlushQueues();
  EXPECT_TRUE(Records<GimmickMakeCellGrassEvent>().empty());
  EXPECT_TRUE(Records<GimmickMakeCellCarpetEvent>().empty());
}

// Many seeded cascades with refills, headless, and then the very same cascades again. The
// pools are warmed far beyond what a step needs first, so nothing new is made: a snapshot,
// group or record that is not given back in a pass shows as one less idle entry after it.
TEST_F(ResolveTest, LongHeadlessRunHoldsThePoolsFlat) {
  constexpr const char* kBoard =
      "G B R G B G\n"
      "B G Y B G B\n"
      "G B Y G B G\n"
      "R R Y R G B\n"
      "B G B P B G\n"
      "Y Y P Y P Y";
  UseBoard(kBoard);
  director.SetSuspended(true);
  {
    // All 4000 are held at the same time before the first goes back. Taking and releasing one by
    // one would reuse a single object and leave the pool small.
    std::vector<BFBlockEvent*> snapshots(4000);
    for (auto& e : snapshots) e = BFBlockEvent::Take();
    for (auto* e : snapshots) BFBlockEvent::Release(e);
    std::vector<MatchGroup*> groups(500);
    for (auto& g : groups) g = MatchGroup::Take();
    for (auto* g : groups) MatchGroup::Release(g);
    std::vector<BFRenderEvent*> records;
    // Makes 200 records of each kind from 1 up to MaxCount. CreateEvent may return null for a
    // kind, so only real records are kept and handed back.
    for (int32_t kind = 1; kind < static_cast<int32_t>(BFRenderEventType::MaxCount); ++kind)
      for (int32_t i = 0; i < 200; ++i)
        if (BFRenderEvent* r = director.CreateEvent(static_cast<BFRenderEventType>(kind))) records.push_back(r);
    for (BFRenderEvent* r : records) director.ReturnEvent(r);
  }
  struct Sizes {
    int32_t snapshots, groups, records, lists;
  };
  auto sizes = [&] {
    // The first two numbers are idle entries, so an object that is not returned lowers them. Event
    // lists and block lists are added into one number.
    return Sizes{BFBlockEvent::PoolCount(), MatchGroup::PoolCount(), director.EventPool().TotalCount(),
                 processor.ListPool()->EventListCount() + processor.ListPool()->BlockListCount()};
  };
  auto pass = [&] {
    int32_t steps = 0;
    for (int32_t run = 0; run < 60; ++run) {
      // Board and seed are set again for every run, with seeds 100 to 159. A pass therefore
      // depends on nothing left by the one before, and the second must take exactly as many steps
      // as the first.
      UseBoard(kBoard);
      random.SetSeed(100 + run);
      steps += RunToQuiet(true, 60);
      EXPECT_EQ(director.RefusedEventCount(), 0);
    }
    return steps;
  };
  // Taken after the warm-up and before the first pass, as the level both passes are measured
  // against.
  const Sizes warm = sizes();
  const int32_t steps = pass();
  const Sizes first = sizes();
  EXPECT_EQ(pass(), steps);
  const Sizes second = sizes();
  // Guards against a run that proves little: over 150 steps in 60 runs, with specials set off on
  // the way.
  EXPECT_GT(steps, 150);
  EXPECT_FALSE(processor.ExecutedSpecials.empty());
  // Both passes are compared with the warm sizes rather than with each other, so a loss in the
  // first pass is seen as well.
  for (const Sizes& s : {first, second}) {
    EXPECT_EQ(s.snapshots, warm.snapshots);
    EXPECT_EQ(s.groups, warm.groups);
    EXPECT_EQ(s.records, warm.records);
    EXPECT_EQ(s.lists, warm.lists);
  }
}
