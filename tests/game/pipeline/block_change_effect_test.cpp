/*
 * Runs the block-change skill effect on small boards written as text and checks which blocks
 * change, into what, and what is recorded. A test lays a board, builds a skill slot and calls Run,
 * then reads the board, the generator's draw count and the event queue, all shared with the effect
 * through the fixture. Where a pick is random, a second generator with the same seed repeats the
 * draws in the same order to predict it. So the order and number of draws are part of what is
 * tested, not only the resulting blocks.
 */
#include "game/rules/model/board_block.h"
#include "game/rules/records/skill_events.h"
#include "game/rules/resolve/skill_block_change_effect.h"

#include "skill_fixture.h"

#include <cmath>
#include <limits>

namespace {

class BlockChangeTest : public SkillEffectTest<BFSkillBlockChangeEffect> {
 protected:
  // Every cell's code, rows joined by " / ".
  std::string Codes() {
    // The board "R G\nYx R" comes out as "R G / Yx R", so one string comparison covers every cell.
    std::string out;
    for (int32_t y = 0; y < board.Height(); ++y) {
      if (y > 0) out += " / ";
      for (int32_t x = 0; x < board.Width(); ++x) {
        if (x > 0) out += ' ';
        out += BFBoardText::CellCode(board, x, y);
      }
    }
    return out;
  }
  std::vector<SkillBlockTypeChangeEvent*> Records() {
    std::vector<SkillBlockTypeChangeEvent*> out;
    // An event of another type becomes a null entry instead of being dropped, so indices here
    // match those of the queue.
    for (BFRenderEvent* r : queue.Queued) out.push_back(dynamic_cast<SkillBlockTypeChangeEvent*>(r));
    return out;
  }
  // Cells of the candidate list, in order.
  std::vector<BoardCoord> CandidateCells() {
    std::vector<BoardCoord> out;
    for (const BFBoardBlock* b : effect.Candidates) out.push_back(b->Position);
    return out;
  }
  // The source matters only to the record test, which passes UseItem to see it carried through to
  // the events.
  bool Run(BFSkillSlot& slot, BFSkillUseSource source = BFSkillUseSource::UseSkill) {
    return effect.Execute(&slot, 0, 0, source);
  }
};

// --- which blocks may change ---

TEST_F(BlockChangeTest, CandidatesArePlainBasicBlocksOfTheOpenPlayableWindowColumnsFirst) {
  // Column 0 is outside the window, the bottom row below the playable rows; a carpet covers
  // (3, 0). What is left: only plain Normal blocks of a basic colour not changed by a skill.
  UseBoard(
      "R  R   Gx  R   G  \n"
      "R  G+j H   $Duck1x1 Y \n"
      "R  P   R   G   O  \n"
      "R  R   R   R   R  ");
  // The window starts at x = 1, which cuts off column 0, and the one line-decreaser row takes y =
  // 3 out of the playable rows.
  board.SetWindow(1, board.MaxX(), board.MinY(), board.MaxY());
  board.SetLineDecreaserRows(1);
  auto carpet = std::make_unique<BFCarpetRegion>();
  carpet->SetRect(3, 0, 1, 1);
  ASSERT_TRUE(board.AddCarpetRegion(std::move(carpet)));
  // The orange block would qualify in every other way, so its absence from the lists below is due
  // to this mark alone.
  At(4, 2)->IsSkillTarget = true;

  // The first colour is the one to keep and the second the one to leave out; None switches that
  // filter off. Column 1 gives (1, 0) and (1, 2) because jelly holds (1, 1), and column 2 gives
  // only (2, 2) because a special and a colourless block stand above it.
  effect.CollectChangeCandidates(BlockColor::None, BlockColor::None);
  EXPECT_EQ(CandidateCells(), (std::vector<BoardCoord>{{1, 0}, {1, 2}, {2, 2}, {3, 2}, {4, 0}, {4, 1}}));

  effect.CollectChangeCandidates(BlockColor::Red, BlockColor::None);
  EXPECT_EQ(CandidateCells(), (std::vector<BoardCoord>{{1, 0}, {2, 2}}));

  // Leaving red out gives the four cells that the red list lacks, so a pass over one colour and a
  // fallback over the others cannot pick the same block twice.
  effect.CollectChangeCandidates(BlockColor::None, BlockColor::Red);
  EXPECT_EQ(CandidateCells(), (std::vector<BoardCoord>{{1, 2}, {3, 2}, {4, 0}, {4, 1}}));

  // The base's list for the two-special skill follows the same rule over a given rectangle.
  effect.CollectPlainBlocks(board.MinX(), board.MaxX(), board.MinY(), board.PlayableMaxY());
  EXPECT_EQ(CandidateCells(), (std::vector<BoardCoord>{{1, 0}, {1, 2}, {2, 2}, {3, 2}, {4, 0}, {4, 1}}));
}

// --- changing blocks ---

TEST_F(BlockChangeTest, TooFewBlocksOfTheCollectColourFallBackToOtherColours) {
  UseBoard("R G\nY R");
  At(0, 0)->IsStagePlaced = true;
  // Three blocks are asked for but only two are red, so the third has to come from the green or
  // the yellow one.
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeBomb, 3.0f, BlockColor::Red);
  EXPECT_TRUE(Run(slot));

  // Both reds, then one of the others; every changed block keeps its colour and flags.
  EXPECT_EQ(At(0, 0)->Kind, BlockKind::CandyBomb);
  EXPECT_EQ(At(1, 1)->Kind, BlockKind::CandyBomb);
  EXPECT_EQ(At(0, 0)->Color, BlockColor::Red);
  EXPECT_TRUE(At(0, 0)->IsStagePlaced);
  // An ordinary change leaves this mark unset, unlike the stripe and candy bomb skill, which sets
  // it on its two blocks.
  EXPECT_FALSE(At(0, 0)->IsSkillTarget);
  // Whether green or yellow is picked depends on the seed, so the test counts the changed ones
  // instead of naming a cell.
  const int32_t others = (At(1, 0)->Kind == BlockKind::CandyBomb) + (At(0, 1)->Kind == BlockKind::CandyBomb);
  EXPECT_EQ(others, 1);
  // One draw for each changed block; moving on to the other colours costs no extra draw.
  EXPECT_EQ(random.DrawCount(), 3u);
  EXPECT_EQ(queue.Queued.size(), 3u);
}

TEST_F(BlockChangeTest, ACountBeyondTheBoardChangesEveryChangeableBlockOnce) {
  UseBoard("R G\nYx R");
  // The green block goes first, then the two reds through the fallback. Yx is already a special,
  // so the run ends after three changes although ten were asked for.
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeFish, 10.0f, BlockColor::Green);
  EXPECT_TRUE(Run(slot));
  EXPECT_EQ(Codes(), "Rf Gf / Yx Rf");
  EXPECT_EQ(queue.Queued.size(), 3u);
}

TEST_F(BlockChangeTest, EachChangeSkillMakesItsKindAndKeepsTheColour) {
  struct Case {
    BFSkillEffectType Type;
    const char* Expected;
  };
  const Case cases[] = {
      {BFSkillEffectType::BlockChangeBomb, "Rc"},
      {BFSkillEffectType::BlockChangeFish, "Rf"},
      {BFSkillEffectType::BlockChangeDiagonal, "Rd"},
      {BFSkillEffectType::BlockChangeStripeXY, "Rx"},
      {BFSkillEffectType::BlockChangeRainbow, "Rr"},
      // Not a block-change type: nothing happens, still true.
      {BFSkillEffectType::BlockDestroyOnce, "R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.Type));
    // Each case needs a fresh board, because a block turned into a special by the case before
    // would no longer be a candidate.
    UseBoard("R");
    BFSkillSlot slot = Slot(c.Type, 1.0f, BlockColor::Red);
    EXPECT_TRUE(Run(slot));
    EXPECT_EQ(Codes(), c.Expected);
  }
}

TEST_F(BlockChangeTest, StripedChangesAlternateInTheOrderTheBlocksArePicked) {
  UseBoard("R R R R R");
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeStripeXY, 4.0f, BlockColor::Red);
  EXPECT_TRUE(Run(slot));
  std::vector<BlockKind> kinds;
  // The kinds are read from the records and not from the board, because the picks are random:
  // board order says nothing about the order of the changes.
  for (SkillBlockTypeChangeEvent* r : Records()) {
    ASSERT_NE(r, nullptr);
    kinds.push_back(r->TargetBlock->Kind);
  }
  EXPECT_EQ(kinds,
            (std::vector<BlockKind>{BlockKind::StripeX, BlockKind::StripeY, BlockKind::StripeX, BlockKind::StripeY}));
}

TEST_F(BlockChangeTest, StripesKeepAlternatingAcrossTheColourFallback) {
  UseBoard("R G G");
  // The red takes turn 0 and the greens turns 1 and 2. If the alternation restarted with the
  // fallback, the first green would become StripeX as well.
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeStripeXY, 3.0f, BlockColor::Red);
  EXPECT_TRUE(Run(slot));
  EXPECT_EQ(At(0, 0)->Kind, BlockKind::StripeX);
  // The two greens come after the fallback: StripeY then StripeX, whichever is picked first.
  const auto& r = Records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1]->TargetBlock->Kind, BlockKind::StripeY);
  EXPECT_EQ(r[2]->TargetBlock->Kind, BlockKind::StripeX);
}

TEST_F(BlockChangeTest, PicksFollowTheGeneratorDrawByDraw) {
  UseBoard(
      "R R R R\n"
      "R R R R\n"
      "R R R R");
  effect.CollectChangeCandidates(BlockColor::Red, BlockColor::None);
  std::vector<BFBoardBlock*> expected;
  {
    // A copy, because the run below collects into effect.Candidates again and the pool here
    // shrinks with each pick.
    std::vector<BFBoardBlock*> pool = effect.Candidates;
    BFRandom twin;
    twin.SetSeed(random.Seed());
    for (int32_t n = 0; n < 5; ++n) {
      // The upper bound is exclusive: the first draw is over 0 to 11 for twelve blocks, the next
      // over 0 to 10.
      const int32_t i = twin.Range(0, static_cast<int32_t>(pool.size()));
      expected.push_back(pool[static_cast<size_t>(i)]);
      // Erasing keeps the order of the rest, which the next index relies on; filling the gap with
      // the last block would lead to other picks from the same draws.
      pool.erase(pool.begin() + i);
    }
  }
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeDiagonal, 5.0f, BlockColor::Red);
  EXPECT_TRUE(Run(slot));
  ASSERT_EQ(queue.Queued.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Compared by uid, because the record holds its own snapshot of the block and not the board's
    // object.
    EXPECT_EQ(Records()[i]->TargetBlock->Uid, expected[i]->Uid) << i;
    EXPECT_EQ(expected[i]->Kind, BlockKind::Diagonal);
  }
  EXPECT_EQ(random.DrawCount(), 5u);
}

TEST_F(BlockChangeTest, CountsOfZeroOrLessAndUnusableValuesChangeNothing) {
  // 0.9 must not round up to one block. NaN and infinity have no integer value, and converting
  // them is undefined in C++, so they have to count as no blocks too.
  for (float value :
       {0.0f, -3.0f, 0.9f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(value);
    UseBoard("R G");
    BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeBomb, value);
    EXPECT_TRUE(Run(slot));
    EXPECT_EQ(Codes(), "R G");
  }
  // A run that changes nothing must not use up a draw either, or every later pick from the same
  // generator would shift.
  EXPECT_EQ(random.DrawCount(), 0u);
  EXPECT_TRUE(queue.Queued.empty());
}

TEST_F(BlockChangeTest, WithoutChangeableBlocksTheSkillStillSucceeds) {
  UseBoard("Rx $Duck1x1 G+j");
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeRainbow, 2.0f);
  // True means that the skill ran, not that a block changed: a special, a duck and a jellied block
  // leave it nothing to pick.
  EXPECT_TRUE(Run(slot));
  EXPECT_EQ(Codes(), "Rx $Duck1x1 G+j");
  EXPECT_EQ(random.DrawCount(), 0u);
}

TEST_F(BlockChangeTest, NoSlotMeansNoRun) {
  UseBoard("R");
  EXPECT_FALSE(effect.Execute(nullptr, 0, 0, BFSkillUseSource::UseSkill));
  // A default-made slot is not null, so it counts as a run and gives true, yet it changes no
  // block.
  BFSkillSlot empty;
  EXPECT_TRUE(effect.Execute(&empty, 0, 0, BFSkillUseSource::UseSkill));
  EXPECT_EQ(Codes(), "R");
}

// --- stripe and candy bomb ---

TEST_F(BlockChangeTest, StripeAndCandyBombDrawsAPickAFlipAndAPick) {
  UseBoard("R G Y\nP B O");
  // The maximum bounds lie one past the last cell, so 3 and 2 cover the whole board of three
  // columns and two rows.
  effect.CollectPlainBlocks(0, 3, 0, 2);
  std::vector<BFBoardBlock*> pool = effect.Candidates;
  BFRandom twin;
  twin.SetSeed(random.Seed());
  // The twin repeats the three draws in the effect's order: an index among six blocks, the flip,
  // then an index among the five left once the bomb is out of the pool.
  const int32_t first = twin.Range(0, 6);
  BFBoardBlock* bomb = pool[static_cast<size_t>(first)];
  pool.erase(pool.begin() + first);
  const float flip = twin.NextFloat(1.0f);
  BFBoardBlock* stripe = pool[static_cast<size_t>(twin.Range(0, 5))];

  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeStripeAndCandyBomb, 9.0f, BlockColor::Red);
  EXPECT_TRUE(Run(slot));
  EXPECT_EQ(random.DrawCount(), 3u);
  EXPECT_EQ(bomb->Kind, BlockKind::CandyBomb);
  // A flip of exactly one half still gives StripeY.
  EXPECT_EQ(stripe->Kind, flip <= 0.5f ? BlockKind::StripeY : BlockKind::StripeX);
  EXPECT_TRUE(bomb->IsSkillTarget);
  EXPECT_TRUE(stripe->IsSkillTarget);
  // Collect colour and count play no part: exactly two blocks changed.
  int32_t changed = 0;
  // Every block started as Normal, so each one of another kind was changed by the skill; the
  // comparison adds 1 or 0.
  for (BFBoardBlock* b : board.Blocks()) changed += b->Kind != BlockKind::Normal;
  EXPECT_EQ(changed, 2);
}

TEST_F(BlockChangeTest, StripeAndCandyBombOnOneBlockMakesTheBombOnlyAndLaterSkillsSkipIt) {
  UseBoard("R Gx");
  // Gx is no candidate, so the bomb takes the only block. With the pool empty, neither the flip
  // nor the second pick is drawn, which leaves the draw count at 1.
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeStripeAndCandyBomb, 0.0f);
  EXPECT_TRUE(Run(slot));
  EXPECT_EQ(Codes(), "Rc Gx");
  EXPECT_EQ(random.DrawCount(), 1u);

  // Even turned back into a plain block, a block marked by a skill is not picked again.
  At(0, 0)->Kind = BlockKind::Normal;
  BFSkillSlot fish = Slot(BFSkillEffectType::BlockChangeFish, 1.0f);
  EXPECT_TRUE(Run(fish));
  EXPECT_EQ(Codes(), "R Gx");
}

// --- random specials ---

TEST(BlockChangeWeights, PickTheFirstPositiveWeightWhoseRunningSumReachesTheDraw) {
  struct Case {
    std::vector<float> Weights;
    float R;
    int32_t Expected;
  };
  const Case cases[] = {
      {{1, 1, 1, 1, 1, 1}, 0.5f, 0},  {{1, 1, 1, 1, 1, 1}, 1.0f, 0},  // a running sum equal to the draw is enough
      {{1, 1, 1, 1, 1, 1}, 1.01f, 1}, {{1, 1, 1, 1, 1, 1}, 6.0f, 5},
      {{0, 0, 0, 0, 0, 5}, 0.0f, 5},  // a zero draw never picks a weight of 0
      {{0, 0, 0, 0, 0, 5}, 5.0f, 5},  {{0, 2, 0, 3, 0, 0}, 2.5f, 3},
      {{0, 0, 0, 0, 0, 0}, 0.0f, 0},  // nothing to pick: Fish
      {{1, 1, 0, 0, 0, 0}, 9.0f, 0},  // beyond the total
  };
  // With weights 0, 2, 0, 3 and a draw of 2.5, the sum is 2 at index 1, which is too small; index
  // 2 weighs nothing, and at index 3 the sum is 5, so 3 is picked.
  for (const Case& c : cases) {
    EXPECT_EQ(BFSkillBlockChangeEffect::PickWeightedIndex(c.Weights, c.R), c.Expected) << c.R;
  }
  EXPECT_EQ(BFSkillBlockChangeEffect::RandomSpecialKind(0), BlockKind::Fish);
  EXPECT_EQ(BFSkillBlockChangeEffect::RandomSpecialKind(3), BlockKind::Diagonal);
  EXPECT_EQ(BFSkillBlockChangeEffect::RandomSpecialKind(5), BlockKind::CandyRainbow);
  // Index 6 is past the last of the six weights and falls back to Fish.
  EXPECT_EQ(BFSkillBlockChangeEffect::RandomSpecialKind(6), BlockKind::Fish);
}

TEST_F(BlockChangeTest, RandomSpecialsWithOnlyTheLastWeightAreAlwaysRainbows) {
  // The number of blocks comes from this property; the slot's own value is the first weight
  // instead of a count.
  properties.m_BlockChangeRandomSpecialBlockCount = 3;
  for (int32_t seed : {1, 2, 3, 99, 4242}) {
    SCOPED_TRACE(seed);
    UseBoard("R R R R\nG G G G");
    random.SetSeed(seed);
    // The first weight is 0 and only the sixth is set, so every draw between 0 and 5 ends at index
    // 5, the rainbow.
    auto data = MakeSkill(BFSkillEffectType::BlockChangeRandomSpecialBlock, 0.0f);
    data->Value06 = 5;
    BFSkillSlot slot(data, BlockColor::Red);
    EXPECT_TRUE(Run(slot));
    int32_t rainbows = 0;
    for (BFBoardBlock* b : board.Blocks()) {
      EXPECT_TRUE(b->Kind == BlockKind::Normal || b->Kind == BlockKind::CandyRainbow);
      rainbows += b->Kind == BlockKind::CandyRainbow;
    }
    EXPECT_EQ(rainbows, 3);
    // Per block: one draw for the kind, one for the pick.
    EXPECT_EQ(random.DrawCount(), 6u);
  }
}

TEST_F(BlockChangeTest, RandomSpecialsDrawTheKindThenThePickPerBlock) {
  properties.m_BlockChangeRandomSpecialBlockCount = 2;
  UseBoard("R R R\nR R R");
  auto data = MakeSkill(BFSkillEffectType::BlockChangeRandomSpecialBlock, 1.0f);
  data->Value02 = 2.0f;
  data->Value03 = 3;
  data->Value04 = 4;
  data->Value05 = 5;
  data->Value06 = 6;
  BFSkillSlot slot(data, BlockColor::Red);

  effect.CollectChangeCandidates(BlockColor::Red, BlockColor::None);
  std::vector<BFBoardBlock*> pool = effect.Candidates;
  // The first weight is the value given to MakeSkill, the others are Value02 to Value06. Their sum
  // of 21 is the upper limit of the kind draw.
  const std::vector<float> weights = {1, 2, 3, 4, 5, 6};
  BFRandom twin;
  twin.SetSeed(random.Seed());
  std::vector<std::pair<uint32_t, BlockKind>> expected;
  for (int32_t n = 0; n < 2; ++n) {
    // The kind must be drawn before the pick, as the effect does; swapped, the same seed would
    // give other results. A draw of 10 meets the running sums 1, 3, 6 and 10 and so gives index 3,
    // Diagonal.
    const BlockKind kind = BFSkillBlockChangeEffect::RandomSpecialKind(
        BFSkillBlockChangeEffect::PickWeightedIndex(weights, twin.NextFloat(21.0f)));
    const int32_t i = twin.Range(0, static_cast<int32_t>(pool.size()));
    expected.emplace_back(pool[static_cast<size_t>(i)]->Uid, kind);
    pool.erase(pool.begin() + i);
  }

  EXPECT_TRUE(Run(slot));
  ASSERT_EQ(Records().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Records()[i]->TargetBlock->Uid, expected[i].first);
    EXPECT_EQ(Records()[i]->TargetBlock->Kind, expected[i].second);
    // The record and the live block must agree, so both are checked against the prediction.
    EXPECT_EQ(board.FindBlockByUid(expected[i].first)->Kind, expected[i].second);
  }
}

TEST_F(BlockChangeTest, RandomSpecialsStillDrawTheirKindsOnABoardWithoutCandidates) {
  properties.m_BlockChangeRandomSpecialBlockCount = 2;
  UseBoard("Rx Gc");
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeRandomSpecialBlock, 1.0f);
  EXPECT_TRUE(Run(slot));
  EXPECT_EQ(Codes(), "Rx Gc");
  // Two kinds and no picks: the kind is drawn for each block before the empty candidate list
  // matters, unlike the plain change skills, which draw nothing here.
  EXPECT_EQ(random.DrawCount(), 2u);
}

// --- presentation records ---

TEST_F(BlockChangeTest, EachChangeQueuesOneRecordInChangeOrder) {
  BFSkillDirectData* direction = reinterpret_cast<BFSkillDirectData*>(&directs);  // only compared
  directs.Answer = direction;
  UseBoard("R R G");
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeBomb, 3.0f, BlockColor::Red);
  EXPECT_TRUE(Run(slot, BFSkillUseSource::UseItem));

  ASSERT_EQ(queue.Added, (std::vector<BFRenderEventType>(3, BFRenderEventType::SkillBlockTypeChange)));
  const auto records = Records();
  // The green comes last: it is only reached by the fallback.
  EXPECT_EQ(records[2]->TargetBlock->Uid, At(2, 0)->Uid);
  for (SkillBlockTypeChangeEvent* r : records) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Type, BFRenderEventType::SkillBlockTypeChange);
    EXPECT_EQ(r->Slot, &slot);
    EXPECT_EQ(r->UseKind, BFSkillUseSource::UseItem);
    EXPECT_EQ(r->DirectData, direction);
    ASSERT_NE(r->TargetBlock, nullptr);
    // Taken after the change, at no delay.
    EXPECT_EQ(r->TargetBlock->Kind, BlockKind::CandyBomb);
    // The snapshot is compared with the live block, found through the uid they share.
    EXPECT_EQ(r->TargetBlock->Position, board.FindBlockByUid(r->TargetBlock->Uid)->Position);
    EXPECT_EQ(r->TargetBlock->Delay, 0.0f);
    EXPECT_EQ(r->SourceBlock, nullptr);
    EXPECT_EQ(r->ExtraBlock, nullptr);
    EXPECT_FALSE(r->SkillFlag);
  }
  // The presentation data is asked for once per changed block, not once per skill.
  EXPECT_EQ(directs.Asked, (std::vector<BFSkillDirectType>(3, BFSkillDirectType::BlockChangeCommon)));
}

TEST_F(BlockChangeTest, HeadlessRunsChangeTheBoardAndGiveEverySnapshotBack) {
  UseBoard("R R G");
  director.SetSuspended(true);
  effect.SkillDirects = nullptr;
  // Taken before the run as the baseline for the snapshots that have to come back to the pool.
  const int32_t pooled = BFBlockEvent::PoolCount();
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeBomb, 2.0f, BlockColor::Red);
  EXPECT_TRUE(Run(slot));
  EXPECT_EQ(Codes(), "Rc Rc G");
  EXPECT_TRUE(queue.Queued.empty());
  // A suspended director queues nothing but keeps count of each refused event, one for each of the
  // two changes.
  EXPECT_EQ(director.RefusedEventCount(), 2);
  director.ReleaseRefusedEvents();
  // At least, not exactly: snapshots newly made during the run join the pool on release and can
  // raise it above the baseline.
  EXPECT_GE(BFBlockEvent::PoolCount(), pooled);
  EXPECT_EQ(director.RefusedEventCount(), 0);
}

TEST_F(BlockChangeTest, WithoutADirectorBlocksStillChange) {
  UseBoard("R");
  // With no sink there is nowhere to send records, and the change to the board must not depend on
  // that.
  effect.EventSink = nullptr;
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeFish, 1.0f);
  EXPECT_TRUE(Run(slot));
  EXPECT_EQ(Codes(), "Rf");
}

// --- targets ---

TEST_F(BlockChangeTest, RandomSkillsAreValidExactlyWhenEnoughBlocksOfTheCollectColourStand) {
  // Five plain blocks stand here, two red and three green; Rx does not count. The check is
  // stricter than the run: three reds are refused, although Execute would fill the gap with other
  // colours. A count of 0 is met even by a colour that is not on the board.
  UseBoard("R R G\nRx G G");
  struct Case {
    float Count;
    BlockColor Colour;
    bool Valid;
  };
  const Case cases[] = {
      {2.0f, BlockColor::Red, true},  {3.0f, BlockColor::Red, false},  {3.0f, BlockColor::Green, true},
      {5.0f, BlockColor::None, true}, {6.0f, BlockColor::None, false}, {0.0f, BlockColor::Yellow, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Count << " of " << static_cast<int32_t>(c.Colour));
    BFSkillSlot slot = Slot(BFSkillEffectType::BlockChangeBomb, c.Count, c.Colour);
    // Any uid, also none.
    EXPECT_EQ(effect.IsValidTarget(&slot, 0, 0), c.Valid);
    EXPECT_EQ(effect.IsValidTarget(&slot, At(0, 0)->Uid, At(2, 0)->Uid), c.Valid);
    // A refusal must not leave candidates behind in the shared list.
    if (!c.Valid) {
      EXPECT_TRUE(effect.Candidates.empty());
    }
  }
  EXPECT_FALSE(effect.IsValidTarget(nullptr, 0, 0));
}

TEST_F(BlockChangeTest, ChosenTargetsMustBeMovableTargetableBlocksAndPlainForFish) {
  UseBoard("R Gx $Duck1x1:9 $Chocolate Y+j [None] Y");
  At(6, 0)->IsSkillTarget = true;
  struct Case {
    int32_t X;
    bool Bomb;
    bool Fish;
  };
  const Case cases[] = {
      {0, true, true},    // plain red
      {1, true, false},   // a special: fine to target, but not to turn into a fish
      {2, false, false},  // immune duck
      {3, false, false},  // fixed chocolate
      {4, false, false},  // jelly fixes the block
      {5, false, false},  // no colour
      {6, true, false},   // already changed by a skill
  };
  // With a select type the check looks at the block behind the uid, not at how many candidates the
  // board has.
  BFSkillSlot bomb = Slot(BFSkillEffectType::BlockChangeBomb, 1.0f, BlockColor::None, BFSkillApplyType::SelectOnce);
  BFSkillSlot fish = Slot(BFSkillEffectType::BlockChangeFish, 1.0f, BlockColor::None, BFSkillApplyType::SelectOnce);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.X);
    const uint32_t uid = At(c.X, 0)->Uid;
    EXPECT_EQ(effect.IsValidTarget(&bomb, uid, 0), c.Bomb);
    EXPECT_EQ(effect.IsValidTarget(&fish, uid, 0), c.Fish);
  }
  // Uid 0 names no block and 999999 is not on the board; both are refused.
  EXPECT_FALSE(effect.IsValidTarget(&bomb, 0, 0));
  EXPECT_FALSE(effect.IsValidTarget(&bomb, 999999, 0));
}

TEST_F(BlockChangeTest, AChosenFishTargetNeedNotStandInTheWindow) {
  UseBoard("R\nG");
  // The window ends before y = 1, so the green block lies outside it and could not be a random
  // candidate, but a block chosen by uid is not held to the window.
  board.SetWindow(board.MinX(), board.MaxX(), board.MinY(), 1);
  BFSkillSlot fish = Slot(BFSkillEffectType::BlockChangeFish, 1.0f, BlockColor::None, BFSkillApplyType::SelectTwice);
  EXPECT_TRUE(effect.IsValidTarget(&fish, At(0, 1)->Uid, 0));
}

}  // namespace
