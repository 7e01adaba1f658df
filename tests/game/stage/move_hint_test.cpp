// The move hint: which move is shown, its cells, the one-time merge explanation, and whether
// the player has anything left to do.
#include "turn_fixture.h"

#include <tuple>

namespace {

using MoveHintTest = TurnTest;

// One Line3 move: the red block at (3, 0) slides left into the gap.
constexpr const char* kLine3 = "R R G R\nY B Y B";

TEST_F(MoveHintTest, ALine3MoveShowsItsSwapAndTheOtherCellsOfTheMatch) {
  Use(kLine3);
  const int32_t poolBefore = MatchGroup::PoolCount();
  ShowHint();
  const auto hints = hintQueue.Of<PossibleMatchEvent>();
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0]->From, (BoardCoord{3, 0}));
  EXPECT_EQ(hints[0]->To, (BoardCoord{2, 0}));
  EXPECT_EQ(hints[0]->Cells, (std::vector<BoardCoord>{{1, 0}, {0, 0}}));
  EXPECT_EQ(hints[0]->Shape, MatchShape::Line3);
  EXPECT_FALSE(hints[0]->SingleBlock);
  // Shown in the same frame, and the scanner's groups are back in the pool.
  EXPECT_EQ(hintQueue.UpdateCount, 1);
  EXPECT_EQ(scanner.ResultCount(), 0);
  EXPECT_GE(MatchGroup::PoolCount(), poolBefore);
}

TEST_F(MoveHintTest, AnActiveGimmickBombBeatsALine3Move) {
  Use("R R G R\nY B Y $WingBomb");
  ASSERT_TRUE(At(3, 1)->IsActiveGimmickBomb());
  ShowHint();
  const auto hints = hintQueue.Of<PossibleMatchEvent>();
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0]->From, (BoardCoord{3, 1}));
  EXPECT_EQ(hints[0]->To, (BoardCoord{3, 1}));
  EXPECT_EQ(hints[0]->Cells, (std::vector<BoardCoord>{{3, 1}}));
  EXPECT_TRUE(hints[0]->SingleBlock);
  // A bomb is no merge: nothing to explain.
  EXPECT_TRUE(hintQueue.Of<MakeSpecialBlockExplainEvent>().empty());

  // The bomb's group went back to the pool: a second hint takes it again.
  const int32_t pool = MatchGroup::PoolCount();
  ShowHint();
  EXPECT_EQ(MatchGroup::PoolCount(), pool);
}

TEST_F(MoveHintTest, ShapeBeatsScore) {
  // A plain Line4 (score 0) and a Line3 that moves a StripeX partner (score 52).
  Use("R R G R P\n"
      "Y B R O Y\n"
      "Y Bx B P B\n"
      "O P O Y Y\n");
  ShowHint();
  const auto hints = hintQueue.Of<PossibleMatchEvent>();
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0]->Shape, MatchShape::Line4);
  EXPECT_EQ(hints[0]->From, (BoardCoord{2, 1}));
}

TEST_F(MoveHintTest, BestGroupByShapeThenScoreFirstOnTies) {
  using S = MatchShape;
  struct G {
    S shape;
    int64_t score;
  };
  struct Row {
    std::vector<G> groups;
    int32_t expected;  // index of the hinted group
  };
  const Row rows[] = {
      {{{S::Line3, 90}, {S::Line4, 40}}, 1},
      {{{S::Line3, 10}, {S::Line3, 30}, {S::Line3, 20}}, 1},
      {{{S::Line5, 7}, {S::Line5, 7}}, 0},
      {{{S::Line2, 0}, {S::Line2, 0}}, 0},  // a merge listed before a bomb of score 0 stays
      {{{S::Line2x2, 0}, {S::RightAngle5, 0}, {S::Tree5, 0}, {S::Cross5, 0}}, 3},
  };
  Use(kLine3);
  for (const Row& row : rows) {
    std::vector<MatchGroup> groups(row.groups.size());
    std::vector<MatchGroup*> list;
    for (size_t i = 0; i < groups.size(); ++i) {
      const BoardCoord source{static_cast<int32_t>(i), 1};
      groups[i].Set(row.groups[i].shape, std::nullopt, row.groups[i].score, source, source, nullptr);
      list.push_back(&groups[i]);
    }
    hint.PickBestHint(&list);
    const auto hints = hintQueue.Of<PossibleMatchEvent>();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->From.X, row.expected);
    hintQueue.DropAll();
  }
  // Nothing for no list or an empty one.
  hint.PickBestHint(nullptr);
  std::vector<MatchGroup*> none;
  hint.PickBestHint(&none);
  EXPECT_TRUE(hintQueue.Queued.empty());
}

TEST_F(MoveHintTest, EachKindOfMergeIsExplainedOnceAcrossStages) {
  struct Step {
    const char* board;
    bool explained;
  };
  // Rainbow merges and the other merges keep a flag each.
  const Step steps[] = {
      {"Rr G\nB Y", true},       {"Rr G\nB Y", false}, {"Gx Bf Y\nB P O", true},
      {"Gx Bf Y\nB P O", false}, {"Rr G\nB Y", false},
  };
  for (const Step& step : steps) {
    Use(step.board);
    ShowHint();
    const auto hints = hintQueue.Of<PossibleMatchEvent>();
    ASSERT_EQ(hints.size(), 1u) << step.board;
    EXPECT_EQ(hints[0]->Shape, MatchShape::Line2);
    EXPECT_EQ(hints[0]->Cells, (std::vector<BoardCoord>{hints[0]->To}));
    const auto explain = hintQueue.Of<MakeSpecialBlockExplainEvent>();
    ASSERT_EQ(explain.size(), step.explained ? 1u : 0u) << step.board;
    if (step.explained) {
      EXPECT_EQ(explain[0]->Input, input);
      ASSERT_TRUE(explain[0]->Group.has_value());
      EXPECT_EQ(explain[0]->Group->Source, hints[0]->From);
      EXPECT_EQ(explain[0]->Group->Target, hints[0]->To);
      // The hint is queued first.
      EXPECT_EQ(hintQueue.Queued.front()->Type, BFRenderEventType::PossibleMatch);
    }
  }
  // The flags are in the local records, so a restart keeps them.
  BFLocalRecordStore::Release();
  engine::Prefs::ResetCurrent();
  BFLocalRecordStore::Init();
  EXPECT_TRUE(BFLocalRecordStore::IsMergeExplained(true));
  EXPECT_TRUE(BFLocalRecordStore::IsMergeExplained(false));
}

TEST_F(MoveHintTest, WithoutAnInputStateTheMergeCountsAsExplainedButShowsNothing) {
  Use("Gx Bf Y\nB P O");
  ASSERT_TRUE(hint.Init(&board, &scanner, &hintDirector, nullptr, &services));
  ShowHint();
  EXPECT_EQ(hintQueue.Of<PossibleMatchEvent>().size(), 1u);
  EXPECT_TRUE(hintQueue.Of<MakeSpecialBlockExplainEvent>().empty());
  EXPECT_TRUE(BFLocalRecordStore::IsMergeExplained(false));
}

TEST_F(MoveHintTest, WhetherAnyMoveIsLeft) {
  struct Row {
    const char* board;
    bool hinted;
    bool hasMove;
  };
  const Row rows[] = {
      {"R G\nG R", false, false},
      {"R G $WingBomb\nG R Y", true, true},      // the bomb alone
      {"R G $WingBomb+j\nG R Y", false, false},  // covered: not active
      {kLine3, true, true},
  };
  for (const Row& row : rows) {
    Use(row.board);
    EXPECT_EQ(hint.HasMoveOnBoard(), row.hasMove) << row.board;
    ShowHint();
    EXPECT_EQ(hintQueue.Queued.size(), row.hinted ? 1u : 0u) << row.board;
  }

  // Only the playable part of the active window counts.
  Use("R G Y\nG R $WingBomb");
  board.SetWindow(board.MinX(), board.MaxX(), board.MinY(), 1);
  EXPECT_FALSE(hint.HasMoveOnBoard());
}

}  // namespace
