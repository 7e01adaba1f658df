/*
 * Checks what a rainbow does when it is swapped with another special block. The swap turns the
 * blocks of the partner's colour into specials and puts them on the processor's MergedSpecials
 * list, and each later ExecuteMergedSpecials call fires a batch from it. ResetTurnState closes the
 * step between two calls. The last test runs falls, flyer arrivals, batches and matches until
 * quiet, twice from the same seed, and compares the boards.
 */
#include "tests/game/stage/specials_fixture.h"

#include "game/rules/records/flow_events.h"

#include <map>

namespace {
const BoardCoord A{3, 3};
const BoardCoord B{4, 3};
}  // namespace

TEST_F(SpecialsTest, RainbowStripeWaitsAndFiresInBatches) {
  Board(With(kPlain7, {{A.X, A.Y, "Rx"}, {B.X, B.Y, "Gr"}}));
  ASSERT_TRUE(processor.ResolveSpecialSwap(A, B));
  ASSERT_EQ(processor.MergedSpecials().size(), 10u);
  int32_t x = 0;
  int32_t y = 0;
  for (const BFBlockEvent* e : processor.MergedSpecials()) {
    const BFBoardBlock* b = At(e->Position.X, e->Position.Y);
    EXPECT_TRUE(b->Kind == BlockKind::StripeX || b->Kind == BlockKind::StripeY);
    EXPECT_TRUE(b->IsPendingExecute);
    (b->Kind == BlockKind::StripeX ? x : y) += 1;
  }
  EXPECT_EQ(x + y, 10);
  std::vector<size_t> left;
  // Ten waiting specials leave in batches of three: 7, 4 and 1 remain, then the last one goes
  // alone. The fifth call returns false, which ends the loop before its limit of six.
  for (int32_t step = 0; step < 6 && processor.ExecuteMergedSpecials(); ++step) {
    left.push_back(processor.MergedSpecials().size());
    processor.ResetTurnState();
  }
  EXPECT_EQ(left, (std::vector<size_t>{7, 4, 1, 0}));
}

TEST_F(SpecialsTest, BatchSizeBelowOneStillDrainsTheWaitingList) {
  // Even with a batch size of 0 a call has to take at least one entry, or the list would never
  // empty. The cap of 20 steps keeps such a failure from looping forever.
  properties.m_WillExecuteSpecialForCandyMergeBlockCount = 0;
  Board(With(kPlain7, {{A.X, A.Y, "Rd"}, {B.X, B.Y, "Gr"}}));
  processor.ResolveSpecialSwap(A, B);
  ASSERT_EQ(processor.MergedSpecials().size(), 10u);
  int32_t steps = 0;
  while (steps < 20 && processor.ExecuteMergedSpecials()) {
    ++steps;
    processor.ResetTurnState();
  }
  EXPECT_TRUE(processor.MergedSpecials().empty());
  EXPECT_LE(steps, 10);
}

TEST_F(SpecialsTest, BatchFiresOneAfterTheOtherAndDropsGoneEntries) {
  Board(With(kPlain7, {{A.X, A.Y, "Rc"}, {B.X, B.Y, "Gr"}}));
  processor.ResolveSpecialSwap(A, B);
  ASSERT_EQ(processor.MergedSpecials().size(), 10u);
  // The first waiting bomb is taken away before its batch forms.
  const BFBlockEvent* gone = processor.MergedSpecials()[0];
  // The entry stays on the list while its block turns plain, so the batch drops it and still fires
  // three others: 10 - 1 - 3 = 6.
  At(gone->Position.X, gone->Position.Y)->Kind = BlockKind::Normal;
  processor.ResetTurnState();
  queue.Stop(false);
  EXPECT_TRUE(processor.ExecuteMergedSpecials());
  EXPECT_EQ(processor.MergedSpecials().size(), 6u);
  // Three single destroy records of the batch at 0, 1 and 2 intervals.
  std::vector<float> delays;
  for (const BlockDestroyListEvent* r : Records<BlockDestroyListEvent>())
    if (r->Blocks.size() == 1 && r->Blocks[0]->Kind == BlockKind::CandyBomb && r->Blocks[0]->Uid != 0)
      delays.push_back(r->Delay);
  ASSERT_GE(delays.size(), 3u);
  EXPECT_FLOAT_EQ(delays[0], 0.0f);
  EXPECT_EQ(Records<ProcessCandyBombEvent>().size(), 3u);
}

TEST_F(SpecialsTest, ConvertedCandyBombBlastsTwice) {
  Board(
      "R G B Y P\n"
      "G B R P Y\n"
      "B Y P Gr Rc\n"
      "Y P G B Y\n"
      "P G B Y P\n");
  // Apart from the swapped bomb, the red blocks are at (0, 0) and (2, 1), so two conversions wait.
  processor.ResolveSpecialSwap({3, 2}, {4, 2});
  ASSERT_EQ(processor.MergedSpecials().size(), 2u);
  processor.ResetTurnState();
  EXPECT_TRUE(processor.ExecuteMergedSpecials());
  EXPECT_EQ(Records<ProcessCandyBombEvent>().size(), 2u);
  // Both stay as the second blast.
  EXPECT_EQ(At(0, 0)->Kind, BlockKind::CandyBombExt);
  EXPECT_EQ(At(2, 1)->Kind, BlockKind::CandyBombExt);
  processor.ResetTurnState();
  EXPECT_TRUE(processor.Rainbows().ExecuteMergedSpecial(At(0, 0), 0.0f, false));
  EXPECT_EQ(Records<ProcessCandyBombEvent>().size(), 3u);
}

TEST_F(SpecialsTest, ConversionHitsColourGimmicksAndConvertsNothingWithoutTheColour) {
  Board("Gr Rx B $RainbowBombMatch:2=R");
  processor.ResolveSpecialSwap({0, 0}, {1, 0});
  // The rainbow bomb of that colour loses a hit point and does not sweep.
  EXPECT_EQ(At(3, 0)->GimmickHP, 1);
  EXPECT_TRUE(Records<GimmickRainbowBombMatchEvent>().empty());
  queue.Stop(false);

  Board("Gr Bx R Y");
  // The swapped stripe is the only B block here, so nothing is converted, yet the event is still
  // queued with an empty target list.
  processor.ResolveSpecialSwap({0, 0}, {1, 0});
  EXPECT_TRUE(processor.MergedSpecials().empty());
  ASSERT_EQ(Records<ProcessCandyRainbowOtherEvent>().size(), 1u);
  EXPECT_TRUE(Records<ProcessCandyRainbowOtherEvent>()[0]->Targets.empty());
}

TEST_F(SpecialsTest, SeededResolutionOfABusyBoardRepeats) {
  auto run = [&] {
    random.SetSeed(42);
    Board(With(kPlain7, {{A.X, A.Y, "Rx"}, {B.X, B.Y, "Gr"}, {1, 1, "Yc"}, {5, 5, "Bd"}, {0, 6, "Pf"}}));
    processor.ResolveSpecialSwap(A, B);
    processor.ResetTurnState();
    for (int32_t step = 0; step < 30; ++step) {
      Gravity(true);
      // Both results are stored before they are tested, because joining the calls with || would
      // skip the waiting batch whenever a flyer arrived.
      const bool flyers = processor.ProcessFlyerArrivals();
      const bool merged = processor.ExecuteMergedSpecials();
      if (merged) processor.FlushAndReset();
      const int32_t matches = RunToQuiet(true);
      if (!flyers && !merged && matches == 0) break;
    }
    queue.Stop(false);
    return Text();
  };
  const std::string first = run();
  const std::string second = run();
  EXPECT_EQ(first, second);
  EXPECT_TRUE(processor.MergedSpecials().empty());
}
