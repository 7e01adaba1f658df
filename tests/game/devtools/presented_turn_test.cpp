// Whole turns of content stages played through the real phases with the presentation on:
// every record goes through its handler on the manual frame clock, the phases wait for the
// board, and after each turn every block view stands where its model block is and shows it.
#include "tests/support/devtools/presented_stage.h"

#include "game/data/stage_records.h"
#include "game/rules/model/board_block.h"

#include <optional>

namespace handlers_test {
namespace {

using golden_test::AITable;

// Puts plain blocks of a colour on cells (and a kind on one), so a chosen swap makes a chosen
// shape; the views are made again from the edited board.
void Paint(PresentedStage& stage, std::initializer_list<BoardCoord> cells, BlockColor colour,
           BlockKind kind = BlockKind::Normal) {
  for (BoardCoord c : cells) {
    BFBoardBlock* b = stage.Board().GetBlock(c.X, c.Y);
    b->Color = colour;
    b->Kind = kind;
  }
  stage.Present().Views.CreateViewsForBoard(stage.Board());
}

constexpr uint32_t kStage = 1001;

TEST(PresentedTurnTest, APlainMatchPlaysItsSwapDestroysAndFallAndTheBoardIsShownRight) {
  PresentedStage stage(kStage, 5);
  ASSERT_TRUE(stage.Ready());
  ASSERT_EQ(stage.Check().Total(), 0) << Describe(stage.Check());
  const auto turn = stage.Play({2, 4}, {3, 4});
  ASSERT_TRUE(turn.Taken);
  ASSERT_GT(turn.Frames, 0) << "the turn never settled: " << stage.WhatPlays();
  EXPECT_FALSE(turn.BusyAtEnd);
  // The swap alone takes its tuned time on screen, and the destroys and the fall more.
  EXPECT_GT(turn.BusyFrames * kFrame, stage.Driver().Logic.Stage.Properties().m_BlockSwapMoveTime);
  EXPECT_GE(turn.StepDowns, 1);
  EXPECT_GT(stage.Present().Effects.Count("SwapMove"), 0);
  EXPECT_GT(stage.Present().Effects.Count("Match "), 0);
  EXPECT_GT(stage.Present().Effects.Count("Destroyed"), 0);
  const auto check = stage.Check();
  EXPECT_EQ(check.Total(), 0) << Describe(check);
}

TEST(PresentedTurnTest, AFourInARowMakesAStripeThatTheViewShows) {
  PresentedStage stage(kStage, 5);
  ASSERT_TRUE(stage.Ready());
  // Row 0: red red (swap in) red red, the fourth red coming from below.
  Paint(stage, {{0, 0}, {1, 0}, {3, 0}, {2, 1}}, BlockColor::Red);
  Paint(stage, {{2, 0}}, BlockColor::Sky);
  const auto turn = stage.Play({2, 1}, {2, 0});
  ASSERT_TRUE(turn.Taken);
  ASSERT_GT(turn.Frames, 0);
  EXPECT_FALSE(turn.BusyAtEnd);
  EXPECT_GT(stage.Present().Effects.Count("MakeSpecialCell"), 0) << "a special was made";
  const auto check = stage.Check();
  EXPECT_EQ(check.Total(), 0) << Describe(check);
}

TEST(PresentedTurnTest, TwoStripesSwappedIntoEachOtherFireBothLinesAndTheBoardSettles) {
  PresentedStage stage(kStage, 5);
  ASSERT_TRUE(stage.Ready());
  Paint(stage, {{2, 2}}, BlockColor::Red, BlockKind::StripeX);
  Paint(stage, {{3, 2}}, BlockColor::Green, BlockKind::StripeY);
  const auto turn = stage.Play({2, 2}, {3, 2});
  ASSERT_TRUE(turn.Taken);
  ASSERT_GT(turn.Frames, 0);
  EXPECT_FALSE(turn.BusyAtEnd);
  EXPECT_GE(stage.Present().Effects.Count("Stripe H"), 1);
  EXPECT_GE(stage.Present().Effects.Count("Stripe V"), 1);
  EXPECT_GE(stage.Present().Effects.Count("MergeComplete"), 1);
  const auto check = stage.Check();
  EXPECT_EQ(check.Total(), 0) << Describe(check);
}

// The computer player's moves with the presentation on; after every turn the views match the
// board. Games restart on new seeds until 200 turns were played; at least one of them is a
// cascade (a fall that makes a new match).
TEST(PresentedTurnTest, TwoHundredComputerTurnsKeepEveryViewOnItsBlock) {
  int32_t turns = 0;
  int32_t cascades = 0;
  for (int32_t seed = 1; turns < 200 && seed < 60; ++seed) {
    PresentedStage stage(kStage, seed);
    ASSERT_TRUE(stage.Ready());
    while (turns < 200 && stage.Driver().IsWaitingForInput()) {
      const std::optional<BFHeadlessStage::Move> move = stage.Driver().ComputerMove();
      if (!move.has_value() || move->Tap) break;
      if (!stage.Legal(move->A, move->B)) break;
      const auto turn = stage.Play(move->A, move->B);
      ASSERT_TRUE(turn.Taken) << "seed " << seed << " turn " << turns;
      ASSERT_GT(turn.Frames, 0) << "seed " << seed << " turn " << turns << " never settled: " << stage.WhatPlays();
      ASSERT_FALSE(turn.BusyAtEnd);
      ++turns;
      if (turn.StepDowns >= 2) ++cascades;
      const auto check = stage.Check();
      ASSERT_EQ(check.Total(), 0) << "seed " << seed << " turn " << turns << ": " << Describe(check) << "\n"
                                  << BFBoardText::Print(stage.Board());
    }
  }
  EXPECT_EQ(turns, 200);
  EXPECT_GT(cascades, 0);
}

}  // namespace
}  // namespace handlers_test
