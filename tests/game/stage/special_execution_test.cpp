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

// A blast and a rainbow reach only open cells: none outside the window and none a carpet region
// closes, and a closed cell's colour is not counted for the rainbow.
TEST_F(SpecialsTest, BlastsAndRainbowsLeaveClosedCellsAlone) {
  struct Case {
    const char* Name;
    bool Carpet;        // a region closes (3,0) .. (4,1)
    bool NarrowWindow;  // the window leaves out column 0 and row 4
  };
  const Case cases[] = {
      {"the whole board open", false, false},
      {"a carpet region", true, false},
      {"a narrow window", false, true},
      {"both", true, true},
  };
  auto closed = [](const Case& c, int32_t x, int32_t y) {
    return (c.Carpet && x >= 3 && y <= 1) || (c.NarrowWindow && (x == 0 || y == 4));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto setUp = [&](const char* text) {
      Board(text);
      if (c.Carpet) {
        auto region = std::make_unique<BFCarpetRegion>();
        region->SetRect(3, 0, 2, 2);
        region->AddGoal(BlockColor::Sky, 1);
        board.AddCarpetRegion(std::move(region));
      }
      if (c.NarrowWindow) board.SetWindow(1, board.Width(), 0, 4);
    };

    // A candy bomb at (3,2) blasts (2..4, 1..3).
    setUp(
        "R G B B B\n"
        "G B Y B B\n"
        "B Y R Pc G\n"
        "Y P R G B\n"
        "P R G B Y");
    processor.Specials().ExecuteSpecial(BFBlockEvent::Create(At(3, 2), 0.0f));
    for (int32_t x = 2; x <= 4; ++x) {
      for (int32_t y = 1; y <= 3; ++y) {
        if (x != 3 || y != 2) {
          EXPECT_EQ(Empty(x, y), !closed(c, x, y)) << x << "," << y;
        }
      }
    }

    // Sky is most common on the whole board, but half of it lies under the carpet.
    setUp(
        "B B B B B\n"
        "B Y R B B\n"
        "R Y Pr R G\n"
        "Y G R P P\n"
        "R R P R Y");
    const BlockColor colour = processor.Specials().MostCommonColour();
    EXPECT_EQ(colour, c.Carpet ? BlockColor::Red : BlockColor::Sky);
    std::vector<BlockColor> before;
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 5; ++x) before.push_back(At(x, y)->Color);
    Fire(2, 2);
    for (int32_t y = 0; y < 5; ++y) {
      for (int32_t x = 0; x < 5; ++x) {
        if (x == 2 && y == 2) continue;
        const BlockColor was = before[static_cast<size_t>(y * 5 + x)];
        const bool swept = was == colour && !closed(c, x, y);
        EXPECT_EQ(At(x, y)->Color, swept ? BlockColor::Empty : was) << x << "," << y;
      }
    }
  }
}
