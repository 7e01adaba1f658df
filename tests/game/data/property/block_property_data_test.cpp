/*
 * Checks the block tuning record through its public calls: the order, count and default text of
 * the visited fields, the clip names for sampled state values, the frog and animal timing
 * formulas, and what CopyFrom carries over. Each test builds its own default record, so the
 * expected numbers are mostly defaults worked through a formula. Changing a default therefore
 * means changing the numbers here too.
 */
#include "game/data/property/block_property_data.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "field_text.h"

TEST(BlockPropertyData, SerialisedFieldsInOrderWithTheirDefaults) {
  BFBlockPropertyData data;
  std::vector<std::pair<std::string, std::string>> fields;
  data.VisitFields([&](std::string_view name, const auto& field) { fields.emplace_back(name, FieldText(field)); });

  // The cache flag is declared first but is run-time state, so the list starts at the frog.
  ASSERT_EQ(BFBlockPropertyData::kFieldCount, 24u);
  // This has to be an ASSERT, since the samples index up to position 23 and reading past the end
  // of the vector is undefined.
  ASSERT_EQ(fields.size(), 24u);
  const std::map<std::size_t, std::pair<std::string, std::string>> samples = {
      {0, {"m_FrogEmotionAnimationStartTimeMin", "1"}}, {2, {"m_FrogMoveAnimCurve", "linear"}},
      {3, {"m_FrogSpeedFactorPerJump", "1.1"}},         {4, {"m_FrogMaxJumpSpeed", "2"}},
      {11, {"m_AnimalMoveDirectionTime", "0.4"}},       {13, {"m_AnimalShowDelayTime", "0"}},
      {18, {"m_ReadyForActiveSKillDuration", "0.2"}},   {22, {"m_StripeBombVStartTime", "1.2"}},
      {23, {"m_FrogRoadColorTween", "none"}},
  };
  for (const auto& [index, expected] : samples) EXPECT_EQ(fields[index], expected) << "position " << index;
}

TEST(BlockPropertyData, StateClipNames) {
  // Values with no clip, such as 0, 17, -1 and 99, must give an empty name, so the lookup has to
  // cope with integers cast to the enum.
  const std::pair<std::int32_t, std::string_view> cases[] = {
      {0, ""},           {1, "PossibleSwap"}, {2, "MakeSpecialBlock"}, {6, "MoveShort"}, {10, "Hit03"},
      {13, "HitIdle03"}, {15, "Hide"},        {16, "ShowIdle"},        {17, ""},         {-1, ""},
      {99, ""},
  };
  for (auto [value, clip] : cases) {
    EXPECT_EQ(BFBlockPropertyData::GetStateClipName(static_cast<BFBlockObjectStateType>(value)), clip) << value;
  }
}

TEST(BlockPropertyData, FrogJumpsSpeedUpTowardsTheLastJump) {
  BFBlockPropertyData data;
  // Counted back from the last jump, each earlier one is divided by a further 1.1: with three
  // jumps, jump 0 takes 0.5 / 1.1 / 1.1.
  EXPECT_FLOAT_EQ(data.GetFrogJumpTime(0.5f, 3, 0), 0.5f / 1.21f);
  EXPECT_FLOAT_EQ(data.GetFrogJumpTime(0.5f, 3, 1), 0.5f / 1.1f);
  EXPECT_FLOAT_EQ(data.GetFrogJumpTime(0.5f, 3, 2), 0.5f);
  // Even the shortest uncapped time, 3 / 1.21 or about 2.48, is above 2, so all three jumps end at
  // the cap.
  for (std::int32_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(data.GetFrogJumpTime(3.0f, 3, k), 2.0f) << "capped, jump " << k;

  EXPECT_FLOAT_EQ(data.GetFrogSwapDelay(0.5f), 0.1f);
  EXPECT_FLOAT_EQ(data.GetFrogSwapMoveTime(0.5f), 0.3f);
  EXPECT_FLOAT_EQ(data.GetAnimalMoveTime(3.0f), 1.3f);
  data.m_AnimalMoveStandardDistance = 0.0f;
  EXPECT_FLOAT_EQ(data.GetAnimalMoveTime(3.0f), 0.5f) << "a zero unit adds nothing instead of dividing by zero";
}

TEST(BlockPropertyData, CacheFlagIsRunTimeStateOnly) {
  BFBlockPropertyData source;
  EXPECT_FALSE(source.GetUIBlockObjectCache());
  source.SetUIBlockObjectCache(true);
  // Both values differ from the defaults, 2 and linear, so a field that was not copied would show.
  source.m_FrogMaxJumpSpeed = 3.5f;
  source.m_FrogMoveAnimCurve = engine::AnimationCurve::Constant(0, 1, 0.25f);

  BFBlockPropertyData target;
  target.CopyFrom(source);
  EXPECT_FALSE(target.GetUIBlockObjectCache()) << "the cache flag is not copied";
  EXPECT_EQ(target.m_FrogMaxJumpSpeed, 3.5f);
  EXPECT_EQ(target.m_FrogMoveAnimCurve, source.m_FrogMoveAnimCurve);
  EXPECT_TRUE(source.GetUIBlockObjectCache());
}
