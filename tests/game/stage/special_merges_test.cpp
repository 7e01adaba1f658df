/*
 * Swaps two specials on a 7x7 board and checks what the merge leaves behind: emptied cells, hits
 * with their delays, fish in flight, converted specials and queued events. One table covers the
 * pairings, and the later tests look closer at second blasts, sweep order, the board edge and jam.
 * The fixture's processor, queue and counters are shared by successive swaps, so a test that swaps
 * or blasts repeatedly has to clear them in between.
 */
#include "tests/game/stage/specials_fixture.h"

#include "game/rules/records/flow_events.h"

namespace {
// Expected merge time: none, exactly the tuned total M, or longer than M.
enum class MsTime { Zero, M, MorePastM };

// One row of the table. The name does not tell which block lies where: "fish diagonal" has the
// diagonal at A and the fish at B.
struct MergeCase {
  const char* Name;
  const char* First;   // at A (3, 3)
  const char* Second;  // at B (4, 3), the centre
  BFRenderEventType Effect;
  MsTime Time;
  int32_t Empties;
  std::vector<BlockKind> Flyers;             // made kinds of the fish sent
  int32_t Waiting;                           // converted specials waiting
  // Left at None, the row expects no hits at all.
  BoardCoord FirstHit = BoardCoord::None();  // the first cell the effect destroys
};

// B lies one column right of the middle, so its row has four cells to the left and two to the
// right, which makes sweep order and delays differ by side.
const BoardCoord A{3, 3};
const BoardCoord B{4, 3};
}  // namespace

TEST_F(SpecialsTest, EveryMergeRule) {
  using K = BlockKind;
  using T = BFRenderEventType;
  // Empties include A and B. Two stripes clear 7 + 7 - 1 = 13 cells, as row and column share B.
  // Adding a diagonal to one row gives 7 + 10 = 17, because the rays from B hold 3 + 3 cells on
  // the left and 2 + 2 on the right. Three rows and three columns give 21 + 21 - 9 = 33. Two
  // diagonals clear the cross and the rays, 13 + 10 = 23.
  const std::vector<MergeCase> cases = {
      {"fish fish", "Rf", "Gf", T::MergeSuccess, MsTime::M, 2, {K::Normal, K::Normal, K::Normal}, 0},
      {"fish stripe", "Rf", "Gy", T::MergeSuccess, MsTime::M, 2, {K::StripeY}, 0},
      {"fish diagonal", "Rd", "Gf", T::MergeSuccess, MsTime::M, 2, {K::Diagonal}, 0},
      {"fish bomb", "Rf", "Gc", T::MergeSuccess, MsTime::M, 2, {K::CandyBomb, K::CandyBomb}, 0},
      // Row 3 and column 4.
      {"stripe stripe", "Rx", "Gx", T::ProcessStripeStripe, MsTime::M, 13, {}, 0, {5, 3}},
      // Row 3 and the four rays from B.
      {"stripe diagonal", "Rx", "Gd", T::ProcessStripeDiagonal, MsTime::Zero, 17, {}, 0, {5, 3}},
      // Rows 2..4 and columns 3..5.
      {"stripe bomb", "Rc", "Gy", T::ProcessStripeCandyBomb, MsTime::Zero, 33, {}, 0, {4, 2}},
      {"diagonal diagonal", "Rd", "Gd", T::ProcessDiagonalDiagonal, MsTime::M, 23, {}, 0, {5, 3}},
      // Rays from B, from its left and from its right neighbour.
      {"diagonal bomb", "Rd", "Gc", T::ProcessDiagonalCandyBomb, MsTime::Zero, 30, {}, 0, {3, 2}},
      // 5x5 around B; B stays for its second blast.
      {"bomb bomb", "Rc", "Gc", T::ProcessCandyBombCandyBomb, MsTime::M, 24, {}, 0, {2, 1}},
      // The ten red blocks become fish / stripes / bombs / diagonals.
      {"fish rainbow", "Rf", "Gr", T::ProcessCandyRainbowOther, MsTime::MorePastM, 2, {}, 10},
      {"stripe rainbow", "Rx", "Gr", T::ProcessCandyRainbowOther, MsTime::MorePastM, 2, {}, 10},
      {"rainbow rainbow", "Rr", "Gr", T::ProcessCandyRainbowCandyRainbow, MsTime::M, 49, {}, 0, {0, 0}},
      {"rainbow bomb", "Gr", "Rc", T::ProcessCandyRainbowOther, MsTime::MorePastM, 2, {}, 10},
      {"rainbow diagonal", "Rd", "Gr", T::ProcessCandyRainbowOther, MsTime::MorePastM, 2, {}, 10},
      // The ten reds and the two swapped blocks.
      {"rainbow plain", "Gr", "R", T::ProcessCandyRainbowNormal, MsTime::MorePastM, 12, {}, 0, {3, 2}},
  };
  // Read from the tuning, so the expected times follow a change of the properties.
  const float M = properties.GetTotalMergeDirectTime();
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Board(With(kPlain7, {{A.X, A.Y, c.First}, {B.X, B.Y, c.Second}}));
    ASSERT_TRUE(processor.ResolveSpecialSwap(A, B));
    const auto ms = Records<MergeSuccessEvent>();
    ASSERT_EQ(ms.size(), 1u);
    switch (c.Time) {
      case MsTime::Zero:
        EXPECT_FLOAT_EQ(ms[0]->MergeTime, 0.0f);
        break;
      case MsTime::M:
        EXPECT_FLOAT_EQ(ms[0]->MergeTime, M);
        break;
      case MsTime::MorePastM:
        EXPECT_GT(ms[0]->MergeTime, M);
        break;
    }
    // Searched for anywhere in the queue, because a merge also queues its MergeSuccess event and
    // others.
    EXPECT_NE(std::find(queue.Added.begin(), queue.Added.end(), c.Effect), queue.Added.end());
    // This counts the swapped blocks too, while Destroyed() lists what the effect hit: two stripes
    // empty 13 cells with 11 hits.
    EXPECT_EQ(EmptyCount(), c.Empties);
    const auto hits = Destroyed();
    if (c.FirstHit.X >= 0) {
      ASSERT_FALSE(hits.empty());
      EXPECT_EQ(hits[0].Cell, c.FirstHit);
    } else {
      // Fish and conversions destroy nothing at the swap.
      EXPECT_TRUE(hits.empty());
    }
    std::vector<BlockKind> flyers;
    for (const BFBlockEvent* f : processor.Flyers().FlyersInFlight()) {
      // MadeKind holds the partner's kind, such as StripeY for a fish merged with a vertical
      // stripe, while the flyer itself stays a Fish.
      flyers.push_back(f->MadeKind);
      EXPECT_EQ(f->Kind, BlockKind::Fish);
    }
    EXPECT_EQ(flyers, c.Flyers);
    EXPECT_EQ(static_cast<int32_t>(processor.MergedSpecials().size()), c.Waiting);
    EXPECT_EQ(play.QuestCounter.SpecialBlockMerge, 1);
    // Each row expects exactly one merge event, a merge count of 1 and its own flyers, so nothing
    // may carry over from the row before.
    processor.ResetForTurn();
    queue.Stop(false);
    play.QuestCounter = BFQuestCounter{};
  }
}

TEST_F(SpecialsTest, MergedBombsLeaveNoSecondBlastExceptTheDoubleBombsCentre) {
  Board(With(kPlain7, {{A.X, A.Y, "Rf"}, {B.X, B.Y, "Gc"}}));
  processor.ResolveSpecialSwap(A, B);
  // The bomb was used up by the fish merge, so it must not wait as a CandyBombExt.
  EXPECT_NE(At(B.X, B.Y)->Kind, BlockKind::CandyBombExt);

  Board(With(kPlain7, {{A.X, A.Y, "Rc"}, {B.X, B.Y, "Gc"}}));
  processor.ResolveSpecialSwap(A, B);
  EXPECT_NE(At(A.X, A.Y)->Kind, BlockKind::CandyBombExt);
  ASSERT_EQ(At(B.X, B.Y)->Kind, BlockKind::CandyBombExt);
  EXPECT_TRUE(At(B.X, B.Y)->IsComboCenter);
  // Its second blast is 5x5 as well.
  processor.ResetTurnState();
  queue.Stop(false);
  // Refill the cells of the first blast, or they would be counted as emptied by the second.
  for (int32_t y = 0; y < 7; ++y)
    for (int32_t x = 0; x < 7; ++x)
      if (Empty(x, y))
        At(x, y)->Setup(BlockColor::Purple, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0,
                        0, 0);
  processor.Specials().ExecuteSpecial(BFBlockEvent::Create(At(B.X, B.Y), 0.0f));
  // 5 x 5 without the centre is 24, so B itself is not emptied by this blast.
  EXPECT_EQ(EmptyCount(), 24);
}

TEST_F(SpecialsTest, CrossOfTwoStripesSweepsTheRowThenTheColumnFromTheCentre) {
  // Both stripes are vertical, yet the row is swept as well: the cross does not depend on their
  // directions.
  Board(With(kPlain7, {{A.X, A.Y, "Ry"}, {B.X, B.Y, "Gy"}}));
  processor.ResolveSpecialSwap(A, B);
  std::vector<std::pair<int32_t, int32_t>> cells;
  for (const DestroyedCell& d : Destroyed()) cells.emplace_back(d.Cell.X, d.Cell.Y);
  // (3, 3) is absent because A was already emptied by the swap; the sweep passes over it and goes
  // on to (2, 3).
  const std::vector<std::pair<int32_t, int32_t>> expected{{5, 3}, {6, 3}, {2, 3}, {1, 3}, {0, 3}, {4, 4},
                                                          {4, 5}, {4, 6}, {4, 2}, {4, 1}, {4, 0}};
  EXPECT_EQ(cells, expected);
  const float M = properties.GetTotalMergeDirectTime();
  // Distance is counted from B, with the skipped cell A included: column 0 is 4 steps away, row 0
  // is 3.
  EXPECT_NEAR(DelayOf({0, 3}), M + 4 * kStripe, 1e-5f);
  EXPECT_NEAR(DelayOf({4, 0}), M + 3 * kStripe, 1e-5f);
  // The presentation colour is the first block's.
  ASSERT_EQ(Records<ProcessStripeStripeEvent>().size(), 1u);
  EXPECT_EQ(Records<ProcessStripeStripeEvent>()[0]->Color, BlockColor::Red);
}

TEST_F(SpecialsTest, DiagonalBombAtTheLeftEdgeFallsBackToTheCellBelow) {
  Board(
      "Rd G B\n"
      "Gc B Y\n"
      "B Y P\n");
  // The centre is (0, 1). Its left neighbour would be column -1, so SideA becomes (0, 2), while
  // SideB is the usual right neighbour (1, 1).
  processor.ResolveSpecialSwap({0, 0}, {0, 1});
  ASSERT_EQ(Records<ProcessDiagonalCandyBombEvent>().size(), 1u);
  const auto* e = Records<ProcessDiagonalCandyBombEvent>()[0];
  EXPECT_EQ(e->SideA.X, 0);
  EXPECT_EQ(e->SideA.Y, 2);
  EXPECT_EQ(e->SideB.X, 1);
  EXPECT_EQ(e->SideB.Y, 1);
}

TEST_F(SpecialsTest, JamUnderAMergeSpreadsToBothCells) {
  AddLayerMission(10, CellLayerKind::Jam);
  // Only A starts with jam; B has to get it from the merge.
  Board(With(kPlain7, {{A.X, A.Y, "Rx@j"}, {B.X, B.Y, "Gf"}}));
  processor.ResolveSpecialSwap(A, B);
  EXPECT_EQ(CellAt(B.X, B.Y)->Layer, CellLayerKind::Jam);
  const auto jams = Records<MakeCellJamEvent>();
  ASSERT_FALSE(jams.empty());
  EXPECT_FLOAT_EQ(jams[0]->Delay, properties.GetTotalMergeDirectTime());
  ASSERT_EQ(processor.Flyers().FlyersInFlight().size(), 1u);
  // The fish sent by the merge carries the jam on, even though the fish block itself stood on the
  // clean cell.
  EXPECT_TRUE(processor.Flyers().FlyersInFlight()[0]->JamSource);
}
