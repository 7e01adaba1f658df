/*
 * Exercises what every skill effect inherits from its base: taking and dropping references,
 * checking targets, working out how many targets are required and guarding the candidate list. A
 * probe subclass with trivial overrides stands in for a real effect, so the answers come from the
 * base itself. The fixture sets up its own effect before each fixture test, while the setup test
 * builds a second one because it needs an effect that was never set up. Two plain tests at the end
 * cover the float to count conversion and the skill slot.
 */
#include "game/rules/resolve/skill_effect.h"

#include "skill_fixture.h"

#include <cmath>
#include <limits>

namespace {

class ProbeEffect final : public BFSkillEffect {
 public:
  bool OnInit() override {
    ++Inits;
    return true;
  }
  void OnRelease() override {
    ++Releases;
    BoardAtRelease = Board;
  }
  bool Execute(BFSkillSlot*, uint32_t, uint32_t, BFSkillUseSource) override { return true; }

  int32_t Inits = 0;
  int32_t Releases = 0;
  // Starts as a non-null marker that is never dereferenced, so a null found later proves that
  // OnRelease ran and copied Board.
  BFBoardModel* BoardAtRelease = reinterpret_cast<BFBoardModel*>(1);
};

using SkillEffectBaseTest = SkillEffectTest<ProbeEffect>;

TEST_F(SkillEffectBaseTest, SetupNeedsABoardAndAMatchProcessorAndStoresNothingWithout) {
  ProbeEffect fresh;
  // The first call lacks the board and the second the match processor; otherwise both pass what
  // the successful call below passes. OnInit must not run in either case.
  EXPECT_FALSE(fresh.Setup(nullptr, nullptr, StandInProcessor(), nullptr, &director, nullptr, nullptr, &missions,
                           &random, nullptr));
  EXPECT_FALSE(
      fresh.Setup(&board, nullptr, nullptr, nullptr, &director, nullptr, nullptr, &missions, &random, nullptr));
  EXPECT_EQ(fresh.Inits, 0);
  EXPECT_EQ(fresh.Board, nullptr);
  EXPECT_EQ(fresh.EventSink, nullptr);
  EXPECT_EQ(fresh.PlayState, nullptr);
  EXPECT_EQ(fresh.Random, nullptr);

  EXPECT_TRUE(fresh.Setup(&board, nullptr, StandInProcessor(), nullptr, &director, nullptr, nullptr, &missions, &random,
                          nullptr));
  EXPECT_EQ(fresh.Inits, 1);
  EXPECT_EQ(fresh.Board, &board);
  EXPECT_EQ(fresh.MatchProcessor, StandInProcessor());
  EXPECT_EQ(fresh.EventSink, &director);
  EXPECT_EQ(fresh.PlayState, &missions);
  EXPECT_EQ(fresh.Random, &random);
  EXPECT_EQ(fresh.Candidates.capacity(), BFSkillEffect::kCandidateCapacity);

  // Without an entry here, the empty list after Release would prove nothing.
  fresh.Candidates.push_back(board.GetBlock(0, 0));
  fresh.Release();
  EXPECT_EQ(fresh.Releases, 1);
  EXPECT_EQ(fresh.BoardAtRelease, nullptr);  // references are gone before the hook runs
  EXPECT_EQ(fresh.MatchProcessor, nullptr);
  EXPECT_EQ(fresh.Random, nullptr);
  EXPECT_TRUE(fresh.Candidates.empty());
}

TEST_F(SkillEffectBaseTest, TheBaseAcceptsEveryTargetItIsAsked) {
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockDestroyOnce, 1.0f);
  EXPECT_TRUE(effect.IsValidTarget(&slot, 1, 2));
  EXPECT_TRUE(effect.CanFirstTarget(&slot, 1));
  EXPECT_TRUE(effect.CanSecondTarget(&slot, 1, 2));
}

TEST_F(SkillEffectBaseTest, BlocksWithoutAColourAndHarpsOfFinishedMissionsCannotBeTargeted) {
  UseBoard("R [None] [Unusable] . R$Harp G$Harp $Chocolate");
  missions.List.push_back({BlockColor::Red, BlockKind::G_Harp, BlockPropKind::None, BlockPropExtKind::None,
                           CellLayerKind::None, false, true});
  missions.List.push_back({BlockColor::Green, BlockKind::G_Harp, BlockPropKind::None, BlockPropExtKind::None,
                           CellLayerKind::None, false, false});
  BFSkillSlot slot = Slot(BFSkillEffectType::BlockDestroyOnce, 1.0f);
  // Column by column: red block yes, [None] and [Unusable] no, the "." cell yes, red harp no
  // because its mission is complete, green harp yes because its mission is open, chocolate yes
  // because no mission is listed for it.
  const bool expected[] = {true, false, false, true, false, true, true};
  for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(effect.CanTargetBlock(&slot, At(x, 0)), expected[x]) << x;

  EXPECT_FALSE(effect.CanTargetBlock(nullptr, At(0, 0)));
  EXPECT_FALSE(effect.CanTargetBlock(&slot, nullptr));
  // Without a play state no mission is complete.
  effect.PlayState = nullptr;
  // Column 4 is the red harp that was refused above.
  EXPECT_TRUE(effect.CanTargetBlock(&slot, At(4, 0)));
}

TEST_F(SkillEffectBaseTest, RequiredTargetsComeFromTheSkillOrTheTuning) {
  properties.m_BlockChangeRandomSpecialBlockCount = 4;
  struct Case {
    BFSkillEffectType Type;
    float Value01;
    int32_t Expected;
  };
  // The first two types ignore the 9 in Value01: one needs a fixed 1, the other takes the 4 set in
  // the tuning. The rest cut Value01 towards zero, so 3.9 gives 3 and -2.7 gives -2, not -3;
  // negative counts are not raised to 0.
  const Case cases[] = {
      {BFSkillEffectType::BlockDestroyCollectColor, 9.0f, 1},
      {BFSkillEffectType::BlockChangeRandomSpecialBlock, 9.0f, 4},
      {BFSkillEffectType::BlockChangeBomb, 3.9f, 3},
      {BFSkillEffectType::BlockChangeFish, -2.7f, -2},
      {BFSkillEffectType::BlockDestroyOnce, 0.0f, 0},
  };
  for (const Case& c : cases) {
    BFSkillSlot slot = Slot(c.Type, c.Value01);
    EXPECT_EQ(effect.RequiredTargetCount(&slot), c.Expected) << static_cast<int32_t>(c.Type);
  }
  // Without tuning the asset's default count holds.
  effect.Properties = nullptr;
  BFSkillSlot random = Slot(BFSkillEffectType::BlockChangeRandomSpecialBlock, 0.0f);
  EXPECT_EQ(effect.RequiredTargetCount(&random), BFGamePropertyData{}.m_BlockChangeRandomSpecialBlockCount);
}

TEST_F(SkillEffectBaseTest, TooFewCandidatesAreThrownAway) {
  UseBoard("R G Y");
  effect.CollectPlainBlocks(0, 3, 0, 1);
  BFSkillSlot three = Slot(BFSkillEffectType::BlockChangeBomb, 3.0f);
  EXPECT_TRUE(effect.HasEnoughTargets(&three));
  EXPECT_EQ(effect.Candidates.size(), 3u);
  BFSkillSlot four = Slot(BFSkillEffectType::BlockChangeBomb, 4.0f);
  // HasEnoughTargets changes state when it fails: it empties Candidates. Asking for four before
  // three would therefore leave nothing for the check that should pass.
  EXPECT_FALSE(effect.HasEnoughTargets(&four));
  EXPECT_TRUE(effect.Candidates.empty());
}

TEST(SkillCount, SkillValuesBecomeCountsWithoutOverflow) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float Value;
    int32_t Expected;
  };
  // Casting NaN or a value outside the int32 range straight to an integer is undefined in C++, so
  // these need their own answers: NaN gives 0, and 3.0e9, which is above 2147483647, stops at the
  // maximum.
  const Case cases[] = {
      {2.99f, 2},
      {-2.99f, -2},
      {0.0f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {3.0e9f, std::numeric_limits<int32_t>::max()},
      {kInf, std::numeric_limits<int32_t>::max()},
      {-kInf, std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(BFSkillEffect::TruncateCount(c.Value), c.Expected) << c.Value;
}

TEST(SkillSlot, ReadsTheSkillRecordAndTheCollectColour) {
  auto data = MakeSkill(BFSkillEffectType::BlockChangeStripeXY, 2.5f, BFSkillApplyType::SelectTwice);
  data->Value02 = 1.5f;
  data->Value06 = 6;
  BFSkillSlot slot(data, BlockColor::Sky);
  EXPECT_EQ(slot.SkillUid(), 7001u);
  EXPECT_EQ(slot.BehaviourType(), BFSkillEffectType::BlockChangeStripeXY);
  EXPECT_TRUE(slot.IsSelectTwice());
  EXPECT_FALSE(slot.IsSelectRandom());
  EXPECT_EQ(slot.Value01(), 2.5f);
  EXPECT_EQ(slot.Value02(), 1.5f);
  EXPECT_EQ(slot.Value06(), 6);
  EXPECT_EQ(slot.CollectColor(), BlockColor::Sky);

  // The local pointer still owns the record at this point, so the zeros below show that the slot
  // let go of it, not that the record was destroyed.
  slot.Release();
  EXPECT_FALSE(slot.HasSkillData());
  EXPECT_EQ(slot.SkillUid(), 0u);
  EXPECT_EQ(slot.Value01(), 0.0f);
}

}  // namespace
