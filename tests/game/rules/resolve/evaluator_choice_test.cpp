// How the computer player turns moves and skill targets into candidates and picks one: the
// grouping of swaps, the random draws and their order, the miss rate, the multipliers, the
// low-row bonus and the ranking.
#include "ai_fixture.h"

#include "game/rules/model/match_scanner.h"
#include "tests/game/rules/model/board_fixture.h"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

namespace {

// --- candidates ---

TEST_F(AIEvaluatorTest, GroupsOfOneSwapShareACandidateUnlessLine2OrActive) {
  MatchGroup* down = Group(MatchShape::Line3, {2, 3}, {2, 4});
  MatchGroup* up = Group(MatchShape::Line4, {2, 4}, {2, 3});  // the same swap the other way
  MatchGroup* comboSame = Group(MatchShape::Line2, {2, 3}, {2, 4});
  MatchGroup* other = Group(MatchShape::Line3, {5, 1}, {6, 1});
  MatchGroup* tap = Group(MatchShape::Active, {7, 7}, {7, 7});
  MatchGroup* tapAgain = Group(MatchShape::Active, {7, 7}, {7, 7});
  MatchGroup* line2First = Group(MatchShape::Line2, {0, 0}, {1, 0});
  MatchGroup* afterLine2 = Group(MatchShape::Line3, {1, 0}, {0, 0});
  MatchGroup* lastOfFirst = Group(MatchShape::Line5, {2, 3}, {2, 4});
  evaluator.BuildFromMoves({down, nullptr, up, comboSame, other, tap, tapAgain, line2First, afterLine2, lastOfFirst});

  const auto& c = evaluator.GetCandidates();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0]->Groups, (std::vector<MatchGroup*>{down, up, lastOfFirst}));
  EXPECT_EQ(c[1]->Groups, (std::vector<MatchGroup*>{comboSame}));
  EXPECT_EQ(c[2]->Groups, (std::vector<MatchGroup*>{other}));
  EXPECT_EQ(c[3]->Groups, (std::vector<MatchGroup*>{tap}));
  EXPECT_EQ(c[4]->Groups, (std::vector<MatchGroup*>{tapAgain}));
  EXPECT_EQ(c[5]->Groups, (std::vector<MatchGroup*>{line2First}));
  // A candidate led by a Line2 group takes no partner, even for its own swap.
  EXPECT_EQ(c[6]->Groups, (std::vector<MatchGroup*>{afterLine2}));
  for (const SwapSimulationTally* t : c) {
    EXPECT_EQ(t->MissionBonusTable, &evaluator.GetMissionBonusTable());
    EXPECT_NE(t->PlayState, nullptr);
  }
}

TEST_F(AIEvaluatorTest, LowestCellIsTheLowestSwapCellSourcesFirst) {
  // Same row: the source wins, the target is not strictly lower.
  MatchGroup* flat = Group(MatchShape::Line3, {1, 3}, {2, 3});
  MatchGroup* vertical = Group(MatchShape::Line3, {4, 5}, {4, 6});
  MatchGroup* reverse = Group(MatchShape::Line4, {4, 6}, {4, 5});
  evaluator.BuildFromMoves({flat, vertical, reverse});
  const auto& c = evaluator.GetCandidates();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0]->LowestCell, (BoardCoord{1, 3}));
  EXPECT_EQ(c[1]->LowestCell, (BoardCoord{4, 6}));
}

TEST_F(AIEvaluatorTest, SkillTargetsBecomeOneCandidateEach) {
  evaluator.BuildFromMoves({Group(MatchShape::Line3, {0, 0}, {1, 0})});
  BFBoardBlock* a = board.GetBlock(3, 2);
  BFBoardBlock* b = board.GetBlock(8, 8);
  evaluator.BuildFromTargets(BFSkillEffectType::BlockDestroyCross, {a, nullptr, b});
  const auto& c = evaluator.GetCandidates();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0]->TargetCell, (BoardCoord{3, 2}));
  EXPECT_EQ(c[1]->TargetCell, (BoardCoord{8, 8}));
  for (const SwapSimulationTally* t : c) {
    EXPECT_EQ(t->SkillEffectType, BFSkillEffectType::BlockDestroyCross);
    EXPECT_TRUE(t->Groups.empty());
  }
  // A following move scan starts from clean tallies, not the skill's.
  evaluator.BuildFromMoves({Group(MatchShape::Line3, {0, 0}, {1, 0})});
  EXPECT_EQ(evaluator.GetCandidates()[0]->SkillEffectType, BFSkillEffectType::BlockDestroyOnce);
  EXPECT_EQ(evaluator.GetCandidates()[0]->TargetCell, BoardCoord::None());
}

// The scanner's real output: the two directions of every swap land in one candidate, and no
// two candidates play the same swap.
TEST_F(AIEvaluatorTest, AFullMoveScanGivesOneCandidatePerSwap) {
  auto scanned = MakeBoard(R"(
    R G R B Y P R G B
    G R G Y B R P Y G
    R B B R Y G R P P
    Y Y R G G B Y R B
    P R P Y R G P G Y
    B G Y P B Y R B R
    R P G R P G B Y G
    G Y R B G R Y R P
    Y B P G Y P G B R)");
  BFMatchScanner scanner;
  ASSERT_TRUE(scanner.Init(scanned.get()));
  const auto& moves = scanner.FindMovesPerDirection(0, 9, 0, 9, true);
  ASSERT_GT(moves.size(), 4u);
  evaluator.BuildFromMoves(moves);

  std::set<std::pair<int32_t, int32_t>> pairs;
  size_t grouped = 0;
  bool someShared = false;
  for (const SwapSimulationTally* c : evaluator.GetCandidates()) {
    const MatchGroup* first = c->Groups.front();
    const int32_t a = first->Source.X + first->Source.Y * 9;
    const int32_t b = first->Target.X + first->Target.Y * 9;
    EXPECT_TRUE(pairs.insert({std::min(a, b), std::max(a, b)}).second);
    for (const MatchGroup* g : c->Groups) {
      EXPECT_TRUE((g->Source == first->Source && g->Target == first->Target) ||
                  (g->Source == first->Target && g->Target == first->Source));
    }
    someShared |= c->Groups.size() > 1;
    grouped += c->Groups.size();
  }
  EXPECT_EQ(grouped, moves.size());
  EXPECT_TRUE(someShared);
  scanner.ClearResults();
  scanner.Release();
}

// --- the mission bonus ---

TEST_F(AIEvaluatorTest, MissionBonusGrowsAsTheMovesRunOut) {
  const auto& bonus = evaluator.GetMissionBonusTable();
  const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 290}, {2, 260}, {3, 230}, {4, 200}, {5, 170},
                                                             {6, 140}, {7, 110}, {8, 80},  {9, 50},  {10, 20}};
  EXPECT_EQ(bonus, (BFMissionBonusTable(expected.begin(), expected.end())));
  Init();  // refilled, not doubled
  EXPECT_EQ(evaluator.GetMissionBonusTable().size(), 10u);

  // Through a candidate: every scoring hit on an open mission's gimmick adds the weight of the
  // moves left; none at 0 or above 10 moves, none once the mission is complete.
  AddMission(5, BlockColor::Gimmick, BlockKind::G_Brick);
  struct Case {
    int32_t moves;
    int32_t collected;
    int32_t bonus;
  };
  for (const Case& k :
       {Case{3, 0, 2 * 230}, Case{1, 4, 2 * 290}, Case{10, 0, 2 * 20}, Case{0, 0, 0}, Case{11, 0, 0}, Case{3, 5, 0}}) {
    play.MovesLeft = k.moves;
    play.Missions[0].Collected = k.collected;
    evaluator.BuildFromMoves({Group(MatchShape::Line3, {0, 0}, {1, 0})});
    simulator.rule = [](BFAISwapEvaluator&, SwapSimulationTally& c, size_t) {
      c.AddGimmick(BlockKind::G_Brick, 10);
      c.AddGimmick(BlockKind::G_Brick, 10);
      c.AddGimmick(BlockKind::G_Chocolate, 10);  // no mission for it
    };
    const SwapSimulationTally* best = evaluator.ChooseBest(BFAIStrategyType::Block);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->MissionBonus(), k.bonus) << "moves " << k.moves << ", collected " << k.collected;
  }
}

// --- draws ---

TEST_F(AIEvaluatorTest, OneCandidateDrawsNothingAndIsReturned) {
  profile->MissRate = 1.0f;
  for (BFAIStrategyType mode : {BFAIStrategyType::Block, BFAIStrategyType::Skill}) {
    if (mode == BFAIStrategyType::Block)
      evaluator.BuildFromMoves({Group(MatchShape::Line3, {0, 0}, {1, 0})});
    else
      evaluator.BuildFromTargets(BFSkillEffectType::BlockDestroyXLine, {board.GetBlock(4, 4)});
    const SwapSimulationTally* only = evaluator.GetCandidates().front();
    const uint64_t draws = random.DrawCount();
    EXPECT_EQ(evaluator.ChooseBest(mode), only);
    EXPECT_EQ(random.DrawCount(), draws);
    EXPECT_EQ(only->TieBreak, 0);
    EXPECT_TRUE(evaluator.GetCandidates().empty());
  }
  EXPECT_EQ(simulator.Modes, (std::vector<BFAIStrategyType>{BFAIStrategyType::Block, BFAIStrategyType::Skill}));
}

TEST_F(AIEvaluatorTest, NothingToChooseFromGivesNoneAndDrawsNothing) {
  evaluator.BuildFromMoves({});
  EXPECT_EQ(evaluator.ChooseBest(BFAIStrategyType::Block), nullptr);
  evaluator.BuildFromTargets(BFSkillEffectType::BlockDestroyXLine, {});
  EXPECT_EQ(evaluator.ChooseBest(BFAIStrategyType::Skill), nullptr);
  EXPECT_EQ(random.DrawCount(), 0u);
  EXPECT_TRUE(simulator.Seen.empty());
}

// Totals far apart, so the tie values cannot reorder them: each miss draw at or below the
// rate drops the current best, and the last candidate always survives.
TEST_F(AIEvaluatorTest, MissRateDropsTheBestButNeverTheLast) {
  struct Case {
    float rate;
    size_t chosen;
    uint64_t draws;  // three tie values, then the miss draws
  };
  for (const Case& k : {Case{1.0f, 2, 3 + 2}, Case{2.5f, 2, 3 + 2}, Case{0.0f, 0, 3}, Case{-1.0f, 0, 3},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0, 3}}) {
    profile->MissRate = k.rate;
    random.SetSeed(5);
    simulator.Seen.clear();
    ScoredMoves({3000, 2000, 1000});
    const SwapSimulationTally* best = evaluator.ChooseBest(BFAIStrategyType::Block);
    EXPECT_EQ(IndexOf(best), k.chosen) << "rate " << k.rate;
    EXPECT_EQ(random.DrawCount(), k.draws) << "rate " << k.rate;
  }

  // Half the time: replay the generator (three tie values, then miss draws until one is above
  // the rate or one candidate is left) and expect the same drops.
  profile->MissRate = 0.5f;
  std::set<size_t> seenDrops;
  for (int32_t seed = 1; seed <= 40; ++seed) {
    BFRandom replay;
    replay.SetSeed(seed);
    for (int i = 0; i < 3; ++i) replay.Range(0, 256);
    size_t drops = 0;
    while (replay.NextFloat(1.0f) <= 0.5f && ++drops < 2) {
    }

    random.SetSeed(seed);
    simulator.Seen.clear();
    ScoredMoves({3000, 2000, 1000});
    const SwapSimulationTally* best = evaluator.ChooseBest(BFAIStrategyType::Block);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(IndexOf(best), drops) << "seed " << seed;
    EXPECT_EQ(random.DrawCount(), replay.DrawCount()) << "seed " << seed;
    seenDrops.insert(drops);
  }
  EXPECT_EQ(seenDrops, (std::set<size_t>{0, 1, 2}));
}

TEST_F(AIEvaluatorTest, SameSeedSameChoice) {
  profile->MissRate = 0.3f;
  const std::vector<int32_t> totals = {50, 50, 50, 20, 50, 50};
  auto choose = [&](int32_t seed) {
    random.SetSeed(seed);
    simulator.Seen.clear();
    ScoredMoves(totals);
    const SwapSimulationTally* best = evaluator.ChooseBest(BFAIStrategyType::Block);
    return std::make_pair(IndexOf(best), random.DrawCount());
  };
  std::set<size_t> choices;
  for (int32_t seed = 1; seed <= 12; ++seed) {
    const auto first = choose(seed);
    EXPECT_EQ(choose(seed), first) << "seed " << seed;
    choices.insert(first.first);
  }
  // The seed does decide among equals.
  EXPECT_GT(choices.size(), 1u);
}

// --- ranking ---

TEST_F(AIEvaluatorTest, EqualTotalsAreOrderedByTheirTieValues) {
  for (int32_t seed = 1; seed <= 10; ++seed) {
    random.SetSeed(seed);
    simulator.Seen.clear();
    ScoredMoves({70, 70, 70, 10});
    evaluator.RankCandidates(BFAIStrategyType::Block);
    const auto& tier = evaluator.GetCandidates();
    ASSERT_EQ(tier.size(), 3u) << "seed " << seed;
    for (size_t i = 0; i + 1 < tier.size(); ++i) {
      EXPECT_GE(tier[i]->TieBreak, tier[i + 1]->TieBreak);
      // Equal tie values keep the build order, so every library ranks them alike.
      if (tier[i]->TieBreak == tier[i + 1]->TieBreak) {
        EXPECT_LT(IndexOf(tier[i]), IndexOf(tier[i + 1]));
      }
    }
    // One value in 0..255 per candidate, drawn in build order.
    BFRandom replay;
    replay.SetSeed(seed);
    for (const SwapSimulationTally* c : simulator.Seen) EXPECT_EQ(c->TieBreak, replay.Range(0, 256));
  }
}

TEST_F(AIEvaluatorTest, LargeTotalsRankAboveSmallOnes) {
  // Totals of 2^23 and more overflow a 32-bit key (x 256); the candidate with the top total
  // must still come first, whatever the tie values.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  for (int32_t seed = 1; seed <= 8; ++seed) {
    random.SetSeed(seed);
    simulator.Seen.clear();
    ScoredMoves({100, 1 << 23, kMax - 1, 5, kMax, (1 << 24) + 3});
    const SwapSimulationTally* best = evaluator.ChooseBest(BFAIStrategyType::Block);
    EXPECT_EQ(IndexOf(best), 4u) << "seed " << seed;
  }
  random.SetSeed(3);
  simulator.Seen.clear();
  ScoredMoves({100, 1 << 23, 5});
  evaluator.RankCandidates(BFAIStrategyType::Block);
  ASSERT_EQ(evaluator.GetCandidates().size(), 1u);
  EXPECT_EQ(evaluator.GetCandidates().front()->Total(), 1 << 23);
}

TEST_F(AIEvaluatorTest, OnlyTheTopTierRemainsAfterTheMissRate) {
  ScoredMoves({40, 90, 40, 90, 15, 90});
  evaluator.RankCandidates(BFAIStrategyType::Block);
  std::set<size_t> tier;
  for (const SwapSimulationTally* c : evaluator.GetCandidates()) tier.insert(IndexOf(c));
  EXPECT_EQ(tier, (std::set<size_t>{1, 3, 5}));

  // The tier is taken after the misses: with every best dropped, what is left is the worst
  // candidate's tier, here the single 15.
  profile->MissRate = 1.0f;
  simulator.Seen.clear();
  ScoredMoves({40, 90, 40, 90, 15, 90});
  evaluator.RankCandidates(BFAIStrategyType::Block);
  ASSERT_EQ(evaluator.GetCandidates().size(), 1u);
  EXPECT_EQ(IndexOf(evaluator.GetCandidates().front()), 4u);
}

// A miss that lands inside the best tier leaves the rest of that tier, in rank order, and a
// miss past it the next tier whole: checked against a replay of the draws and a full ranking.
TEST_F(AIEvaluatorTest, MissesInsideATierLeaveTheRestOfItInOrder) {
  profile->MissRate = 0.7f;
  const std::vector<int32_t> points = {90, 40, 90, 90, 40, 90};
  int32_t insideTier = 0, pastTier = 0;
  for (int32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    random.SetSeed(seed);
    ScoredMoves(points);
    evaluator.RankCandidates(BFAIStrategyType::Block);

    BFRandom replay;
    replay.SetSeed(seed);
    std::vector<std::tuple<int32_t, int32_t, size_t>> ranked;  // (-total, -tie, index)
    for (size_t i = 0; i < points.size(); ++i) ranked.emplace_back(-points[i], -replay.Range(0, 256), i);
    size_t dropped = 0;
    for (float r = replay.NextFloat(1.0f); r <= 0.7f; r = replay.NextFloat(1.0f))
      if (points.size() - ++dropped == 1) break;
    std::sort(ranked.begin(), ranked.end());
    std::vector<size_t> expected;
    for (size_t i = dropped; i < ranked.size(); ++i)
      if (std::get<0>(ranked[i]) == std::get<0>(ranked[dropped])) expected.push_back(std::get<2>(ranked[i]));

    std::vector<size_t> tier;
    for (const SwapSimulationTally* c : evaluator.GetCandidates()) tier.push_back(IndexOf(c));
    EXPECT_EQ(tier, expected);
    insideTier += dropped >= 1 && dropped < 4;
    pastTier += dropped >= 4;
  }
  EXPECT_GT(insideTier, 0);
  EXPECT_GT(pastTier, 0);
}

// --- bonuses and multipliers ---

TEST_F(AIEvaluatorTest, LowestRowBonusGoesToEveryMoveOnTheLowestRow) {
  auto build = [&] {
    evaluator.BuildFromMoves({Group(MatchShape::Line3, {0, 2}, {1, 2}), Group(MatchShape::Line3, {3, 6}, {3, 7}),
                              Group(MatchShape::Line3, {5, 7}, {6, 7}), Group(MatchShape::Line3, {8, 1}, {8, 0})});
    simulator.Seen.clear();
  };
  auto rowBonuses = [&] {
    std::vector<int32_t> out;
    for (const SwapSimulationTally* c : simulator.Seen) out.push_back(c->RowBonus());
    return out;
  };

  build();
  evaluator.ChooseBest(BFAIStrategyType::Block);
  EXPECT_EQ(rowBonuses(), (std::vector<int32_t>{0, 40, 40, 0}));

  board.SetHasFallDirections(true);  // a stage with its own fall directions has no "lowest"
  build();
  evaluator.ChooseBest(BFAIStrategyType::Block);
  EXPECT_EQ(rowBonuses(), (std::vector<int32_t>{0, 0, 0, 0}));
  board.SetHasFallDirections(false);

  build();
  evaluator.ChooseBest(BFAIStrategyType::Skill);
  EXPECT_EQ(rowBonuses(), (std::vector<int32_t>{0, 0, 0, 0}));

  evaluator.BuildFromMoves({Group(MatchShape::Line3, {3, 6}, {3, 7})});
  simulator.Seen.clear();
  evaluator.ChooseBest(BFAIStrategyType::Block);
  EXPECT_EQ(rowBonuses(), (std::vector<int32_t>{0}));
}

// With exactly one mission item left, a move that clears no obstacle has its fish points
// multiplied, one that does its obstacle and colour points; bonuses are never multiplied.
TEST_F(AIEvaluatorTest, LastMissionItemMultipliesFishOrObstacles) {
  AddMission(10, BlockColor::Gimmick, BlockKind::G_Brick).Collected = 9;
  auto run = [&] {
    board.SetHasFallDirections(true);
    simulator.Seen.clear();
    evaluator.BuildFromMoves({Group(MatchShape::Line3, {0, 0}, {1, 0}), Group(MatchShape::Line3, {0, 4}, {1, 4})});
    simulator.rule = [](BFAISwapEvaluator&, SwapSimulationTally& c, size_t i) {
      c.AddMerge(BlockKind::Fish, BlockKind::Fish, 7);
      c.AddSpecialMatched(BlockKind::Fish, 2);
      c.AddSpecialMatched(BlockKind::StripeX, 4);
      c.AddRowBonus(11);
      if (i == 1) {
        c.AddGimmick(BlockKind::G_Brick, 6);  // also the mission bonus
        c.AddColour(BlockColor::Red, 1);
      }
    };
    evaluator.ChooseBest(BFAIStrategyType::Block);
    return simulator.Seen;
  };
  play.MovesLeft = 2;  // mission weight 260
  auto seen = run();
  const SwapSimulationTally& fishOnly = *seen[0];
  EXPECT_EQ(fishOnly.MergePoints(BlockKind::Fish, BlockKind::Fish), 35);
  EXPECT_EQ(fishOnly.SpecialMatchedPoints(BlockKind::Fish), 10);
  EXPECT_EQ(fishOnly.SpecialMatchedPoints(BlockKind::StripeX), 4);
  EXPECT_EQ(fishOnly.Total(), 35 + 10 + 4 + 11);
  const SwapSimulationTally& obstacle = *seen[1];
  EXPECT_EQ(obstacle.GimmickPoints(BlockKind::G_Brick), 18);
  EXPECT_EQ(obstacle.ColourPoints(BlockColor::Red), 3);
  EXPECT_EQ(obstacle.MergePoints(BlockKind::Fish, BlockKind::Fish), 7);
  EXPECT_EQ(obstacle.MissionBonus(), 260);
  EXPECT_EQ(obstacle.Total(), 18 + 3 + 7 + 2 + 4 + 11 + 260);

  // Two items left, or no moves left: nothing is multiplied.
  for (auto [moves, collected] : {std::pair{2, 8}, std::pair{0, 9}}) {
    play.MovesLeft = moves;
    play.Missions[0].Collected = collected;
    seen = run();
    EXPECT_EQ(seen[0]->MergePoints(BlockKind::Fish, BlockKind::Fish), 7);
    EXPECT_EQ(seen[1]->GimmickPoints(BlockKind::G_Brick), 6);
  }
}

TEST_F(AIEvaluatorTest, AnEvaluatorMadeAfterAnotherStartsFromNothingOfIt) {
  // The first goes with its candidates built and scored, its swap table and accounting in use.
  {
    BFAISwapEvaluator first;
    ASSERT_TRUE(first.Init(&play, nullptr, nullptr, &board, &random, nullptr, nullptr, nullptr, profile, nullptr));
    first.SetSimulator(&simulator);
    std::vector<MatchGroup*> moves;
    for (int32_t x = 0; x < 8; ++x) moves.push_back(Group(MatchShape::Line3, {x, 2}, {x + 1, 2}));
    first.BuildFromMoves(moves);
    simulator.rule = [](BFAISwapEvaluator& e, SwapSimulationTally& c, size_t i) {
      c.AddRowBonus(static_cast<int32_t>(i) + 1);
      c.AddGimmick(BlockKind::G_Brick, 30);
      c.AddProp(BlockPropKind::Jelly, 4);
      c.AddCellLayer(CellLayerKind::Ice, 2);
      e.JamUids.push_back(3);
      e.WorkBlocks.push_back(nullptr);
    };
    first.RankCandidates(BFAIStrategyType::Block);
    first.BuildFromMoves(moves);
  }
  BFAISwapEvaluator second;
  ASSERT_TRUE(second.Init(&play, nullptr, nullptr, &board, &random, nullptr, nullptr, nullptr, profile, nullptr));
  EXPECT_TRUE(second.GetCandidates().empty());
  EXPECT_TRUE(second.JamUids.empty());
  EXPECT_TRUE(second.WorkBlocks.empty());
  EXPECT_EQ(second.GetMissionBonusTable().size(), static_cast<size_t>(BFAISwapEvaluator::kMissionBonusMoves));
  for (const auto& [moves, weight] : second.GetMissionBonusTable())
    EXPECT_EQ(weight, BFAISwapEvaluator::MissionBonusFor(moves));
  // A swap the first one had a candidate for gets a new one; the two ways of one swap share it.
  MatchGroup* right = Group(MatchShape::Line3, {3, 2}, {4, 2});
  MatchGroup* left = Group(MatchShape::Line4, {4, 2}, {3, 2});
  MatchGroup* below = Group(MatchShape::Line3, {0, 5}, {0, 6});
  second.BuildFromMoves({right, below, left});
  const auto& c = second.GetCandidates();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0]->Groups, (std::vector<MatchGroup*>{right, left}));
  EXPECT_EQ(c[1]->Groups, (std::vector<MatchGroup*>{below}));
  for (const SwapSimulationTally* t : c) {
    EXPECT_EQ(t->Total(), 0);
    EXPECT_EQ(t->GimmickPoints(BlockKind::G_Brick), 0);
    EXPECT_EQ(t->PropPoints(BlockPropKind::Jelly), 0);
    EXPECT_EQ(t->CellLayerPoints(CellLayerKind::Ice), 0);
    EXPECT_EQ(t->MissionBonusTable, &second.GetMissionBonusTable());
  }
}

// --- the simulator's side ---

TEST_F(AIEvaluatorTest, EachCandidateIsSimulatedOnceFromCleanAccounting) {
  BFBoardBlock brick;
  brick.Uid = 9;
  brick.Color = BlockColor::Gimmick;
  brick.Kind = BlockKind::G_Brick;
  brick.GimmickHP = 1;
  AddRow(BFAIPointType::Gimmick, 25, BlockKind::G_Brick);
  evaluator.BuildFromTargets(BFSkillEffectType::BlockDestroyYLine,
                             {board.GetBlock(0, 0), board.GetBlock(1, 0), board.GetBlock(2, 0)});
  simulator.rule = [&](BFAISwapEvaluator& e, SwapSimulationTally& c, size_t) {
    EXPECT_FALSE(e.BigCandyCounted);
    EXPECT_FALSE(e.IceBrickBoxCounted);
    EXPECT_TRUE(e.CountedRulers.empty());
    EXPECT_TRUE(e.JamUids.empty());
    EXPECT_EQ(e.HitCount(9), 0);
    // The same brick in every candidate earns in every candidate.
    c.AddGimmick(BlockKind::G_Brick,
                 e.LookupPoints(BFAIPointType::Gimmick, BlockKind::G_Brick, BlockKind::None, BlockPropKind::None,
                                BlockPropExtKind::None, CellLayerKind::None, 0, &brick));
    e.BigCandyCounted = e.IceBrickBoxCounted = true;
    e.CountedRulers.push_back(4);
    e.JamUids.push_back(9);
    e.WorkBlocks.push_back(&brick);
  };
  const SwapSimulationTally* best = evaluator.ChooseBest(BFAIStrategyType::Skill);
  ASSERT_EQ(simulator.Seen.size(), 3u);
  for (const SwapSimulationTally* c : simulator.Seen) EXPECT_EQ(c->GimmickPoints(BlockKind::G_Brick), 25);
  EXPECT_EQ(best->SkillEffectType, BFSkillEffectType::BlockDestroyYLine);
  EXPECT_EQ(simulator.Modes, std::vector<BFAIStrategyType>(3, BFAIStrategyType::Skill));
}

TEST_F(AIEvaluatorTest, TheChoiceOutlivesTheListAndReleaseForgetsTheStage) {
  ScoredMoves({5, 9});
  MatchGroup* chosenGroup = evaluator.GetCandidates()[1]->Groups.front();
  SwapSimulationTally* best = evaluator.ChooseBest(BFAIStrategyType::Block);
  ASSERT_NE(best, nullptr);
  EXPECT_TRUE(evaluator.GetCandidates().empty());
  EXPECT_EQ(best->Groups, (std::vector<MatchGroup*>{chosenGroup}));
  EXPECT_EQ(best->Total(), 9);

  evaluator.Release();
  EXPECT_EQ(evaluator.PlayState, nullptr);
  EXPECT_EQ(evaluator.Board, nullptr);
  EXPECT_EQ(evaluator.Random, nullptr);
  EXPECT_EQ(evaluator.AIData, nullptr);
  EXPECT_EQ(evaluator.PointTable, nullptr);
  // A released evaluator still answers without touching the stage: no draws, no bonus.
  const uint64_t draws = random.DrawCount();
  ScoredMoves({1, 2});
  EXPECT_NE(evaluator.ChooseBest(BFAIStrategyType::Block), nullptr);
  EXPECT_EQ(random.DrawCount(), draws);
}

}  // namespace
