#include "tests/game/stage/specials_fixture.h"

#include "game/rules/model/board_model_inline.h"
#include "game/rules/records/flow_events.h"

TEST_F(SpecialsTest, LoneSwappedGimmickBombGoesOff) {
  Board(
      "R G B Y\n"
      "G $WingBomb Y P\n"
      "B Y P R\n");
  // The swap step has exchanged the bomb and the green block.
  EXPECT_FALSE(processor.ResolveSpecialSwap({1, 1}, {0, 1}));
  EXPECT_TRUE(processor.ResolveSwap({1, 1}, {0, 1}));
  EXPECT_EQ(processor.BombBlasts, std::vector<BlockKind>{BlockKind::G_WingBomb});
  EXPECT_EQ(Code(1, 1), ".");
  EXPECT_TRUE(Empty(1, 0));
  EXPECT_TRUE(Empty(2, 1));
  EXPECT_TRUE(Empty(0, 1));
  // Its own destroy record comes before the blast's.
  ASSERT_GE(Records<BlockDestroyListEvent>().size(), 2u);
  EXPECT_EQ(Records<BlockDestroyListEvent>()[0]->Blocks[0]->Kind, BlockKind::G_WingBomb);
}

TEST_F(SpecialsTest, TwoSwappedGimmickBombsGoOffTheOneAtAFirst) {
  Board(
      "R G B Y\n"
      "G $StripeBomb $WingBomb P\n"
      "B Y P R\n");
  EXPECT_TRUE(processor.ResolveSwap({2, 1}, {1, 1}));
  EXPECT_EQ(processor.BombBlasts, (std::vector<BlockKind>{BlockKind::G_WingBomb, BlockKind::G_StripeBomb}));
}

TEST_F(SpecialsTest, SwapOfABombWithHitPointsLeftKeepsItOnTheBoard) {
  Board("R $WingBomb:2 G B");
  EXPECT_TRUE(processor.ResolveSwap({1, 0}, {0, 0}));
  EXPECT_EQ(At(1, 0)->Kind, BlockKind::G_WingBomb);
  EXPECT_EQ(At(1, 0)->GimmickHP, 1);
}

TEST_F(SpecialsTest, WhichSwapsMerge) {
  struct Case {
    const char* Board;
    bool Merges;
  };
  const Case cases[] = {
      {"Rx Gf", true},     // two specials
      {"Rr G", true},      // a rainbow and any play colour
      {"Rx+j Gf", false},  // an overlay makes it an ordinary swap
      {"Rx G", false},     // a special and a plain block: only matches decide
      {"Rr J", false},     // no merge with a Joker
      {"Re Gc", false},    // a waiting second blast does not merge
  };
  for (const Case& c : cases) {
    Board(c.Board);
    const std::string before = Text();
    EXPECT_EQ(processor.ResolveSpecialSwap({0, 0}, {1, 0}), c.Merges) << c.Board;
    if (!c.Merges) {
      EXPECT_EQ(Text(), before) << c.Board;
    }
  }
}

TEST_F(SpecialsTest, OrdinarySwapWithASpecialMatchesAndSetsItOff) {
  Board(
      "R Gx R R B\n"
      "Y B Y P G\n");
  // The stripe came from (1, 0) and made a line of three reds after the exchange.
  board.SwapBlocks(0, 0, 1, 0);
  EXPECT_TRUE(processor.ResolveSwap({1, 0}, {0, 0}));
  EXPECT_EQ(Records<ProcessStripeEvent>().size(), 0u);  // the stripe is green: it was not in the match
  EXPECT_TRUE(Empty(1, 0));
  EXPECT_TRUE(Empty(3, 0));
}
