#include "game/rules/resolve/finish_time.h"

#include "game/rules/records/mission_events.h"
#include "tests/game/stage/specials_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FinishTimeTest : public SpecialsTest {
 protected:
  void SetUp() override {
    SpecialsTest::SetUp();
    properties.m_FinishTimeDirectPerSpecialBlockCount = 3;
    properties.m_FinishTimeDirectTimeIntervalPerBlock = 0.25f;
    properties.m_FinishDirectChangeRandomSpecialBlock = 0.3f;
    properties.m_FinishDirectChangeRandomSpecialBlockAcceleration = 0.05f;
    contents.IngameClearRewardGoldPerNotChangeRemainMoveTurn = 7;
    play.IsFinishTime = true;
  }
  void TearDown() override {
    finish.Release();
    SpecialsTest::TearDown();
  }

  void Finish(std::string_view text) {
    Board(text);
    processor.SetContentsTable(&contents);
    ASSERT_TRUE(finish.Init(&processor, &board, &play, &director, &score, &random, &properties, &contents));
  }

  std::vector<FinishTimeMakeSpecialBlockRemainMoveTurnEvent*> Converted() const {
    return Records<FinishTimeMakeSpecialBlockRemainMoveTurnEvent>();
  }
  int32_t StripeCount() const {
    int32_t n = 0;
    for (const BFBoardBlock* b : board.Blocks())
      n += b->Kind == BlockKind::StripeX || b->Kind == BlockKind::StripeY ? 1 : 0;
    return n;
  }

  BFContentsCommonCategory contents;
  BFFinishTime finish;
};

TEST_F(FinishTimeTest, InitNeedsProcessorBoardPlayStateGeneratorAndTuning) {
  Board("R G\n");
  BFFinishTime f;
  EXPECT_FALSE(f.Init(nullptr, &board, &play, &director, &score, &random, &properties, &contents));
  EXPECT_FALSE(f.Init(&processor, nullptr, &play, &director, &score, &random, &properties, &contents));
  EXPECT_FALSE(f.Init(&processor, &board, nullptr, &director, &score, &random, &properties, &contents));
  EXPECT_FALSE(f.Init(&processor, &board, &play, &director, &score, nullptr, &properties, &contents));
  EXPECT_FALSE(f.Init(&processor, &board, &play, &director, &score, &random, nullptr, &contents));
  EXPECT_TRUE(f.Init(&processor, &board, &play, nullptr, nullptr, &random, &properties, nullptr));
  // Unset, every operation is a no-op.
  BFFinishTime unset;
  EXPECT_FALSE(unset.ExecuteFinishSpecials());
  EXPECT_FALSE(unset.ConvertRemainingMoves());
  unset.TriggerLineDecreasers();
}

// Only plain Normal blocks of a basic colour on open cells are candidates: not the heart, the
// dummy, the special, the covered block or the empty slot.
TEST_F(FinishTimeTest, CandidatesArePlainBasicColourBlocks) {
  Finish(
      "R  H  Dx  G+j\n"
      "Y  .  Bx  O  \n");
  finish.ShuffleFinishCandidates();
  std::vector<BoardCoord> cells;
  for (const BFBoardBlock* b : finish.Candidates()) cells.push_back(b->Position);
  ASSERT_EQ(cells.size(), 3u);
  auto has = [&](int32_t x, int32_t y) {
    for (BoardCoord c : cells)
      if (c.X == x && c.Y == y) return true;
    return false;
  };
  EXPECT_TRUE(has(0, 0));
  EXPECT_TRUE(has(0, 1));
  EXPECT_TRUE(has(3, 1));
  // 180 exchange attempts of two draws each, whatever the list size.
  EXPECT_EQ(random.DrawCount(), 360u);
}

TEST_F(FinishTimeTest, WithoutCandidatesTheShuffleDrawsNothing) {
  Finish("H . Dx\n");
  finish.ShuffleFinishCandidates();
  EXPECT_TRUE(finish.Candidates().empty());
  EXPECT_EQ(random.DrawCount(), 0u);
}

// Five moves, three blocks: three stripes, two moves pay gold, each at its turn in the sequence
// (0.3, then 0.25, 0.2, 0.15, 0.1 later).
TEST_F(FinishTimeTest, FiveMovesOnThreeBlocksMakeThreeStripesAndPayTwice) {
  Finish(
      "R G Y\n"
      ". . .\n");
  play.MovesLeft = 5;
  ASSERT_TRUE(finish.ConvertRemainingMoves());

  EXPECT_EQ(StripeCount(), 3);
  const auto converted = Converted();
  ASSERT_EQ(converted.size(), 5u);
  const float times[] = {0.3f, 0.55f, 0.75f, 0.9f, 1.0f};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(converted[i]->Delay, times[i], 1e-5f);
    if (i < 3) {
      ASSERT_NE(converted[i]->Block, nullptr);
      const BFBoardBlock* block = At(converted[i]->Block->Position.X, converted[i]->Block->Position.Y);
      EXPECT_EQ(converted[i]->MadeKind, block->Kind);
      EXPECT_EQ(converted[i]->Block->Kind, block->Kind);
    } else {
      EXPECT_EQ(converted[i]->Block, nullptr);
      EXPECT_EQ(converted[i]->MadeKind, BlockKind::StripeX);
    }
  }
  const auto gold = Records<MakeRewardGoldEvent>();
  ASSERT_EQ(gold.size(), 2u);
  EXPECT_NEAR(gold[0]->Delay, 0.9f, 1e-5f);
  EXPECT_NEAR(gold[1]->Delay, 1.0f, 1e-5f);
  EXPECT_EQ(gold[0]->Gold, 7);
  EXPECT_TRUE(gold[0]->FromMoveCounter);
  EXPECT_EQ(play.FinishTimeRewardGold, 14);
  // Every move scores a made stripe and a made special, the ones that found no block too.
  EXPECT_EQ(play.GradePoint, 5 * (50 + 5));
  // The stripes are free to go off in the next step.
  for (const BFBoardBlock* b : board.Blocks()) EXPECT_FALSE(b->IsHeld);
  EXPECT_EQ(random.DrawCount(), 360u + 3u);
}

TEST_F(FinishTimeTest, NoMovesLeftConvertsNothing) {
  for (int32_t moves : {0, -2}) {
    SCOPED_TRACE(moves);
    Finish("R G Y\n");
    queue.Stop(false);
    play.MovesLeft = moves;
    play.FinishTimeRewardGold = 0;
    EXPECT_FALSE(finish.ConvertRemainingMoves());
    EXPECT_EQ(StripeCount(), 0);
    EXPECT_TRUE(queue.Queued.empty());
    EXPECT_EQ(play.FinishTimeRewardGold, 0);
    EXPECT_EQ(play.GradePoint, 0);
  }
}

// With 0 moves left the finish time ends once the specials of the board went off.
TEST_F(FinishTimeTest, NoMovesLeftTheFinishEndsAfterTheBoardsSpecials) {
  Finish(With(kPlain7, {{0, 0, "Rx"}, {6, 6, "Gy"}}));
  play.MovesLeft = 0;
  int32_t calls = 0;
  while (calls < 20 && finish.ExecuteFinishSpecials()) {
    Gravity();
    ++calls;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(finish.ConvertRemainingMoves());
  EXPECT_FALSE(finish.ExecuteFinishSpecials());
  EXPECT_EQ(StripeCount(), 0);
}

// An acceleration larger than the interval stops the intervals at 0: the times never go back.
TEST_F(FinishTimeTest, IntervalsShrinkButNeverBelowZero) {
  properties.m_FinishDirectChangeRandomSpecialBlock = 0.2f;
  properties.m_FinishDirectChangeRandomSpecialBlockAcceleration = 0.15f;
  Finish("R G Y B O\n");
  play.MovesLeft = 5;
  ASSERT_TRUE(finish.ConvertRemainingMoves());
  const auto converted = Converted();
  ASSERT_EQ(converted.size(), 5u);
  const float times[] = {0.2f, 0.25f, 0.25f, 0.25f, 0.25f};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(converted[i]->Delay, times[i], 1e-5f) << i;
}

// While the player skips the bonus nothing is shown, but the board and the gold still change,
// and the refused records give their snapshots back.
TEST_F(FinishTimeTest, SkippedFinishStillConvertsAndPays) {
  Finish("R G\n");
  director.SetFinishSkipped(true);
  play.MovesLeft = 3;
  ASSERT_TRUE(finish.ConvertRemainingMoves());
  EXPECT_EQ(StripeCount(), 2);
  EXPECT_EQ(play.FinishTimeRewardGold, 7);
  EXPECT_TRUE(queue.Queued.empty());
  EXPECT_EQ(director.RefusedEventCount(), 0);
  director.SetFinishSkipped(false);
}

TEST_F(FinishTimeTest, SameSeedSameStripes) {
  auto run = [&](int32_t seed) {
    Finish(kPlain7);
    random.SetSeed(seed);
    play.MovesLeft = 6;
    EXPECT_TRUE(finish.ConvertRemainingMoves());
    std::vector<std::string> rows = Rows();
    queue.Stop(false);
    return rows;
  };
  const auto first = run(42);
  EXPECT_EQ(run(42), first);
  EXPECT_NE(run(43), first);
}

// The highest kinds go first, one interval apart; the rest wait for the next calls.
TEST_F(FinishTimeTest, SpecialsGoOffHighestKindFirstAFewPerCall) {
  properties.m_FinishTimeDirectPerSpecialBlockCount = 2;
  // Far enough apart that no blast reaches another special.
  Finish(With(kPlain7, {{0, 6, "Rx"}, {3, 3, "Yc"}, {6, 0, "Gy"}}));
  ASSERT_TRUE(finish.ExecuteFinishSpecials());
  // The candy bomb's first blast leaves it waiting for its second.
  EXPECT_EQ(At(3, 3)->Kind, BlockKind::CandyBombExt);
  EXPECT_NEAR(DelayOf({3, 3}), 0.0f, 1e-5f);
  EXPECT_TRUE(Empty(6, 0));
  EXPECT_NEAR(DelayOf({6, 0}), 0.25f, 1e-5f);
  EXPECT_EQ(At(0, 6)->Kind, BlockKind::StripeX);

  Gravity();
  queue.Stop(false);
  // Its second blast comes first now.
  ASSERT_TRUE(finish.ExecuteFinishSpecials());
  EXPECT_NEAR(DelayOf({3, 3}), 0.0f, 1e-5f);
  EXPECT_NEAR(DelayOf({0, 6}), 0.25f, 1e-5f);
  EXPECT_EQ(StripeCount(), 0);
  Gravity();
  EXPECT_FALSE(finish.ExecuteFinishSpecials()) << Text();
}

// Specials under an overlay or outside the window are not the finish time's.
TEST_F(FinishTimeTest, OnlyPlainSpecialsOfTheWindowAreListed) {
  Finish(
      "Rx+j G  Y\n"
      "G    Y  R\n"
      "Y    R  Gx\n");
  board.SetWindow(board.MinX(), board.MaxX(), board.MinY(), 2);
  EXPECT_FALSE(finish.ExecuteFinishSpecials());
  EXPECT_EQ(At(0, 0)->Kind, BlockKind::StripeX);
  EXPECT_EQ(At(2, 2)->Kind, BlockKind::StripeX);
}

// A count below 1 sets off one special per call rather than none for ever.
TEST_F(FinishTimeTest, PerCallCountBelowOneIsTakenAsOne) {
  for (int32_t count : {0, -3}) {
    SCOPED_TRACE(count);
    properties.m_FinishTimeDirectPerSpecialBlockCount = count;
    Finish(With(kPlain7, {{0, 6, "Rx"}, {3, 3, "Yc"}, {6, 0, "Gy"}}));
    ASSERT_TRUE(finish.ExecuteFinishSpecials());
    EXPECT_EQ(At(3, 3)->Kind, BlockKind::CandyBombExt);
    EXPECT_EQ(At(6, 0)->Kind, BlockKind::StripeY);
    EXPECT_EQ(At(0, 6)->Kind, BlockKind::StripeX);
    queue.Stop(false);
  }
}

// A special the processor refuses (its colour is no play colour) does not count as gone off:
// otherwise the finish time would ask again for ever.
TEST_F(FinishTimeTest, RefusedSpecialIsNotReportedAsGoneOff) {
  Finish(With(kPlain7, {{3, 3, "Dx"}}));
  EXPECT_FALSE(finish.ExecuteFinishSpecials());
  EXPECT_EQ(At(3, 3)->Kind, BlockKind::StripeX);
  EXPECT_EQ(EmptyCount(), 0);
  EXPECT_FALSE(finish.ExecuteFinishSpecials());
}

TEST_F(FinishTimeTest, RefusedSpecialDoesNotHideOneThatWentOff) {
  Finish(With(kPlain7, {{0, 0, "Dx"}, {6, 6, "Gx"}}));
  EXPECT_TRUE(finish.ExecuteFinishSpecials());
  EXPECT_TRUE(Empty(6, 6));
  EXPECT_EQ(At(0, 0)->Kind, BlockKind::StripeX);
}

// The whole bonus: the converted stripes go off in later calls and the loop ends.
TEST_F(FinishTimeTest, ConvertedStripesGoOffAndTheFinishEnds) {
  properties.m_FinishTimeDirectPerSpecialBlockCount = 2;
  Finish(kPlain7);
  play.MovesLeft = 4;
  ASSERT_TRUE(finish.ConvertRemainingMoves());
  ASSERT_EQ(StripeCount(), 4);
  queue.Stop(false);
  int32_t calls = 0;
  while (calls < 50 && finish.ExecuteFinishSpecials()) {
    Gravity();
    queue.Stop(false);
    ++calls;
  }
  EXPECT_LT(calls, 50);
  EXPECT_GE(calls, 1);
  EXPECT_EQ(StripeCount(), 0);
  EXPECT_GT(EmptyCount(), 0);
}

TEST_F(FinishTimeTest, LineDecreasersAllGoOff) {
  Finish(
      "R  G  Y  R\n"
      "G  Y  R  G\n"
      "$LineDecreaser:2  R  $LineDecreaser:2  Y\n");
  board.CollectNewLineDecreasers();
  ASSERT_EQ(board.LineDecreasers().size(), 2u);
  finish.TriggerLineDecreasers();
  EXPECT_EQ(At(0, 2)->GimmickHP, 0) << Text();
  EXPECT_EQ(At(2, 2)->GimmickHP, 0);
}

}  // namespace
