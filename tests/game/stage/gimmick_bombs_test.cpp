/*
 * Fires gimmick bombs on boards written as text and checks which cells they empty, in what order,
 * and what they record. A test builds its board, takes a block with At and calls a blast on
 * processor.GimmickBombs(), or goes through the tap or pending-match entry points. The result is
 * read back from the cells, from the records in the queue and from the processor's lists of blasts
 * and hits. Blasts called directly mark their bomb as held first, and that bomb still fills its
 * own cell afterwards.
 */
#include "tests/game/stage/specials_fixture.h"

#include <set>

namespace {
// Colours follow (x + y) % 5, so row 0 reads R G B Y P R and row 1 starts at G. No two neighbours
// in a row or column share a colour, so the board holds no match that could empty cells besides
// the blast.
std::string Open9() {
  std::string text;
  static const char* colours[] = {"R", "G", "B", "Y", "P"};
  for (int32_t y = 0; y < 9; ++y) {
    for (int32_t x = 0; x < 9; ++x) text += std::string(x > 0 ? " " : "") + colours[(x + y) % 5];
    text += "\n";
  }
  return text;
}
}  // namespace

TEST_F(SpecialsTest, GimmickBombShapes) {
  struct Case {
    const char* Name;
    const char* Bomb;
    void (BFGimmickBombs::*Blast)(BFBlockEvent*);
    int32_t Cells;  // cells of the shape, the bomb's own included
    // Takes offsets from the bomb, not board coordinates: with the bomb at 4,4 the cell 6,3 is
    // asked as 2,-1.
    bool (*Inside)(int32_t dx, int32_t dy);
  };
  // From the centre of a 9 by 9 board even a reach of 4 ends exactly at the edge, so no shape is
  // cut off. The diamond's rows hold 1+3+5+7+9+7+5+3+1 = 41 cells.
  const Case cases[] = {
      {"wing", "$WingBomb", &BFGimmickBombs::WingBombBlast, 5,
       [](int32_t dx, int32_t dy) { return std::abs(dx) + std::abs(dy) <= 1; }},
      {"stripe", "$StripeBomb", &BFGimmickBombs::StripeBombBlast, 9,
       [](int32_t dx, int32_t dy) { return std::abs(dx) <= 1 && std::abs(dy) <= 1; }},
      {"big", "$BigBomb", &BFGimmickBombs::BigBombBlast, 25,
       [](int32_t dx, int32_t dy) { return std::abs(dx) <= 2 && std::abs(dy) <= 2; }},
      {"diamond", "$DiamondBomb", &BFGimmickBombs::DiamondBombBlast, 41,
       [](int32_t dx, int32_t dy) { return std::abs(dx) + std::abs(dy) <= 4; }},
  };
  for (const Case& c : cases) {
    Board(With(Open9(), {{4, 4, c.Bomb}}));
    At(4, 4)->IsHeld = true;
    (processor.GimmickBombs().*c.Blast)(BFBlockEvent::Create(At(4, 4), 0.7f));
    // One less than the shape, because the held bomb still stands in the middle.
    EXPECT_EQ(EmptyCount(), c.Cells - 1) << c.Name;
    for (int32_t y = 0; y < 9; ++y) {
      for (int32_t x = 0; x < 9; ++x) {
        // The centre lies inside each shape yet is not empty, so it would fail the comparison
        // below.
        if (x != 4 || y != 4) {
          EXPECT_EQ(Empty(x, y), c.Inside(x - 4, y - 4)) << c.Name << " " << x << "," << y;
        }
      }
    }
    // One record for the whole blast, every cell with the bomb's delay.
    ASSERT_EQ(Records<BlockDestroyListEvent>().size(), 1u) << c.Name;
    EXPECT_FLOAT_EQ(Records<BlockDestroyListEvent>()[0]->Delay, 0.7f);
    // Each case expects exactly one record, so those of this blast must not reach the next.
    queue.Stop(false);
  }
}

TEST_F(SpecialsTest, DiamondBlastGoesColumnByColumnAndSmallDiamondKeepsItsFlag) {
  Board(With(Open9(), {{4, 4, "$DiamondBomb"}}));
  At(4, 4)->IsHeld = true;
  processor.GimmickBombs().DiamondBombBlast(BFBlockEvent::Create(At(4, 4), 0.0f));
  const auto hits = Destroyed();
  // The 41 cells of the shape without the bomb's own.
  ASSERT_EQ(hits.size(), 40u);
  // Columns x, x+1 .. x+4, then x-1 .. x-4, each top to bottom.
  EXPECT_EQ(hits[0].Cell.X, 4);
  EXPECT_EQ(hits[0].Cell.Y, 0);
  // Column 4 gives eight hits, 0 to 7, since the bomb is left out. Hit 8 therefore opens column 5,
  // where the diamond reaches only three cells up, to row 1.
  EXPECT_EQ(hits[8].Cell.X, 5);
  EXPECT_EQ(hits[8].Cell.Y, 1);
  // Column 0 touches the diamond in a single cell, which makes it the last hit.
  EXPECT_EQ(hits[39].Cell.X, 0);
  ASSERT_EQ(Records<ProcessGimmickDiamondBombEvent>().size(), 1u);
  EXPECT_FALSE(Records<ProcessGimmickDiamondBombEvent>()[0]->FromSkill);
  queue.Stop(false);

  Board(With(Open9(), {{4, 4, "$DiamondBomb"}}));
  At(4, 4)->IsHeld = true;
  processor.GimmickBombs().SmallDiamondBlast(BFBlockEvent::Create(At(4, 4), 0.0f));
  // A diamond with a reach of 2 has 1+3+5+3+1 = 13 cells, and the held bomb keeps one of them.
  EXPECT_EQ(EmptyCount(), 12);
  ASSERT_EQ(Records<ProcessGimmickDiamondBombEvent>().size(), 1u);
  EXPECT_TRUE(Records<ProcessGimmickDiamondBombEvent>()[0]->FromSkill);
}

TEST_F(SpecialsTest, WingBombAtTheLeftEdgeBlastsOnlyCellsThatExist) {
  Board(
      "R G B\n"
      "$WingBomb B Y\n"
      "B Y P\n");
  At(0, 1)->IsHeld = true;
  processor.GimmickBombs().WingBombBlast(BFBlockEvent::Create(At(0, 1), 0.0f));
  // The left arm would be at x = -1 and is dropped. The cells above, below and to the right go,
  // and the held bomb stays.
  EXPECT_EQ(Rows(), (std::vector<std::string>{". G B", "$WingBomb . Y", ". Y P"}));
}

TEST_F(SpecialsTest, TappedBigBombWithTwoHitPointsBlastsOnceAndLeaves) {
  Board(With(Open9(), {{4, 4, "$BigBomb:2"}}));
  EXPECT_TRUE(processor.TriggerTappedGimmickBomb({4, 4}));
  EXPECT_EQ(processor.BombBlasts, std::vector<BlockKind>{BlockKind::G_BigBomb});
  // All 25 cells of the square, the bomb's own included: unlike the held bombs above, a tapped one
  // leaves with its blast, even with two hit points.
  EXPECT_EQ(EmptyCount(), 25);
  EXPECT_EQ(Records<ProcessGimmickBigBombEvent>().size(), 1u);
}

TEST_F(SpecialsTest, TapWithoutAnActiveBombFallsThrough) {
  Board("R $WingBomb+m G");
  EXPECT_FALSE(processor.TriggerTappedGimmickBomb({0, 0}));
  EXPECT_FALSE(processor.TriggerTappedGimmickBomb({1, 0}));  // under cement
  EXPECT_FALSE(processor.TriggerTappedGimmickBomb(BoardCoord::None()));
  // A refused tap must leave no trace in the queue either.
  EXPECT_TRUE(queue.Added.empty());
}

TEST_F(SpecialsTest, FullHitTakesEveryLayer) {
  // Cement first, then the brick by its hit points, then the cell's layer twice.
  Board("$Brick:2+m@i2 R");
  BFBlockEventList& specials = processor.ListPool()->TakeEventList();
  EXPECT_TRUE(processor.GimmickBombs().FullHit(At(0, 0), 0.0f, specials, false, 0));
  EXPECT_EQ(Code(0, 0), ".");
  EXPECT_EQ(CellAt(0, 0)->LayerHP, 0);

  // A merged candy bomb goes at once; an unmerged one stays for its second blast.
  for (bool merged : {true, false}) {
    Board("Rc G");
    BFBlockEventList& list = processor.ListPool()->TakeEventList();
    EXPECT_TRUE(processor.GimmickBombs().FullHit(At(0, 0), 0.0f, list, merged, 0));
    // The hit does not run the special itself but hands it to the caller's list, merged or not.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(At(0, 0)->Kind, merged ? BlockKind::Normal : BlockKind::CandyBombExt) << merged;
    EXPECT_EQ(Empty(0, 0), merged);
    for (BFBlockEvent* e : list) processor.Specials().ExecuteSpecial(e);
    list.clear();
  }
}

TEST_F(SpecialsTest, FullHitOnAFrogUsesTheSkillDamage) {
  BFIngameCommonCategory common;
  // Differs from the 1 in the frog's code, so three hits show that the table's value was used.
  common.SkillDestroyFrogDamage = 3;
  Board("$Frog:1 R");
  processor.SetCommonTable(&common);
  BFBlockEventList& list = processor.ListPool()->TakeEventList();
  processor.GimmickBombs().FullHit(At(0, 0), 0.0f, list, false, 0);
  EXPECT_EQ(processor.FrogHits, 3);
}

TEST_F(SpecialsTest, BombsOfAnIndirectSwapAreHeldThroughTheMatchesThenGoOffInOrder) {
  Board(
      "$StripeBomb R R R $WingBomb\n"
      "G B Y P G\n"
      "B Y P G B\n");
  // The wing bomb at the right end is named first, so the blasts must follow the order of the
  // selection and not that of the board.
  processor.GimmickBombs().SetSwapSelection(At(4, 0)->Uid, At(0, 0)->Uid);
  EXPECT_TRUE(processor.ProcessPendingMatches());
  EXPECT_EQ(processor.BombBlasts, (std::vector<BlockKind>{BlockKind::G_WingBomb, BlockKind::G_StripeBomb}));
  // The selection is used up, otherwise the next round of matches would find it again.
  EXPECT_TRUE(processor.GimmickBombs().SwapSelection().empty());

  // Without a match they still go off.
  Board(
      "$WingBomb G B\n"
      "G B Y\n");
  // The list still holds the two blasts of the first board.
  processor.BombBlasts.clear();
  // The second id is 0: one bomb alone is selected.
  processor.GimmickBombs().SetSwapSelection(At(0, 0)->Uid, 0);
  EXPECT_TRUE(processor.ProcessPendingMatches());
  EXPECT_EQ(processor.BombBlasts, std::vector<BlockKind>{BlockKind::G_WingBomb});
}
