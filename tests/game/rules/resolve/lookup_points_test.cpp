// The points of one simulated event: which rows of the AI table apply, how complete missions
// silence them, and how often one block may earn within a candidate.
#include "ai_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Drives LookupPoints directly or through a ranking, and compares the returned points with rows
// the tests add to the shared table. A payout depends on three things kept in different places:
// the rows, the Collected counts of the missions in the play state, and the evaluator's scoring
// hits per block uid. Hits pile up from one lookup to the next, so the order of the expectations
// in a test matters wherever a block is passed. The last two tests change rows and missions
// between rankings, to hold the evaluator to the current state and not to answers it gave before.
BFBoardBlock MakeBlock(uint32_t uid, BlockColor colour, BlockKind kind, int32_t gimmickHP = 0, int32_t propHP = 0,
                       int32_t propExtHP = 0, uint32_t parent = 0) {
  BFBoardBlock b;
  b.Uid = uid;
  b.Color = colour;
  b.Kind = kind;
  b.GimmickHP = gimmickHP;
  b.PropHP = propHP;
  b.PropExtHP = propExtHP;
  b.ParentUid = parent;
  return b;
}

// Both helpers ask the fixture's own evaluator. A test that makes another evaluator has to call
// LookupPoints on that one, or it would read the wrong hit counts and table.
class LookupPointsTest : public AIEvaluatorTest {
 protected:
  // With no block passed, the result depends on the rows and missions alone, and the same call can
  // be repeated without using anything up. The second kind is fixed at None, as the Gimmick rows
  // in these tests leave it.
  int32_t Gimmick(BlockKind kind, const BFBoardBlock* block = nullptr, int32_t value01 = 0,
                  BlockPropKind prop = BlockPropKind::None, CellLayerKind layer = CellLayerKind::None,
                  BlockPropExtKind propExt = BlockPropExtKind::None) {
    return evaluator.LookupPoints(BFAIPointType::Gimmick, kind, BlockKind::None, prop, propExt, layer, value01, block);
  }
  // Overlay, extension and layer stay None and value01 stays 0, so rows that ask for one of those
  // are out of reach here and need the Gimmick helper.
  int32_t Typed(BFAIPointType type, BlockKind kind = BlockKind::None, BlockKind kind2 = BlockKind::None,
                const BFBoardBlock* block = nullptr) {
    return evaluator.LookupPoints(type, kind, kind2, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None,
                                  0, block);
  }
};

// The capacity is the sum of the block's hit points plus one for a colour that can be matched. Red
// under jelly 2 gives 1 + 2 = 3, and chocolate 1 under cement 1 gives 1 + 1 = 2 because the
// Gimmick colour adds nothing. Rainbow, with colour None, still gets 1, while OnlyProp gets just
// its overlay's 1.
TEST_F(LookupPointsTest, BlockEarnsAsOftenAsItsHitPointsAndColourAllow) {
  AddRow(BFAIPointType::NormalBlock, 10);
  struct Case {
    const char* name;
    BFBoardBlock block;
    // Number of lookups that pay before the block is used up.
    int32_t capacity;
  };
  // Each block has its own uid. Hits are counted by uid and not reset between cases, so a repeated
  // uid would start with its count partly spent.
  const Case cases[] = {
      {"plain red", MakeBlock(1, BlockColor::Red, BlockKind::Normal), 1},
      {"brick with 2 hp", MakeBlock(2, BlockColor::Gimmick, BlockKind::G_Brick, 2), 2},
      {"red under jelly 2", MakeBlock(3, BlockColor::Red, BlockKind::Normal, 0, 2), 3},
      {"chocolate 1 under cement 1", MakeBlock(4, BlockColor::Gimmick, BlockKind::G_Chocolate, 1, 0, 1), 2},
      {"rainbow", MakeBlock(5, BlockColor::None, BlockKind::CandyRainbow), 1},
      {"joker", MakeBlock(6, BlockColor::Joker, BlockKind::Normal), 1},
      {"prop-only colour", MakeBlock(7, BlockColor::OnlyProp, BlockKind::Normal, 0, 1), 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(BFAISwapEvaluator::BlockPoint(k.block), k.capacity) << k.name;
    for (int32_t hit = 0; hit < k.capacity; ++hit)
      EXPECT_EQ(Typed(BFAIPointType::NormalBlock, BlockKind::Normal, BlockKind::None, &k.block), 10)
          << k.name << " hit " << hit;
    // One lookup past the capacity pays 0, and the count checked next still equals the capacity: a
    // refused hit is not added.
    EXPECT_EQ(Typed(BFAIPointType::NormalBlock, BlockKind::Normal, BlockKind::None, &k.block), 0) << k.name;
    EXPECT_EQ(evaluator.HitCount(k.block.Uid), k.capacity) << k.name;
  }
  // Without a block nothing is counted or limited.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Typed(BFAIPointType::NormalBlock), 10);
}

TEST_F(LookupPointsTest, ScoringHitsAreSharedByEffectsAndByTheCellsOfOneBlock) {
  AddRow(BFAIPointType::NormalBlock, 4);
  AddRow(BFAIPointType::Gimmick, 30, BlockKind::G_Brick);
  // A red block: its colour points use up its only count; a later gimmick hit earns nothing.
  const BFBoardBlock red = MakeBlock(1, BlockColor::Red, BlockKind::Normal);
  // Red has a capacity of 1, spent here by the NormalBlock row. The brick row would pay 30, but
  // the limit belongs to the block and not to the point type, so the next lookup gets 0.
  EXPECT_EQ(Typed(BFAIPointType::NormalBlock, BlockKind::Normal, BlockKind::None, &red), 4);
  EXPECT_EQ(Gimmick(BlockKind::G_Brick, &red), 0);

  // A lookup that scores nothing does not use up a count.
  const BFBoardBlock brick = MakeBlock(2, BlockColor::Gimmick, BlockKind::G_Brick, 1);
  // No row exists for chocolate, so the lookup finds 0 points and leaves uid 2 at no hits. Were it
  // counted, the brick's single hit point would be gone and the 30 below would fail.
  EXPECT_EQ(Gimmick(BlockKind::G_Chocolate, &brick), 0);
  EXPECT_EQ(evaluator.HitCount(2), 0);
  EXPECT_EQ(Gimmick(BlockKind::G_Brick, &brick), 30);

  // The four cells of a 2x2 gimmick with 3 hit points earn three times between them.
  AddRow(BFAIPointType::Gimmick, 12, BlockKind::G_CookieBox2x2);
  // The anchor has no parent and is counted under its own uid 10. The other cells name 10 as
  // ParentUid, so their hits land on the same count.
  const BFBoardBlock anchor = MakeBlock(10, BlockColor::Gimmick, BlockKind::G_CookieBox2x2, 3);
  const BFBoardBlock right = MakeBlock(11, BlockColor::Gimmick, BlockKind::G_CookieBox2x2, 3, 0, 0, 10);
  const BFBoardBlock below = MakeBlock(12, BlockColor::Gimmick, BlockKind::G_CookieBox2x2, 3, 0, 0, 10);
  EXPECT_EQ(Gimmick(BlockKind::G_CookieBox2x2, &right), 12);
  EXPECT_EQ(Gimmick(BlockKind::G_CookieBox2x2, &below), 12);
  EXPECT_EQ(Gimmick(BlockKind::G_CookieBox2x2, &anchor), 12);
  // The fourth hit on the group. This cell has paid just once itself, but right, below and anchor
  // have together used the 3 hit points.
  EXPECT_EQ(Gimmick(BlockKind::G_CookieBox2x2, &right), 0);
  // The shared count sits under the anchor's uid, so asking for a child's uid gives 0 even though
  // that child has earned.
  EXPECT_EQ(evaluator.HitCount(10), 3);
  EXPECT_EQ(evaluator.HitCount(11), 0);

  // A counter gimmick that has run out earns nothing at all.
  AddRow(BFAIPointType::Gimmick, 50, BlockKind::G_Oven);
  // The overlay's 1 hit point would leave room for one scoring hit by the plain sum. The oven's
  // own 0 overrides that, which is why PropHP is set here.
  const BFBoardBlock spentOven = MakeBlock(20, BlockColor::Gimmick, BlockKind::G_Oven, 0, 1);
  const BFBoardBlock oven = MakeBlock(21, BlockColor::Gimmick, BlockKind::G_Oven, 1);
  EXPECT_EQ(Gimmick(BlockKind::G_Oven, &spentOven), 0);
  EXPECT_EQ(Gimmick(BlockKind::G_Oven, &oven), 50);

  // Brick uid 2 used its single hit earlier in this test, so the 30 it pays again proves that the
  // reset cleared every kind of block's count and not just the group's.
  evaluator.ResetCandidateAccounting();
  EXPECT_EQ(evaluator.HitCount(10), 0);
  EXPECT_EQ(Gimmick(BlockKind::G_Brick, &brick), 30);
}

TEST_F(LookupPointsTest, RowsOfThePointType) {
  AddRow(BFAIPointType::Merge, 100, BlockKind::StripeX, BlockKind::StripeX);
  AddRow(BFAIPointType::Merge, 120, BlockKind::CandyBomb, BlockKind::StripeX);
  // A row whose second kind is None. It must not act as a wildcard: the pairs CandyBomb with
  // StripeX and CandyBomb with None both have to ignore it.
  AddRow(BFAIPointType::Merge, 130, BlockKind::CandyBomb, BlockKind::None);
  AddRow(BFAIPointType::SpecialBlockMatch, 20, BlockKind::StripeX);
  AddRow(BFAIPointType::SpecialBlockMatch, 25, BlockKind::Fish);
  AddRow(BFAIPointType::SpecialBlockMake, 60, BlockKind::CandyBomb);
  AddRow(BFAIPointType::SpecialBlockMake, 65, BlockKind::CandyBomb);  // the later row wins
  // A Make row without a kind, there to show that asking for kind None pays 0 even when a row
  // matches it literally.
  AddRow(BFAIPointType::SpecialBlockMake, 9, BlockKind::None);
  AddRow(BFAIPointType::NormalBlock, 3);
  AddRow(BFAIPointType::HeartRing, 44);
  AddRow(BFAIPointType::Animal, 55);

  struct Case {
    BFAIPointType type;
    BlockKind kind;
    BlockKind kind2;
    int32_t points;
  };
  // No block is passed and no mission exists yet, so the cases cannot influence each other and the
  // figures come from the rows alone.
  const Case cases[] = {
      {BFAIPointType::Merge, BlockKind::StripeY, BlockKind::StripeY, 100},  // StripeY reads as StripeX
      {BFAIPointType::Merge, BlockKind::StripeX, BlockKind::StripeY, 100},
      {BFAIPointType::Merge, BlockKind::CandyBomb, BlockKind::StripeY, 120},
      {BFAIPointType::Merge, BlockKind::StripeX, BlockKind::CandyBomb, 0},  // the pair is ordered
      {BFAIPointType::Merge, BlockKind::CandyBomb, BlockKind::None, 0},     // both kinds needed
      {BFAIPointType::SpecialBlockMatch, BlockKind::StripeY, BlockKind::None, 20},
      {BFAIPointType::SpecialBlockMatch, BlockKind::Fish, BlockKind::None, 25},
      {BFAIPointType::SpecialBlockMatch, BlockKind::CandyBomb, BlockKind::None, 0},  // only a Make row
      {BFAIPointType::SpecialBlockMake, BlockKind::CandyBomb, BlockKind::None, 65},
      {BFAIPointType::SpecialBlockMake, BlockKind::None, BlockKind::None, 0},
      {BFAIPointType::NormalBlock, BlockKind::None, BlockKind::None, 3},
      {BFAIPointType::HeartRing, BlockKind::None, BlockKind::None, 44},
      {BFAIPointType::Animal, BlockKind::None, BlockKind::None, 55},
      {BFAIPointType::Gimmick, BlockKind::G_Brick, BlockKind::None, 0},  // no Gimmick row yet
  };
  for (const Case& k : cases)
    EXPECT_EQ(Typed(k.type, k.kind, k.kind2), k.points) << "type " << static_cast<int>(k.type) << " kinds "
                                                        << static_cast<int>(k.kind) << "," << static_cast<int>(k.kind2);

  // Complete missions silence their rows; NormalBlock has none.
  AddMission(1, BlockColor::HpHeart, BlockKind::Normal).Collected = 1;
  // The heart row answers to the mission on colour HpHeart, the animal row to the mission with the
  // animal flag. Both are complete here, at 1 of 1 and 2 of 2.
  AddMission(2, BlockColor::None, BlockKind::Normal, BlockPropKind::None, CellLayerKind::None, true).Collected = 2;
  EXPECT_EQ(Typed(BFAIPointType::HeartRing), 0);
  EXPECT_EQ(Typed(BFAIPointType::Animal), 0);
  EXPECT_EQ(Typed(BFAIPointType::NormalBlock), 3);
  // Reopened in place, at 0 of 1 and 1 of 2, with no call to tell the evaluator. The rows must pay
  // again at the very next lookup.
  play.Missions[0].Collected = 0;
  play.Missions[1].Collected = 1;
  EXPECT_EQ(Typed(BFAIPointType::HeartRing), 44);
  EXPECT_EQ(Typed(BFAIPointType::Animal), 55);
}

// The order in which the rows are added is part of the test. Jelly comes before brick, so an event
// that matches both pays the brick's 50, neither the jelly's 7 nor the sum of 57.
TEST_F(LookupPointsTest, GimmickRowsByKindOverlayAndLayerEachAnsweringToTheirMission) {
  AddRow(BFAIPointType::Gimmick, 7, BlockKind::None, BlockKind::None, BlockPropKind::Jelly);
  AddRow(BFAIPointType::Gimmick, 50, BlockKind::G_Brick);
  AddRow(BFAIPointType::Gimmick, 80, BlockKind::G_Cuckoo, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
         CellLayerKind::None, 3);
  AddRow(BFAIPointType::Gimmick, 15, BlockKind::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::Cement);
  AddRow(BFAIPointType::Gimmick, 33, BlockKind::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
         CellLayerKind::Ice);

  EXPECT_EQ(Gimmick(BlockKind::G_Brick), 50);
  EXPECT_EQ(Gimmick(BlockKind::G_Brick, nullptr, 0, BlockPropKind::Jelly), 50);  // the later row
  EXPECT_EQ(Gimmick(BlockKind::G_Brick, nullptr, 1), 0);                         // value01 must match
  EXPECT_EQ(Gimmick(BlockKind::G_Cuckoo, nullptr, 3), 80);
  EXPECT_EQ(Gimmick(BlockKind::G_Cuckoo, nullptr, 2), 0);
  EXPECT_EQ(Gimmick(BlockKind::None, nullptr, 0, BlockPropKind::Jelly), 7);
  EXPECT_EQ(Gimmick(BlockKind::None, nullptr, 0, BlockPropKind::Freeze), 0);
  // The overlay extension is matched on its own, with kind, overlay and layer all None.
  EXPECT_EQ(Gimmick(BlockKind::None, nullptr, 0, BlockPropKind::None, CellLayerKind::None, BlockPropExtKind::Cement),
            15);
  EXPECT_EQ(Gimmick(BlockKind::None, nullptr, 0, BlockPropKind::None, CellLayerKind::Ice), 33);

  // A complete brick mission: the brick's own row is silent, its jelly still counts.
  AddMission(4, BlockColor::Gimmick, BlockKind::G_Brick).Collected = 4;
  EXPECT_EQ(Gimmick(BlockKind::G_Brick), 0);
  // Silencing works row by row. The brick row, which won before with 50, is skipped, and the
  // earlier jelly row that also matches now decides with 7.
  EXPECT_EQ(Gimmick(BlockKind::G_Brick, nullptr, 0, BlockPropKind::Jelly), 7);
  // Still open: it counts.
  play.Missions.back().Collected = 3;
  EXPECT_EQ(Gimmick(BlockKind::G_Brick), 50);

  // These missions are added after the brick's Collected was changed through back(), which from
  // here on refers to another mission. They have no gimmick kind and are tied to their rows by
  // overlay and by layer.
  AddMission(2, BlockColor::None, BlockKind::Normal, BlockPropKind::Jelly).Collected = 2;
  AddMission(2, BlockColor::None, BlockKind::Normal, BlockPropKind::None, CellLayerKind::Ice).Collected = 2;
  EXPECT_EQ(Gimmick(BlockKind::None, nullptr, 0, BlockPropKind::Jelly), 0);
  EXPECT_EQ(Gimmick(BlockKind::None, nullptr, 0, BlockPropKind::None, CellLayerKind::Ice), 0);
  // Cement has no mission of its own, so completing the other three leaves its row paying 15.
  EXPECT_EQ(Gimmick(BlockKind::None, nullptr, 0, BlockPropKind::None, CellLayerKind::None, BlockPropExtKind::Cement),
            15);
}

TEST_F(LookupPointsTest, TheTableComesFromTheProgramsTablesAtInit) {
  // Init has already run in SetUp. The row is still found, because the evaluator reads the table
  // object the fixture goes on filling.
  AddRow(BFAIPointType::NormalBlock, 8);
  EXPECT_EQ(Typed(BFAIPointType::NormalBlock), 8);
  // Without a table every event is worth nothing, and nothing is counted.
  engine::SingletonRegistry::Get().Clear();
  // The order matters: the table is fetched during Init, so clearing the registry has to come
  // first. The fixture's own pointer still holds the row worth 8, yet the evaluator must not find
  // it.
  Init();
  EXPECT_EQ(evaluator.PointTable, nullptr);
  const BFBoardBlock red = MakeBlock(1, BlockColor::Red, BlockKind::Normal);
  EXPECT_EQ(Typed(BFAIPointType::NormalBlock, BlockKind::Normal, BlockKind::None, &red), 0);
  // A lookup worth 0 for lack of a table also leaves the block's hit count alone.
  EXPECT_EQ(evaluator.HitCount(1), 0);
}

// One evaluator is kept through four rankings while missions and rows change between them, so an
// answer remembered from an earlier ranking would show up as a stale pair.
TEST_F(LookupPointsTest, AnswersKeptFromOneRankingToTheNextFollowTheMissionsAndTheTable) {
  AddRow(BFAIPointType::Gimmick, 50, BlockKind::G_Brick);
  AddRow(BFAIPointType::NormalBlock, 4);
  AddMission(4, BlockColor::Gimmick, BlockKind::G_Brick);
  // (brick, plain block) as each ranking sees them.
  std::vector<std::pair<int32_t, int32_t>> seen;
  // Runs once per ranking, as each has a single candidate, and so adds one pair. Neither lookup
  // passes a block, which keeps hit limits out of the result.
  simulator.rule = [&](BFAISwapEvaluator&, SwapSimulationTally&, size_t) {
    seen.emplace_back(Gimmick(BlockKind::G_Brick), Typed(BFAIPointType::NormalBlock, BlockKind::Normal));
  };
  BFBoardBlock target = MakeBlock(1, BlockColor::Red, BlockKind::Normal);
  // ChooseBest empties the candidate list, so the target has to be built again for every ranking.
  // A failed ASSERT leaves just this lambda; the missing or wrong pair is then caught by the final
  // comparison.
  auto rank = [&] {
    evaluator.BuildFromTargets(BFSkillEffectType::BlockDestroyOnce, {&target});
    ASSERT_NE(evaluator.ChooseBest(BFAIStrategyType::Skill), nullptr);
  };
  rank();
  play.Missions[0].Collected = 4;
  rank();
  play.Missions[0].Collected = 3;
  rank();
  // Appended behind the row worth 4. The later row wins, so the plain block must go from 4 to 9
  // even though the list had already been searched in earlier rankings.
  AddRow(BFAIPointType::NormalBlock, 9);
  rank();
  // In order: mission at 0 of 4, complete at 4 of 4, reopened at 3 of 4, then with the new row.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{50, 4}, {0, 4}, {50, 4}, {50, 9}};
  EXPECT_EQ(seen, expected);
}

// Here each ranking has a new evaluator, so whatever it reuses must have outlived the one before.
// Rows are edited in place, which leaves the list's size and pointers unchanged; noticing the
// edits takes a look at the row contents.
TEST_F(LookupPointsTest, AnswersTakenUpFromAnEarlierEvaluatorFollowTheRowsAndTheMissions) {
  AddRow(BFAIPointType::Gimmick, 50, BlockKind::G_Brick);
  AddRow(BFAIPointType::NormalBlock, 4);
  AddMission(4, BlockColor::Gimmick, BlockKind::G_Brick);
  std::vector<std::pair<int32_t, int32_t>> seen;
  // The lookups go to the evaluator handed in. The Gimmick and Typed helpers would ask the
  // fixture's evaluator instead of the one each game creates.
  simulator.rule = [&](BFAISwapEvaluator& e, SwapSimulationTally&, size_t) {
    seen.emplace_back(e.LookupPoints(BFAIPointType::Gimmick, BlockKind::G_Brick, BlockKind::None, BlockPropKind::None,
                                     BlockPropExtKind::None, CellLayerKind::None, 0, nullptr),
                      e.LookupPoints(BFAIPointType::NormalBlock, BlockKind::Normal, BlockKind::None,
                                     BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, 0, nullptr));
  };
  BFBoardBlock target = MakeBlock(1, BlockColor::Red, BlockKind::Normal);
  // The first game takes up nothing an evaluator of an earlier test left.
  BFAISwapEvaluator::ResetThreadCache();
  // Each game a new evaluator on the same table and play state, as the computer player makes.
  auto game = [&] {
    BFAISwapEvaluator e;
    ASSERT_TRUE(e.Init(&play, nullptr, nullptr, &board, &random, nullptr, nullptr, nullptr, profile, nullptr));
    e.SetSimulator(&simulator);
    e.BuildFromTargets(BFSkillEffectType::BlockDestroyOnce, {&target});
    ASSERT_NE(e.ChooseBest(BFAIStrategyType::Skill), nullptr);
  };
  game();
  game();
  // Rows changed in place, the list itself untouched.
  table->AIBlockPointDataList[0]->Point = 70;
  game();
  // Takes away the last NormalBlock row without changing the list's length, so the plain block
  // drops from 4 to 0.
  table->AIBlockPointDataList[1]->PointType = BFAIPointType::Merge;
  game();
  // Answers made while the mission was open are not taken up once it is complete.
  play.Missions[0].Collected = 4;
  game();
  play.Missions[0].Collected = 0;
  game();
  // The evaluator of the fixture, on the table Init took from the program's tables.
  evaluator.BuildFromTargets(BFSkillEffectType::BlockDestroyOnce, {&target});
  // This evaluator was set up in SetUp, when the table had no rows. It must still give the current
  // 70 and 0.
  ASSERT_NE(evaluator.ChooseBest(BFAIStrategyType::Skill), nullptr);
  // Six games and the fixture's ranking: two alike, the point raised to 70, the NormalBlock row
  // gone, the mission complete, the mission reopened, and the fixture's evaluator agreeing with
  // the last game.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{50, 4}, {50, 4}, {70, 4}, {70, 0},
                                                             {0, 0},  {70, 0}, {70, 0}};
  EXPECT_EQ(seen, expected);
}

}  // namespace
