#include "tests/game/stage/specials_fixture.h"

#include <algorithm>

TEST_F(SpecialsTest, StripeSweepsOutwardFromItsCellOneIntervalPerCell) {
  Board("R G B Y Rx G B Y P");
  Fire(4, 0, 1.0f);
  const auto hits = Destroyed();
  // Right side first, then left, each direction nearest first.
  const std::vector<int32_t> order{5, 6, 7, 8, 3, 2, 1, 0};
  ASSERT_EQ(hits.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(hits[i].Cell.X, order[i]) << i;
    EXPECT_NEAR(hits[i].Delay, 1.0f + kStripe * static_cast<float>(std::abs(order[i] - 4)), 1e-5f) << i;
  }
  ASSERT_EQ(Records<ProcessStripeEvent>().size(), 1u);
  EXPECT_EQ(Records<ProcessStripeEvent>()[0]->Kind, BlockKind::StripeX);
}

TEST_F(SpecialsTest, StripeReachingAnotherStripeStartsItAtTheDelayOfTheHit) {
  Board(
      "R G B Y P\n"
      "Gx B Y Py R\n"
      "B Y P R G\n");
  Fire(0, 1);
  // The StripeY at (3, 1) is hit after 3 intervals; its column goes on from there.
  EXPECT_NEAR(DelayOf({3, 1}), 3 * kStripe, 1e-5f);
  EXPECT_NEAR(DelayOf({3, 0}), 4 * kStripe, 1e-5f);
  EXPECT_NEAR(DelayOf({3, 2}), 4 * kStripe, 1e-5f);
  EXPECT_EQ(Records<ProcessStripeEvent>().size(), 2u);
  EXPECT_TRUE(Empty(3, 0));
  EXPECT_FALSE(Empty(2, 0));
}

TEST_F(SpecialsTest, StripeCarriesJamOnlyPastAJamCellInItsDirection) {
  AddLayerMission(10, CellLayerKind::Jam);
  Board("R G Rx B Y@j P O");
  Fire(2, 0);
  auto jam = [&](int32_t x) { return CellAt(x, 0)->Layer == CellLayerKind::Jam; };
  EXPECT_TRUE(jam(5));
  EXPECT_TRUE(jam(6));
  EXPECT_FALSE(jam(3));
  EXPECT_FALSE(jam(1));
  EXPECT_FALSE(jam(0));
}

TEST_F(SpecialsTest, DiagonalRaysPassHolesAndStopAtTheEdge) {
  Board(
      "Rd G B Y\n"
      "G # Y P\n"
      "B Y P R\n"
      "Y P R G\n");
  Fire(0, 0);
  EXPECT_TRUE(Empty(2, 2));
  EXPECT_TRUE(Empty(3, 3));
  EXPECT_NEAR(DelayOf({3, 3}), kStripe * 3 * 1.41421356f, 1e-4f);
  EXPECT_EQ(EmptyCount(), 2);
}

TEST_F(SpecialsTest, CaughtCandyBombBlastsItsSquareAndStaysForASecondBlast) {
  Board(
      "R G B Y P\n"
      "G B Y P R\n"
      "B Y Pc R G\n"
      "Y P R G B\n"
      "P R G B Y\n");
  BFBlockEvent* s = BFBlockEvent::Create(At(2, 2), 0.0f);
  processor.Hits().DestroySingle(At(2, 2), 0.0f);
  ASSERT_EQ(At(2, 2)->Kind, BlockKind::CandyBombExt);
  processor.Specials().ExecuteSpecial(s);
  EXPECT_EQ(EmptyCount(), 8);
  for (int32_t x = 1; x <= 3; ++x) {
    for (int32_t y = 1; y <= 3; ++y) {
      if (x != 2 || y != 2) {
        EXPECT_TRUE(Empty(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(At(2, 2)->Kind, BlockKind::CandyBombExt);

  // The second blast, a later step, after the refill.
  processor.ResetTurnState();
  for (int32_t x = 1; x <= 3; ++x)
    for (int32_t y = 1; y <= 3; ++y)
      if (Empty(x, y))
        At(x, y)->Setup(BlockColor::Green, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0,
                        0, 0);
  processor.Specials().ExecuteSpecial(BFBlockEvent::Create(At(2, 2), 0.0f));
  EXPECT_EQ(EmptyCount(), 8);
  EXPECT_EQ(Records<ProcessCandyBombEvent>().size(), 2u);
}

TEST_F(SpecialsTest, MostCommonColourCountsOnlyColoursWithCounters) {
  struct Case {
    const char* Board;
    BlockColor Expected;
  };
  const Case cases[] = {
      {"G R G R", BlockColor::Red},                          // a tie goes to the lowest colour
      {"G G R Pr", BlockColor::Green},                       // rainbows do not count
      {"Pr $Chocolate", BlockColor::HpHeart},                // nothing counted
      {"[OnlyProp] [OnlyProp] [Dummy] B", BlockColor::Sky},  // colours past Gimmick have no counter
      {"Yx Yf B", BlockColor::Yellow},                       // plain specials count
  };
  for (const Case& c : cases) {
    Board(c.Board);
    EXPECT_EQ(processor.Specials().MostCommonColour(), c.Expected) << c.Board;
  }
}

TEST_F(SpecialsTest, RainbowWithoutPlainBlocksSweepsHpHeart) {
  Board("Pr H $Chocolate H");
  Fire(0, 0);
  EXPECT_TRUE(Empty(1, 0));
  EXPECT_TRUE(Empty(3, 0));
  ASSERT_EQ(Records<ProcessCandyRainbowEvent>().size(), 1u);
  EXPECT_EQ(Records<ProcessCandyRainbowEvent>()[0]->Targets.size(), 2u);
}

TEST_F(SpecialsTest, RainbowSweepReachesNearestFirstWithShrinkingIntervals) {
  Board("Gr R R G R");
  Fire(0, 0, 1.0f);
  // Red is the most common colour: cells 1, 2, 4 at 0.2, 0.2+0.15, +0.1, each destroyed 0.5 later.
  EXPECT_NEAR(DelayOf({1, 0}), 1.0f + 0.2f + 0.5f, 1e-5f);
  EXPECT_NEAR(DelayOf({2, 0}), 1.0f + 0.35f + 0.5f, 1e-5f);
  EXPECT_NEAR(DelayOf({4, 0}), 1.0f + 0.45f + 0.5f, 1e-5f);
  EXPECT_FALSE(Empty(3, 0));
}
