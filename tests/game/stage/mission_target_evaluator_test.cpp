#include "tests/game/stage/specials_fixture.h"

#include "game/core/singleton.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// A row of the fish target values, kept by the table.
std::shared_ptr<BFIngameBlockValuePoint> AddValueRow(BFIngameCommonCategory& table, BlockColor colour, int32_t point) {
  auto e = std::make_shared<BFIngameBlockValuePoint>();
  e->BlockType = colour;
  e->Point = point;
  table.IngameFishTargetBlockValuePointList.push_back(e);
  return e;
}

}  // namespace

TEST_F(SpecialsTest, FishTargetEligibility) {
  Board("Rf Rf+j $Harp R");
  // During the finish time a plain fish is no target, one under jelly still is.
  EXPECT_FALSE(evaluator.IsEligible(true, At(0, 0)));
  EXPECT_TRUE(evaluator.IsEligible(true, At(1, 0)));
  EXPECT_TRUE(evaluator.IsEligible(false, At(0, 0)));
  // A harp without an open harp mission is never a target.
  EXPECT_FALSE(evaluator.IsEligible(false, At(2, 0)));
  EXPECT_FALSE(evaluator.IsEligible(false, nullptr));
  At(3, 0)->IsFlyerTarget = true;
  EXPECT_FALSE(evaluator.IsEligible(false, At(3, 0)));
}

TEST_F(SpecialsTest, FishTargetDrawIsSeededAndNeverPicksAnIneligibleBlock) {
  Board("R G B $Harp");
  std::vector<uint32_t> first;
  random.SetSeed(3);
  for (int32_t i = 0; i < 8; ++i) first.push_back(evaluator.PickTarget(false, false)->Uid);
  random.SetSeed(3);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(evaluator.PickTarget(false, false)->Uid, first[static_cast<size_t>(i)]);
  for (uint32_t uid : first) EXPECT_NE(uid, At(3, 0)->Uid);

  Board("# $Harp");
  EXPECT_EQ(evaluator.PickTarget(false, false), nullptr);
}

TEST_F(SpecialsTest, EachFishTargetPickReadsTheMissionsAndValuesAsTheyStandThen) {
  Board("R G");
  auto table = std::make_shared<BFIngameCommonCategory>();
  auto row = [&](BlockColor colour, int32_t point) { return AddValueRow(*table, colour, point); };
  row(BlockColor::Red, 5);
  const std::shared_ptr<BFIngameBlockValuePoint> green = row(BlockColor::Green, 3);
  BFSingleton<BFIngameCommonCategory>::SetInstance(table);
  table->FishTargetMissionBonusPoint = 10;
  evaluator.SetCommonTable(table.get());

  // Each step changes one thing a score reads between two picks; the pick must follow it.
  struct Step {
    const char* What;
    std::function<void()> Change;
    BlockColor Picked;
  };
  const std::vector<Step> steps = {
      {"values alone", [] {}, BlockColor::Red},
      {"the green value raised in place", [&] { green->Point = 9; }, BlockColor::Green},
      {"an open green mission earns the bonus",
       [&] {
         green->Point = 3;
         AddMission(1, BlockColor::Green);
       },
       BlockColor::Green},
      {"a smaller bonus", [&] { table->FishTargetMissionBonusPoint = 1; }, BlockColor::Red},
      {"the bonus back", [&] { table->FishTargetMissionBonusPoint = 10; }, BlockColor::Green},
      {"the green mission complete", [&] { play.Missions.back().Collected = 1; }, BlockColor::Red},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.What);
    step.Change();
    const BFBoardBlock* picked = evaluator.PickTarget(false, false);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Color, step.Picked);
  }
  evaluator.SetCommonTable(nullptr);
  BFSingleton<BFIngameCommonCategory>::SetInstance(nullptr);
}

TEST_F(SpecialsTest, AFishNeverPicksABareBlockItsFlagsRuleOut) {
  // Every block but the last is ruled out by one flag or kind: the last is the only target.
  struct Case {
    const char* What;
    const char* Text;
    bool ExcludePlainFish;
    std::function<void(BFBoardBlock&)> RuleOut;
  };
  const std::vector<Case> cases = {
      {"held", "R R R", false, [](BFBoardBlock& b) { b.IsHeld = true; }},
      {"pending", "R R R", false, [](BFBoardBlock& b) { b.IsPendingExecute = true; }},
      {"turned", "R R R", false, [](BFBoardBlock& b) { b.IsTurned = true; }},
      {"a flyer's target", "R R R", false, [](BFBoardBlock& b) { b.IsFlyerTarget = true; }},
      {"part of a bigger block", "R R R", false, [](BFBoardBlock& b) { b.ParentUid = 99; }},
      {"a joker", "R R R", false, [](BFBoardBlock& b) { b.Color = BlockColor::Joker; }},
      {"an extended bomb", "R R R", false, [](BFBoardBlock& b) { b.Kind = BlockKind::CandyBombExt; }},
      {"a plain fish in the finish time", "Rf Rf R", true, [](BFBoardBlock&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Board(c.Text);
    const int32_t last = board.Width() - 1;
    for (int32_t x = 0; x < last; ++x) c.RuleOut(*At(x, 0));
    for (int32_t x = 0; x <= last; ++x) EXPECT_EQ(evaluator.IsEligible(c.ExcludePlainFish, At(x, 0)), x == last);
    random.SetSeed(5);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(evaluator.PickTarget(c.ExcludePlainFish, false), At(last, 0));
  }
}

TEST_F(SpecialsTest, TwoFishEvaluatorsOnOneThreadKeepTheirOwnScores) {
  // Bare blocks' scores are kept per thread: an evaluator's picks between another's, on other
  // values, must not take that one's scores for its own.
  Board("R G");
  auto table = std::make_shared<BFIngameCommonCategory>();
  auto row = [&](BlockColor colour, int32_t point) { return AddValueRow(*table, colour, point); };
  const std::shared_ptr<BFIngameBlockValuePoint> red = row(BlockColor::Red, 5);
  row(BlockColor::Green, 3);
  BFSingleton<BFIngameCommonCategory>::SetInstance(table);
  evaluator.SetCommonTable(table.get());
  BFMissionTargetEvaluator other;
  ASSERT_TRUE(other.Setup(&play, &board, &random));
  other.SetCommonTable(table.get());

  EXPECT_EQ(evaluator.PickTarget(false, false)->Color, BlockColor::Red);
  // The other starts its pass on lower red values; the first's pass still holds its own.
  red->Point = 1;
  EXPECT_EQ(other.PickTarget(false, false)->Color, BlockColor::Green);
  red->Point = 5;
  EXPECT_EQ(evaluator.PickTarget(false, false)->Color, BlockColor::Red);
  EXPECT_EQ(other.PickTarget(false, false)->Color, BlockColor::Red);
  other.Release();
  evaluator.SetCommonTable(nullptr);
  BFSingleton<BFIngameCommonCategory>::SetInstance(nullptr);
}
