/*
 * Exercises the static block helpers that collect a run of one colour from a start cell, merge
 * block lists without duplicates and classify kinds. Boards come from text through MakeBoard, with
 * x growing to the right and y growing downward from the first text row. The run tests that use a
 * real board go through RunFrom, which turns the collected pointers into positions so that
 * expected runs can be written as coordinates.
 */
#include "game/rules/model/block_rule_util.h"
#include "board_fixture.h"

#include <gtest/gtest.h>

namespace {

// Positions come back in collection order with the start first, so the comparisons check the order
// of the walk as well as its members.
std::vector<BoardCoord> RunFrom(const BFBoardModel& board, BoardCoord start, BoardCoord dir, BlockColor colour) {
  std::vector<BFBoardBlock*> blocks;
  BFBlockRuleUtil::CollectRun(&board, start.X, start.Y, dir.X, dir.Y, colour, blocks);
  std::vector<BoardCoord> out;
  for (auto* b : blocks) out.push_back(b->Position);
  return out;
}

TEST(BlockRuleUtilTest, KindPairsInEitherOrder) {
  using K = BlockKind;
  EXPECT_TRUE(BFBlockRuleUtil::IsKindPair(K::StripeX, K::CandyBomb, K::CandyBomb, K::StripeX));
  EXPECT_TRUE(BFBlockRuleUtil::IsKindPair(K::Fish, K::Fish, K::Fish, K::Fish));
  // Both wanted kinds must be present: two StripeX blocks leave the StripeY unmatched.
  EXPECT_FALSE(BFBlockRuleUtil::IsKindPair(K::StripeX, K::StripeX, K::StripeX, K::StripeY));
}

TEST(BlockRuleUtilTest, RunsLineUpJokersWithAnyColour) {
  auto board = MakeBoard(R"(
    J  R  R  G  R
    R  J  R  G  .
    R  R+j R  R  R
    J  J  Gx $Balloon=G  R
    $Balloon  R  R  R  R
  )");
  struct Case {
    const char* name;
    BoardCoord start, dir;
    // Joker leaves the colour open until the first coloured block fixes it: row 3 reads J J G G R,
    // so the run becomes green at x = 2 and stops before the red at x = 4.
    BlockColor colour;
    std::vector<BoardCoord> run;
  };
  const Case cases[] = {
      {"joker then reds", {0, 0}, {1, 0}, BlockColor::Joker, {{0, 0}, {1, 0}, {2, 0}}},
      {"red, joker, red", {0, 1}, {1, 0}, BlockColor::Red, {{0, 1}, {1, 1}, {2, 1}}},
      {"jokers take the first colour", {0, 3}, {1, 0}, BlockColor::Joker, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}},
      {"a covered block ends it", {0, 2}, {1, 0}, BlockColor::Red, {{0, 2}}},
      {"an empty slot ends it", {2, 1}, {1, 0}, BlockColor::Red, {{2, 1}}},
      {"upward into a joker", {0, 2}, {0, -1}, BlockColor::Red, {{0, 2}, {0, 1}, {0, 0}}},
      {"start of another colour", {3, 0}, {1, 0}, BlockColor::Red, {}},
      {"a colourless balloon ends it", {0, 4}, {1, 0}, BlockColor::Red, {}},
      {"no direction stops after one", {1, 4}, {0, 0}, BlockColor::Red, {{1, 4}}},
      {"off the grid", {9, 9}, {1, 0}, BlockColor::Red, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunFrom(*board, c.start, c.dir, c.colour), c.run) << c.name;
}

TEST(BlockRuleUtilTest, RunsStopAtClosedCells) {
  auto board = MakeBoard("R R R R R\n");
  auto region = std::make_unique<BFCarpetRegion>();
  region->SetRect(2, 0, 1, 1);
  region->AddGoal(BlockColor::Red, 1);
  board->AddCarpetRegion(std::move(region));
  EXPECT_EQ(RunFrom(*board, {0, 0}, {1, 0}, BlockColor::Red), (std::vector<BoardCoord>{{0, 0}, {1, 0}}));
  // With the carpet cleared, column 2 no longer stops the run, leaving the window as the only
  // limit. Its right edge is exclusive, so 4 admits columns 0 to 3.
  board->GetCarpetRegion(0)->Clear();
  board->SetWindow(board->MinX(), 4, board->MinY(), board->MaxY());  // the window ends before the last column
  EXPECT_EQ(RunFrom(*board, {0, 0}, {1, 0}, BlockColor::Red).size(), 4u);
  std::vector<BFBoardBlock*> blocks;
  BFBlockRuleUtil::CollectRun(nullptr, 0, 0, 1, 0, BlockColor::Red, blocks);
  EXPECT_TRUE(blocks.empty());
}

TEST(BlockRuleUtilTest, HeldBlocksEndARun) {
  auto board = MakeBoard("R R R\n");
  // The walk ends at the held block instead of skipping it, so the red in column 2 is not reached.
  board->GetBlock(1, 0)->IsHeld = true;
  EXPECT_EQ(RunFrom(*board, {0, 0}, {1, 0}, BlockColor::Red).size(), 1u);
}

TEST(BlockRuleUtilTest, AppendDistinctKeepsSourceOrder) {
  BFBoardBlock a, b, c;
  std::vector<BFBoardBlock*> target{&b};
  // Here b is already in the target and a comes twice, so the check must cover blocks appended
  // during the same call too.
  std::vector<BFBoardBlock*> source{&a, &b, &c, &a};
  BFBlockRuleUtil::AppendDistinct(&target, &source);
  EXPECT_EQ(target, (std::vector<BFBoardBlock*>{&b, &a, &c}));
  BFBlockRuleUtil::AppendDistinct(nullptr, &source);
  BFBlockRuleUtil::AppendDistinct(&target, nullptr);
  EXPECT_EQ(target.size(), 3u);
}

TEST(BlockRuleUtilTest, KindSets) {
  using K = BlockKind;
  EXPECT_TRUE(BFBlockRuleUtil::IsLimitedSupplyKind(K::G_Pig));
  EXPECT_FALSE(BFBlockRuleUtil::IsLimitedSupplyKind(K::G_Duck2x2));
  EXPECT_TRUE(BFBlockRuleUtil::IsTurnCountedKind(K::G_Flowerpot));
  EXPECT_FALSE(BFBlockRuleUtil::IsTurnCountedKind(K::G_Pig));
  EXPECT_TRUE(BFBlockRuleUtil::IsDuckKind(K::G_Duck2x2));
  EXPECT_FALSE(BFBlockRuleUtil::IsDuckKind(K::G_Frog));
  EXPECT_TRUE(BFBlockRuleUtil::IsBubbleProp(BlockPropKind::Bubble));
  // Pins the boundary: 5 is still ordinary damage range, 6 is immune.
  EXPECT_FALSE(BFBlockRuleUtil::IsImmuneHP(5));
  EXPECT_TRUE(BFBlockRuleUtil::IsImmuneHP(6));
}

}  // namespace
