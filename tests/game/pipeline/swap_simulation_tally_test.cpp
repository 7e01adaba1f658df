/*
 * Pins down how the score of a simulated swap is added up. Points go into counters for obstacles,
 * merges and specials, and hits on obstacles or colours may also earn a mission bonus weighted by
 * the moves left. Total takes in all of these plus the row bonus, while ObstacleTotal covers only
 * gimmicks, overlays, cement, cell layers and colours. Multipliers rescale the fish group or the
 * obstacles afterwards, sums stop at the 32-bit limits, and Make clears the results for the next
 * round. Tests without missions use a bare tally, which needs neither a play state nor a table.
 */
#include "game/rules/resolve/swap_simulation_tally.h"

#include "skill_fixture.h"

#include <limits>

namespace {

// The simulator's table: 1 move left weighs 290, 10 moves left 20, nothing beyond.
BFMissionBonusTable EvaluatorTable() {
  BFMissionBonusTable table;
  // The loop has to stop at 10: for 11 moves the formula would give -10, a penalty instead of no
  // bonus.
  for (int32_t moves = 1; moves <= 10; ++moves) table[moves] = 320 - 30 * moves;
  return table;
}

// Begins with one move left, where a mission hit weighs 290. Tests that want to see points without
// a bonus set the moves to 99, beyond the table's weights.
class TallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tally.PlayState = &missions;
    tally.MissionBonusTable = &table;
    missions.Moves = 1;
  }
  void AddMission(BlockColor colour, BlockKind kind, BlockPropKind prop = BlockPropKind::None,
                  BlockPropExtKind propExt = BlockPropExtKind::None, CellLayerKind layer = CellLayerKind::None,
                  bool complete = false) {
    // The false before the completion flag is the special flag. Since FakeMissions compares it as
    // well, only lookups that ask for a non-special mission can find these.
    missions.List.push_back({colour, kind, prop, propExt, layer, false, complete});
  }

  // The tally holds the addresses of the missions and the table, so both are declared before it
  // and destroyed after it.
  FakeMissions missions;
  BFMissionBonusTable table = EvaluatorTable();
  SwapSimulationTally tally;
};

TEST_F(TallyTest, AFreshTallyIsEmpty) {
  EXPECT_EQ(tally.LowestCell, BoardCoord::None());
  EXPECT_TRUE(tally.Groups.empty());
  EXPECT_EQ(tally.Total(), 0);
  EXPECT_EQ(tally.ObstacleTotal(), 0);
  EXPECT_EQ(tally.DuckSkipLeft(), 0);
}

TEST_F(TallyTest, MissionHitsWeighMoreAsTheMovesRunOut) {
  // Colour missions are stored with kind None, and AddColour has to ask with exactly that kind to
  // find this one.
  AddMission(BlockColor::Red, BlockKind::None);
  struct Case {
    int32_t Moves;
    int32_t Weight;
  };
  // With 2 moves the total is 5 + 260 = 265. The last three rows lie outside the weights on either
  // side: they give no bonus, but the 5 points still count.
  const Case cases[] = {{1, 290}, {2, 260}, {10, 20}, {11, 0}, {0, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SwapSimulationTally t;
    t.PlayState = &missions;
    t.MissionBonusTable = &table;
    missions.Moves = c.Moves;
    t.AddColour(BlockColor::Red, 5);
    EXPECT_EQ(t.MissionBonus(), c.Weight) << c.Moves;
    EXPECT_EQ(t.Total(), 5 + c.Weight) << c.Moves;
  }
  // Without a table the weight is 0, even for a move count that the table above would reward.
  SwapSimulationTally noTable;
  EXPECT_EQ(noTable.MissionWeight(1), 0);
}

TEST_F(TallyTest, OnlyAnOpenMissionForExactlyTheseValuesEarnsTheBonus) {
  // Each sort of obstacle is looked up by its own key: gimmicks by colour Gimmick and their kind,
  // overlays, cement and cell layers by colour None and kind Normal, colours by kind None. A
  // mission stored under another combination would not be found.
  AddMission(BlockColor::Gimmick, BlockKind::G_Brick);
  AddMission(BlockColor::Gimmick, BlockKind::G_Bee, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None,
             true);
  AddMission(BlockColor::None, BlockKind::Normal, BlockPropKind::Jelly);
  AddMission(BlockColor::None, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::Cement);
  AddMission(BlockColor::None, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::Ice);
  AddMission(BlockColor::HpHeart, BlockKind::None);

  tally.AddGimmick(BlockKind::G_Brick, 1);       // open
  tally.AddGimmick(BlockKind::G_Bee, 1);         // complete
  tally.AddGimmick(BlockKind::G_Chocolate, 1);   // no mission
  tally.AddProp(BlockPropKind::Jelly, 1);        // open
  tally.AddProp(BlockPropKind::Freeze, 1);       // no mission
  tally.AddCement(BlockPropExtKind::Cement, 1);  // open
  tally.AddCellLayer(CellLayerKind::Ice, 1);     // open
  tally.AddCellLayer(CellLayerKind::Jam, 1);     // no mission
  tally.AddColour(BlockColor::HpHeart, 1);       // open
  tally.AddColour(BlockColor::Red, 1);           // no mission
  // Ten hits of one point each, of which brick, jelly, cement, ice and heart meet an open mission:
  // 5 * 290 = 1450. The bee's mission exists but is complete, so it pays nothing.
  EXPECT_EQ(tally.MissionBonus(), 5 * 290);
}

TEST_F(TallyTest, TwoHitsOnOneMissionAddTheWeightTwice) {
  AddMission(BlockColor::Gimmick, BlockKind::G_Duck2x2);
  missions.Moves = 3;
  tally.AddGimmick(BlockKind::G_Duck2x2, 4);
  tally.AddGimmick(BlockKind::G_Duck2x2, 6);
  // At 3 moves the weight is 320 - 90 = 230. It is paid per hit and not per point, so hits of 4
  // and 6 points earn the same bonus, 460 together.
  EXPECT_EQ(tally.MissionBonus(), 2 * 230);
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Duck2x2), 10);
}

TEST_F(TallyTest, PointsBelowOneNeitherCountNorAskForMissions) {
  AddMission(BlockColor::Gimmick, BlockKind::G_Brick);
  for (int32_t p : {0, -5}) {
    tally.AddGimmick(BlockKind::G_Brick, p);
    tally.AddProp(BlockPropKind::Jelly, p);
    tally.AddCement(BlockPropExtKind::Cement, p);
    tally.AddCellLayer(CellLayerKind::Ice, p);
    tally.AddColour(BlockColor::Red, p);
    tally.AddMerge(BlockKind::Fish, BlockKind::Fish, p);
    tally.AddSpecialMatched(BlockKind::Fish, p);
    tally.AddSpecialMade(BlockKind::Fish, p);
  }
  // The points have to be tested before the mission lookup. If the lookup came first, the query
  // count would rise, and the open brick mission would pay 290 for a hit worth nothing.
  EXPECT_EQ(missions.Queries, 0);
  EXPECT_EQ(tally.Total(), 0);
}

TEST_F(TallyTest, TheRowBonusTakesAnyValue) {
  // Unlike the other Add methods this one has no lower bound, so a negative value reduces the sum:
  // 0 + 7 - 2 = 5.
  tally.AddRowBonus(0);
  tally.AddRowBonus(7);
  tally.AddRowBonus(-2);
  EXPECT_EQ(tally.RowBonus(), 5);
  EXPECT_EQ(tally.Total(), 5);
  EXPECT_EQ(tally.ObstacleTotal(), 0);
}

TEST_F(TallyTest, DuckSkipsSwallowOneDuckHitEachButNotItsMissionBonus) {
  AddMission(BlockColor::Gimmick, BlockKind::G_Duck1x1);
  // One skip swallows one hit whatever its points: the first 10 is lost, the second counts. The
  // mission lookup still happens for the swallowed hit, hence two bonuses. The left count goes
  // down with use, while the given count keeps the number that was set.
  tally.SetDuckSkip(1);
  tally.AddGimmick(BlockKind::G_Duck1x1, 10);
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Duck1x1), 0);
  EXPECT_EQ(tally.DuckSkipLeft(), 0);
  EXPECT_EQ(tally.DuckSkipGiven(), 1);
  tally.AddGimmick(BlockKind::G_Duck1x1, 10);
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Duck1x1), 10);
  EXPECT_EQ(tally.MissionBonus(), 2 * 290);
  // Other gimmicks are never swallowed.
  tally.SetDuckSkip(3);
  // The 2x2 duck is a kind of its own and uses up no skip.
  tally.AddGimmick(BlockKind::G_Duck2x2, 4);
  EXPECT_EQ(tally.GimmickPoints(BlockKind::G_Duck2x2), 4);
  EXPECT_EQ(tally.DuckSkipLeft(), 3);
}

TEST_F(TallyTest, EveryGimmickFromBrickToFlowerpotHasItsOwnCounterExceptGiftBoxAndFrogGoal) {
  missions.Moves = 99;  // no bonus
  // Adding 100 keeps even kind 0 above the limit for ignored points, and makes each kind's amount
  // different, so points landing in another kind's counter would show.
  for (int32_t k = 0; k <= static_cast<int32_t>(BlockKind::G_End); ++k)
    tally.AddGimmick(static_cast<BlockKind>(k), k + 100);
  int32_t expectedSum = 0;
  for (int32_t k = 0; k <= static_cast<int32_t>(BlockKind::G_End); ++k) {
    const auto kind = static_cast<BlockKind>(k);
    // This relies on the order of the BlockKind values. A kind inserted between brick and
    // flowerpot is expected to have a counter unless it is excluded here too.
    const bool counted = kind >= BlockKind::G_Brick && kind <= BlockKind::G_Flowerpot && kind != BlockKind::G_GiftBox &&
                         kind != BlockKind::G_FrogGoal;
    EXPECT_EQ(tally.GimmickPoints(kind), counted ? k + 100 : 0) << k;
    if (counted) expectedSum += k + 100;
  }
  EXPECT_EQ(tally.ObstacleTotal(), expectedSum);
  EXPECT_EQ(tally.Total(), expectedSum);
}

TEST_F(TallyTest, OverlaysLayersAndColoursCountOnlyWhereTheyHaveACounter) {
  missions.Moves = 99;
  for (int32_t p = 0; p <= 6; ++p) tally.AddProp(static_cast<BlockPropKind>(p), 1);
  // Seven values are added with one point each, so a sum of 6 means that one of them has no
  // counter.
  EXPECT_EQ(tally.ObstacleTotal(), 6);
  tally.AddCement(BlockPropExtKind::None, 10);
  tally.AddCement(BlockPropExtKind::Cement, 10);
  EXPECT_EQ(tally.CementPoints(), 10);
  for (CellLayerKind l : {CellLayerKind::Ice, CellLayerKind::Pipe, CellLayerKind::Jam, CellLayerKind::Oil,
                          CellLayerKind::Carpet, CellLayerKind::Grass, CellLayerKind::None})
    tally.AddCellLayer(l, 100);
  EXPECT_EQ(tally.CellLayerPoints(CellLayerKind::Pipe), 0);
  EXPECT_EQ(tally.CellLayerPoints(CellLayerKind::Grass), 100);
  // Seven layers at 100 each leave only 500, because two of them, Pipe included, are dropped.
  EXPECT_EQ(tally.ObstacleTotal(), 6 + 10 + 500);

  // The six basic colours share a counter, hearts have their own, other colours none.
  tally.AddColour(BlockColor::Red, 1000);
  tally.AddColour(BlockColor::Orange, 1000);
  tally.AddColour(BlockColor::HpHeart, 5000);
  tally.AddColour(BlockColor::Black, 9000);
  tally.AddColour(BlockColor::SpHeart, 9000);
  // Sky was never added; it reads the counter that red and orange filled. The 9000s for black and
  // SpHeart leave no trace in the sums.
  EXPECT_EQ(tally.ColourPoints(BlockColor::Sky), 2000);
  EXPECT_EQ(tally.ColourPoints(BlockColor::HpHeart), 5000);
  EXPECT_EQ(tally.ColourPoints(BlockColor::Black), 0);
  EXPECT_EQ(tally.ObstacleTotal(), 6 + 10 + 500 + 7000);
}

TEST_F(TallyTest, AColourWithoutACounterStillEarnsItsMissionBonus) {
  AddMission(BlockColor::Black, BlockKind::None);
  // The 3 points have nowhere to go and vanish, but the mission is looked up regardless of whether
  // the colour has a counter, so the total is the bare 290.
  tally.AddColour(BlockColor::Black, 3);
  EXPECT_EQ(tally.ObstacleTotal(), 0);
  EXPECT_EQ(tally.Total(), 290);
}

TEST(TallyMerges, EachListedPairHasACounterAndTheReversedPairsNone) {
  using K = BlockKind;
  struct Case {
    K First;
    K Second;
    bool Counted;
  };
  const Case cases[] = {
      {K::Fish, K::Fish, true},
      {K::StripeX, K::Fish, true},
      {K::StripeY, K::StripeX, true},
      {K::Diagonal, K::StripeY, true},
      {K::Diagonal, K::Diagonal, true},
      {K::CandyBomb, K::Fish, true},
      {K::CandyBomb, K::CandyBomb, true},
      {K::CandyRainbow, K::Normal, true},
      {K::CandyRainbow, K::CandyRainbow, true},
      {K::CandyRainbow, K::G_RainbowBombMatch, true},
      {K::CandyRainbow, K::G_LineDecreaserMatch, true},
      {K::CandyRainbow, K::G_Balloon, true},
      // The simulator passes the higher kind first; the other order is not a pair.
      {K::Fish, K::StripeX, false},
      {K::Fish, K::CandyRainbow, false},
      {K::Diagonal, K::CandyBomb, false},
      {K::G_Balloon, K::CandyRainbow, false},
      {K::CandyBomb, K::Normal, false},
      {K::CandyRainbow, K::G_Bee, false},
      {K::CandyBombExt, K::CandyBombExt, false},
  };
  for (const Case& c : cases) {
    // A fresh tally for each pair, so the total can only be that pair's 7 or nothing.
    SwapSimulationTally t;
    t.AddMerge(c.First, c.Second, 7);
    EXPECT_EQ(t.Total(), c.Counted ? 7 : 0) << static_cast<int32_t>(c.First) << "+" << static_cast<int32_t>(c.Second);
    EXPECT_EQ(t.ObstacleTotal(), 0);
  }
  // Stripes of either direction meet in one counter; there are nineteen counters in all.
  SwapSimulationTally t;
  t.AddMerge(K::StripeX, K::StripeX, 1);
  t.AddMerge(K::StripeY, K::StripeY, 2);
  // Reads back the 1 and the 2 under a third combination, which works only if all stripe pairs map
  // to the same index.
  EXPECT_EQ(t.MergePoints(K::StripeX, K::StripeY), 3);
  std::vector<int32_t> seen;
  // Tries every ordered pair of kinds and collects the distinct indexes; a negative index means no
  // counter, and pairs that share a counter add one entry. The final comparison fails if
  // kMergeCount includes a counter that no pair can reach.
  for (int32_t a = 0; a < static_cast<int32_t>(K::G_End); ++a)
    for (int32_t b = 0; b < static_cast<int32_t>(K::G_End); ++b) {
      const int32_t i = SwapSimulationTally::MergeIndex(static_cast<K>(a), static_cast<K>(b));
      if (i >= 0 && std::find(seen.begin(), seen.end(), i) == seen.end()) seen.push_back(i);
    }
  EXPECT_EQ(static_cast<int32_t>(seen.size()), SwapSimulationTally::kMergeCount);
}

TEST(TallySpecials, SetOffAndMadeSpecialsCountByKindWithoutMissions) {
  FakeMissions missions;
  // An open mission that would pay 290 if making a wing bomb asked for missions. It is there so
  // that the query count of 0 below means something.
  missions.List.push_back({BlockColor::Gimmick, BlockKind::G_WingBomb});
  missions.Moves = 1;
  const BFMissionBonusTable table = EvaluatorTable();
  SwapSimulationTally t;
  t.PlayState = &missions;
  t.MissionBonusTable = &table;

  for (BlockKind k : {BlockKind::Fish, BlockKind::StripeX, BlockKind::StripeY, BlockKind::Diagonal,
                      BlockKind::CandyBomb, BlockKind::CandyRainbow, BlockKind::Normal})
    t.AddSpecialMatched(k, 1);
  // StripeX and StripeY share this counter, one point from each. Of the seven hits only five
  // count; the candy rainbow is one of the two that do not.
  EXPECT_EQ(t.SpecialMatchedPoints(BlockKind::StripeY), 2);
  EXPECT_EQ(t.SpecialMatchedPoints(BlockKind::CandyRainbow), 0);
  EXPECT_EQ(t.Total(), 5);

  for (BlockKind k : {BlockKind::Fish, BlockKind::StripeX, BlockKind::Diagonal, BlockKind::CandyBomb,
                      BlockKind::CandyRainbow, BlockKind::G_WingBomb, BlockKind::G_StripeBomb, BlockKind::G_BigBomb,
                      BlockKind::G_DiamondBomb, BlockKind::G_RainbowBomb})
    t.AddSpecialMade(k, 10);
  EXPECT_EQ(t.SpecialMadePoints(BlockKind::Diagonal), 0);
  EXPECT_EQ(t.SpecialMadePoints(BlockKind::G_WingBomb), 10);
  // Ten kinds were made at 10 points each but only eight have a counter, which gives 80 on top of
  // the 5 matched points.
  EXPECT_EQ(t.Total(), 5 + 80);
  EXPECT_EQ(missions.Queries, 0);
  EXPECT_EQ(t.ObstacleTotal(), 0);
}

TEST(TallyMultipliers, FishGroupAndObstaclesScaleApartFromTheBonuses) {
  using K = BlockKind;
  FakeMissions missions;
  missions.List.push_back({BlockColor::Gimmick, K::G_Brick});
  missions.Moves = 10;
  const BFMissionBonusTable table = EvaluatorTable();
  SwapSimulationTally t;
  t.PlayState = &missions;
  t.MissionBonusTable = &table;

  // The fish group: five merges and the matched fish, 1 each.
  t.AddMerge(K::Fish, K::Fish, 1);
  t.AddMerge(K::StripeX, K::Fish, 1);
  t.AddMerge(K::Diagonal, K::Fish, 1);
  t.AddMerge(K::CandyBomb, K::Fish, 1);
  t.AddMerge(K::CandyRainbow, K::Fish, 1);
  t.AddSpecialMatched(K::Fish, 1);
  // Outside it: 100 of other specials.
  t.AddMerge(K::CandyRainbow, K::CandyRainbow, 50);
  t.AddSpecialMatched(K::StripeX, 25);
  // A fish that is made stays outside the fish group, while a matched fish belongs to it, so
  // MultiplyFish leaves these 25 alone.
  t.AddSpecialMade(K::Fish, 25);
  // Obstacles: 1000 in all, plus a mission bonus of 20.
  t.AddGimmick(K::G_Brick, 400);
  t.AddProp(BlockPropKind::Bubble, 100);
  t.AddCement(BlockPropExtKind::Cement, 100);
  t.AddCellLayer(CellLayerKind::Oil, 100);
  t.AddColour(BlockColor::HpHeart, 100);
  t.AddColour(BlockColor::Green, 200);
  t.AddRowBonus(3);
  ASSERT_EQ(t.ObstacleTotal(), 1000);
  ASSERT_EQ(t.Total(), 6 + 100 + 1000 + 20 + 3);

  t.MultiplyFish(10);
  // Only the six points of the fish group grow, from 6 to 60.
  EXPECT_EQ(t.Total(), 60 + 100 + 1000 + 20 + 3);
  // The points were added as StripeX with fish; either stripe direction reads the same counter.
  EXPECT_EQ(t.MergePoints(K::StripeY, K::Fish), 10);
  EXPECT_EQ(t.SpecialMatchedPoints(K::Fish), 10);

  // Scales the five obstacle sorts from 1000 to 3000. The mission bonus of 20 and the row bonus of
  // 3 were earned alongside but are not obstacles, and the fish points keep their earlier factor.
  t.MultiplyObstacles(3);
  EXPECT_EQ(t.ObstacleTotal(), 3000);
  EXPECT_EQ(t.Total(), 60 + 100 + 3000 + 20 + 3);
}

TEST(TallyLimits, CountersStopAtTheThirtyTwoBitLimits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  SwapSimulationTally t;
  t.AddGimmick(BlockKind::G_Brick, kMax - 1);
  // The plain sum would be kMax + 4, and signed overflow is undefined in C++, so the counter has
  // to stop at the limit instead of wrapping.
  t.AddGimmick(BlockKind::G_Brick, 5);
  EXPECT_EQ(t.GimmickPoints(BlockKind::G_Brick), kMax);
  t.AddProp(BlockPropKind::Jelly, kMax);
  // Brick and jelly are both at the limit now, so the sum over the counters has to be held back as
  // well, not just each counter.
  EXPECT_EQ(t.ObstacleTotal(), kMax);
  t.MultiplyObstacles(4);
  EXPECT_EQ(t.ObstacleTotal(), kMax);
  t.MultiplyObstacles(-1);
  EXPECT_LT(t.ObstacleTotal(), 0);
  t.AddMerge(BlockKind::Fish, BlockKind::Fish, kMax);
  t.MultiplyFish(kMax);
  t.AddRowBonus(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(t.MergePoints(BlockKind::Fish, BlockKind::Fish), kMax);
  EXPECT_GE(t.Total(), std::numeric_limits<int32_t>::min());
}

TEST(TallyMultipliers, TheTotalFollowsEveryFishCounterThroughItsLimits) {
  using K = BlockKind;
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  SwapSimulationTally t;
  t.AddMerge(K::Fish, K::Fish, 1000);
  t.AddSpecialMatched(K::Fish, 2);
  t.AddMerge(K::CandyRainbow, K::CandyRainbow, 5);
  t.AddGimmick(K::G_Brick, 7);
  t.MultiplyFish(-1);
  // -1000 - 2 + 5 + 7 = -990: only the two fish counters change sign, while the rainbow merge and
  // the brick keep theirs.
  EXPECT_EQ(t.Total(), -1000 - 2 + 5 + 7);
  // Both fish counters stop at a limit, then turn to the other and back to 0: a total that
  // lost track of a counter on the way would not come back to the other points alone.
  t.MultiplyFish(kMax);
  // -1000 * kMax is far below the range, and even -2 * kMax = -4294967294 is, so both counters
  // stop at kMin.
  EXPECT_EQ(t.MergePoints(K::Fish, K::Fish), kMin);
  EXPECT_EQ(t.SpecialMatchedPoints(K::Fish), kMin);
  // Two counters at kMin plus the 12 other points still lie below the range, so the total is held
  // at kMin too.
  EXPECT_EQ(t.Total(), kMin);
  t.MultiplyFish(-1);
  // Negating kMin gives 2147483648, one more than an int32 can hold, so the result stops at kMax.
  EXPECT_EQ(t.SpecialMatchedPoints(K::Fish), kMax);
  EXPECT_EQ(t.Total(), kMax);
  t.MultiplyFish(0);
  EXPECT_EQ(t.Total(), 5 + 7);
}

TEST(TallyMultipliers, TheFishMultiplierLeavesATallyWithoutSpecialsAsItWas) {
  SwapSimulationTally t;
  t.AddGimmick(BlockKind::G_Brick, 7);
  t.AddColour(BlockColor::HpHeart, 4);
  t.AddRowBonus(3);
  // There is nothing in the fish group to scale, so the obstacles stay at 7 + 4 = 11 and the total
  // at 14, row bonus included.
  t.MultiplyFish(5);
  EXPECT_EQ(t.ObstacleTotal(), 11);
  EXPECT_EQ(t.Total(), 14);
}

TEST(TallyLowestCell, TheLowestRowOfAllMovesWinsAndTheFirstOfEqualRowsStays) {
  MatchGroup a;
  a.Source = {1, 3};
  a.Target = {2, 3};
  MatchGroup b;
  b.Source = {4, 5};
  b.Target = {4, 4};
  MatchGroup c;
  c.Source = {6, 2};
  c.Target = {7, 5};

  SwapSimulationTally t;
  t.Groups = {&a};
  t.UpdateLowestCell();
  // Source and target are both in row 3, and on such a tie the source is kept.
  EXPECT_EQ(t.LowestCell, BoardCoord(1, 3));
  t.Groups = {&a, &b, &c};
  t.UpdateLowestCell();
  // A larger y is lower on the board. Group b reaches row 5 with its source and c reaches it with
  // its target; b comes first in the list, so (7, 5) does not replace (4, 5).
  EXPECT_EQ(t.LowestCell, BoardCoord(4, 5));

  // A vertical swap: the target lies below the source.
  SwapSimulationTally v;
  b.Source = {4, 4};
  b.Target = {4, 5};
  v.Groups = {&b};
  v.UpdateLowestCell();
  EXPECT_EQ(v.LowestCell, BoardCoord(4, 5));
}

TEST(TallyMake, MakeStartsTheTallyOverButKeepsItsSharedParts) {
  FakeMissions missions;
  const BFMissionBonusTable table = EvaluatorTable();
  MatchGroup g;
  g.Source = {0, 2};
  g.Target = {0, 3};
  SwapSimulationTally t;
  t.PlayState = &missions;
  t.MissionBonusTable = &table;
  // Everything is given a value other than its default before Make, so that both what it clears
  // and what it keeps can be seen.
  t.SkillEffectType = BFSkillEffectType::BlockChangeFish;
  t.TargetCell = {2, 2};
  t.Groups = {&g};
  t.UpdateLowestCell();
  t.AddGimmick(BlockKind::G_Bee, 5);
  t.AddRowBonus(5);
  t.SetDuckSkip(2);
  t.AddMerge(BlockKind::Fish, BlockKind::Fish, 7);
  t.AddSpecialMatched(BlockKind::Fish, 3);
  t.AddSpecialMade(BlockKind::CandyBomb, 4);

  t.Make();
  EXPECT_EQ(t.LowestCell, BoardCoord::None());
  EXPECT_TRUE(t.Groups.empty());
  EXPECT_EQ(t.Total(), 0);
  EXPECT_EQ(t.MergePoints(BlockKind::Fish, BlockKind::Fish), 0);
  EXPECT_EQ(t.SpecialMatchedPoints(BlockKind::Fish), 0);
  EXPECT_EQ(t.SpecialMadePoints(BlockKind::CandyBomb), 0);
  // A multiplier after Make finds none of the specials counted before it.
  t.MultiplyFish(3);
  EXPECT_EQ(t.Total(), 0);
  // A second round on the same tally: the 2 points for the bomb must be gone after Make, which
  // leaves only the 1 for the fish.
  t.AddSpecialMade(BlockKind::CandyBomb, 2);
  t.Make();
  t.AddSpecialMade(BlockKind::Fish, 1);
  EXPECT_EQ(t.SpecialMadePoints(BlockKind::CandyBomb), 0);
  EXPECT_EQ(t.Total(), 1);
  // The two skips set at the start were never used, so it is Make that cleared them. Left over,
  // they would swallow duck hits of the next round.
  EXPECT_EQ(t.DuckSkipLeft(), 0);
  // The play state, the table, the skill type and the target cell survive both calls of Make, so a
  // tally can be reused without assigning them again.
  EXPECT_EQ(t.PlayState, &missions);
  EXPECT_EQ(t.MissionBonusTable, &table);
  EXPECT_EQ(t.SkillEffectType, BFSkillEffectType::BlockChangeFish);
  EXPECT_EQ(t.TargetCell, BoardCoord(2, 2));
}

}  // namespace
