/*
 * Checks that BFScoreCalculator turns a score type and a count into points from a table and
 * reports them to a sink. Initialize binds both, AddScore returns the points and passes them on,
 * and Release unbinds. RecordingPlayState keeps each reported amount, so a reported 0 can be told
 * from no report.
 */
#include "game/rules/model/score_calculator.h"

#include "game/data/tag_categories.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingPlayState : BFGradePointSink {
  std::vector<int32_t> added;
  int32_t total = 0;
  void AddGradePoint(int32_t points) override {
    added.push_back(points);
    total += points;
  }
};

BFIngameCommonCategory Table() {
  BFIngameCommonCategory t;
  t.GradePointPerAttack = 10;
  t.GradePointPerSpecialBlockMake = 7;
  t.GradePointPerMakeSpecialBlockStripe = 50;
  t.GradePointPerMergeFishRainbow = 300;
  t.GradePointPerMergeCandyRainbowCandyRainbow = 1000;
  // Combo n reads entry n - 1: combo 1 gives 5 and combo 4 gives 40.
  t.AddGradePointPerComboList = {5, 10, 20, 40};
  return t;
}

TEST(ScoreCalculator, PointsPerOccasion) {
  const BFIngameCommonCategory table = Table();
  struct Row {
    BFScoreType type;
    int32_t count;
    int32_t points;
    bool added;
  };
  using T = BFScoreType;
  // DestroyBlock multiplies, so 3 at 10 each make 30, while MakeSpecialBlockStripe gives its 50
  // even for a count of 0. The cast value 18 earns 0 but is still reported, unlike None.
  const Row rows[] = {
      {T::DestroyBlock, 3, 30, true},
      {T::ContinuousMakeSpecialBlock, 9, 7, true},  // count not used
      {T::MakeSpecialBlockStripe, 0, 50, true},
      {T::MergeFishRainbow, 1, 300, true},
      {T::MergeCandyRainbowCandyRainbow, 1, 1000, true},
      {T::Combo, 1, 5, true},
      {T::Combo, 4, 40, true},
      {T::Combo, 9, 40, true},  // past the list: the last entry
      {T::Combo, 0, 0, true},   // still reported with 0
      {T::None, 5, 0, false},
      {static_cast<T>(18), 1, 0, true},
  };
  for (const Row& row : rows) {
    // A new sink for each row keeps the number of reports at 0 or 1.
    RecordingPlayState state;
    BFScoreCalculator calc;
    ASSERT_TRUE(calc.Initialize(&state, &table));
    EXPECT_EQ(calc.AddScore(row.type, row.count), row.points) << static_cast<int>(row.type);
    EXPECT_EQ(state.total, row.points);
    EXPECT_EQ(state.added.size(), row.added ? 1u : 0u) << static_cast<int>(row.type);
  }
}

TEST(ScoreCalculator, UnboundOrWithoutComboListScoresNothing) {
  BFIngameCommonCategory table = Table();
  BFScoreCalculator calc;
  // The same call earns 30 when bound; before Initialize and after Release it gives 0.
  EXPECT_EQ(calc.AddScore(BFScoreType::DestroyBlock, 3), 0);
  RecordingPlayState state;
  calc.Initialize(&state, &table);
  calc.Release();
  EXPECT_EQ(calc.AddScore(BFScoreType::DestroyBlock, 3), 0);
  EXPECT_TRUE(state.added.empty());

  table.AddGradePointPerComboList.clear();
  // The call is static and needs no bound calculator; an empty list and a null table both give 0.
  EXPECT_EQ(BFScoreCalculator::ComboGradePoint(&table, 2), 0);
  EXPECT_EQ(BFScoreCalculator::ComboGradePoint(nullptr, 2), 0);
}

TEST(ScoreCalculator, SpecialTypeCode) {
  EXPECT_EQ(BFScoreCalculator::SpecialTypeCode(BlockKind::Fish), BFScoreType::MakeSpecialBlockFish);
  EXPECT_EQ(BFScoreCalculator::SpecialTypeCode(BlockKind::StripeX), BFScoreType::MakeSpecialBlockStripe);
  EXPECT_EQ(BFScoreCalculator::SpecialTypeCode(BlockKind::StripeY), BFScoreType::MakeSpecialBlockStripe);
  EXPECT_EQ(BFScoreCalculator::SpecialTypeCode(BlockKind::CandyBomb), BFScoreType::MakeSpecialBlockCandyBomb);
  EXPECT_EQ(BFScoreCalculator::SpecialTypeCode(BlockKind::CandyRainbow), BFScoreType::MakeSpecialBlockCandyRainbow);
  // Kinds without a score type of their own map to None, which AddScore does not report.
  EXPECT_EQ(BFScoreCalculator::SpecialTypeCode(BlockKind::Diagonal), BFScoreType::None);
  EXPECT_EQ(BFScoreCalculator::SpecialTypeCode(BlockKind::CandyBombExt), BFScoreType::None);
  EXPECT_EQ(BFScoreCalculator::SpecialTypeCode(BlockKind::Normal), BFScoreType::None);
}

}  // namespace
