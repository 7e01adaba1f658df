#include "tests/game/stage/specials_fixture.h"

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
