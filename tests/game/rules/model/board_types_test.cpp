/*
 * Pins down the board's basic value types: the enums whose numbers are stored in stage data, their
 * conversion to and from names, and the coordinate arithmetic. The enum tests work in layers: a
 * table fixes selected numbers, a sweep over the block kinds finds gaps between them, and the name
 * tests check that text leads back to the same value. The coordinate tests compare against worked
 * results, including cases where the outcome differs from plain geometry.
 */
#include "game/data/board_types.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

// Brings every enum to one integer type, so that values of different enums fit in the same table.
template <typename E>
int32_t V(E e) {
  return static_cast<int32_t>(e);
}

// The expected numbers are written out as literals on purpose: inserting or reordering an
// enumerator shifts those after it, and stored stages would then load as different blocks.
// Matching names do not mean matching numbers. IceBrick is 6 as a prop kind but 10005 as a block
// type, and Flowerpot is 50 as a kind but 47 as a type, so a plain cast between these enums gives
// a wrong value.
TEST(BoardEnums, ValuesAreThoseStoredInStageData) {
  struct Pin {
    const char* name;
    int32_t actual;
    int32_t expected;
  };
  const Pin pins[] = {
      {"BlockColor::Unusable", V(BlockColor::Unusable), 1},
      {"BlockColor::Empty", V(BlockColor::Empty), 2},
      {"BlockColor::HpHeart", V(BlockColor::HpHeart), 4},
      {"BlockColor::Red", V(BlockColor::Red), 5},
      {"BlockColor::Orange", V(BlockColor::Orange), 10},
      {"BlockColor::Joker", V(BlockColor::Joker), 14},
      {"BlockColor::Gimmick", V(BlockColor::Gimmick), 19},
      {"BlockColor::Dummy", V(BlockColor::Dummy), 22},
      {"BlockColor::FallBlockEnd", V(BlockColor::FallBlockEnd), 23},
      {"BlockKind::Normal", V(BlockKind::Normal), 1},
      {"BlockKind::CandyRainbow", V(BlockKind::CandyRainbow), 8},
      {"BlockKind::G_Brick", V(BlockKind::G_Brick), 9},
      {"BlockKind::G_Chocolate", V(BlockKind::G_Chocolate), 14},
      {"BlockKind::G_LineDecreaser", V(BlockKind::G_LineDecreaser), 20},
      {"BlockKind::G_HeartRingBox", V(BlockKind::G_HeartRingBox), 22},
      {"BlockKind::G_Duck2x2", V(BlockKind::G_Duck2x2), 24},
      {"BlockKind::G_FrogGoal", V(BlockKind::G_FrogGoal), 26},
      {"BlockKind::G_CookieBox2x2", V(BlockKind::G_CookieBox2x2), 29},
      {"BlockKind::G_Balloon", V(BlockKind::G_Balloon), 32},
      {"BlockKind::G_BigCandy2x2", V(BlockKind::G_BigCandy2x2), 36},
      {"BlockKind::G_WingBomb", V(BlockKind::G_WingBomb), 37},
      {"BlockKind::G_Harp", V(BlockKind::G_Harp), 40},
      {"BlockKind::G_DiamondBomb", V(BlockKind::G_DiamondBomb), 41},
      {"BlockKind::G_Sweater", V(BlockKind::G_Sweater), 44},
      {"BlockKind::G_Ruler", V(BlockKind::G_Ruler), 46},
      {"BlockKind::G_Light3x3", V(BlockKind::G_Light3x3), 49},
      {"BlockKind::G_Flowerpot", V(BlockKind::G_Flowerpot), 50},
      {"BlockKind::G_End", V(BlockKind::G_End), 51},
      {"BlockType::BlockStart", V(BlockType::BlockStart), 1},
      {"BlockType::Stripe", V(BlockType::Stripe), 3},
      {"BlockType::Rainbow", V(BlockType::Rainbow), 6},
      {"BlockType::ButterFly", V(BlockType::ButterFly), 28},
      {"BlockType::Flowerpot", V(BlockType::Flowerpot), 47},
      {"BlockType::BlockEnd", V(BlockType::BlockEnd), 48},
      {"BlockType::PropStart", V(BlockType::PropStart), 10000},
      {"BlockType::IceBrick", V(BlockType::IceBrick), 10005},
      {"BlockType::PropEnd", V(BlockType::PropEnd), 10006},
      {"BlockType::PropExtStart", V(BlockType::PropExtStart), 20000},
      {"BlockType::PropExtEnd", V(BlockType::PropExtEnd), 20001},
      {"BlockPropKind::ColorBox", V(BlockPropKind::ColorBox), 5},
      {"BlockPropKind::IceBrick", V(BlockPropKind::IceBrick), 6},
      {"BlockPropExtKind::Cement", V(BlockPropExtKind::Cement), 1},
      {"CellLayerKind::Pipe", V(CellLayerKind::Pipe), 2},
      {"CellLayerKind::Grass", V(CellLayerKind::Grass), 6},
      {"CellUsableKind::Unusable", V(CellUsableKind::Unusable), 2},
      {"PortalRole::Dest", V(PortalRole::Dest), 2},
      {"CellFillKind::NotFill", V(CellFillKind::NotFill), 2},
      {"CellSpawnKind::Start", V(CellSpawnKind::Start), 1},
      {"BoardDirection::Bottom", V(BoardDirection::Bottom), 1},
      {"BoardDirection::Right", V(BoardDirection::Right), 3},
      {"SupplyImageType::SpecialCandyRainbow", V(SupplyImageType::SpecialCandyRainbow), 7},
      {"BlockSupplyMode::Manual", V(BlockSupplyMode::Manual), 1},
      {"FillPathSide::Bottom", V(FillPathSide::Bottom), 4},
      {"AnimalType::Animal_4x2", V(AnimalType::Animal_4x2), 6},
      {"CellGoalType::Missile", V(CellGoalType::Missile), 1},
      {"CellWallKind::TopBottom", V(CellWallKind::TopBottom), 2},
      {"CellWallKind::Both", V(CellWallKind::Both), 3},
      {"StageWallType::LeftRight", V(StageWallType::LeftRight), 1},
      {"BalloonGenType::Orange", V(BalloonGenType::Orange), 7},
      {"FallStepPipeKind::PipeAll", V(FallStepPipeKind::PipeAll), 3},
      {"MissionSpecialKind::FrogNextPath", V(MissionSpecialKind::FrogNextPath), 5},
      {"StageLimitType::Time", V(StageLimitType::Time), 1},
      {"StageDifficulty::Daily", V(StageDifficulty::Daily), 2},
  };
  for (const Pin& p : pins) EXPECT_EQ(p.actual, p.expected) << p.name;
  // Checked at compile time, so a change of the underlying type to another size stops the build
  // rather than failing a test.
  static_assert(sizeof(BlockColor) == 4 && sizeof(BlockKind) == 4 && sizeof(BlockType) == 4);
}

// The table above fixes only some of the kinds; this sweep covers the values between them.
TEST(BoardEnums, BlockKindsAreConsecutive) {
  // Every kind from None to G_End has a name, in value order, so no value was skipped.
  for (int32_t v = 0; v <= 51; ++v) EXPECT_FALSE(EnumName(static_cast<BlockKind>(v)).empty()) << v;
  // The first value past G_End has no name. A kind added at the end therefore fails here until
  // both limits are raised.
  EXPECT_TRUE(EnumName(static_cast<BlockKind>(52)).empty());
}

TEST(BoardEnums, NamesRoundTripAndAliasesMeetOneValue) {
  // Range markers share their number with the first real member of the range, so parsing
  // "PropStart" yields SpiderWeb. Printing and parsing again returns the value, but not the
  // marker's name.
  BlockType t{};
  ASSERT_TRUE(ParseEnum("BlockStart", t));
  EXPECT_EQ(t, BlockType::Normal);
  ASSERT_TRUE(ParseEnum("PropStart", t));
  EXPECT_EQ(t, BlockType::SpiderWeb);
  ASSERT_TRUE(ParseEnum("PropExtStart", t));
  EXPECT_EQ(t, BlockType::Cement);
  // The shared value is printed under its own name, not the range marker.
  EXPECT_EQ(EnumName(BlockType::BlockStart), "Normal");
  EXPECT_EQ(EnumName(BlockType::PropStart), "SpiderWeb");

  // Covers all colours from 0 to the closing marker FallBlockEnd at 23. The assert stops at the
  // first value whose name is not accepted.
  for (int32_t v = 0; v <= 23; ++v) {
    BlockColor c{};
    ASSERT_TRUE(ParseEnum(EnumName(static_cast<BlockColor>(v)), c)) << v;
    EXPECT_EQ(static_cast<int32_t>(c), v);
  }
  BlockKind k{};
  EXPECT_TRUE(ParseEnum("G_Light3x3", k));
  EXPECT_EQ(k, BlockKind::G_Light3x3);
  // Names are matched with exact case, and empty text is refused rather than read as a default
  // value.
  EXPECT_FALSE(ParseEnum("g_light3x3", k));
  EXPECT_FALSE(ParseEnum("", k));
  EXPECT_TRUE(EnumName(static_cast<CellLayerKind>(99)).empty());
}

// The values 0 and 4 lie just outside the accepted range, and -1 covers negative input. All three
// must become None instead of being cast into a wall kind that does not exist.
TEST(BoardEnums, StageWallCodesOutsideOneToThreeMeanNoWall) {
  EXPECT_EQ(ToCellWallKind(StageWallType::LeftRight), CellWallKind::LeftRight);
  EXPECT_EQ(ToCellWallKind(StageWallType::Both), CellWallKind::Both);
  EXPECT_EQ(ToCellWallKind(static_cast<StageWallType>(0)), CellWallKind::None);
  EXPECT_EQ(ToCellWallKind(static_cast<StageWallType>(4)), CellWallKind::None);
  EXPECT_EQ(ToCellWallKind(static_cast<StageWallType>(-1)), CellWallKind::None);
}

// The distance is Euclidean, as (0,0) to (3,4) gives the root of 9 + 16, which is 5. Equal
// coordinates give 1 instead of 0, so a result of 1 does not tell a cell from its direct
// neighbour; compare the coordinates for that.
TEST(BoardCoordTest, DistanceCountsACellAsItsOwnNeighbour) {
  struct Case {
    BoardCoord a, b;
    float expected;
  };
  const Case cases[] = {
      {{3, 4}, {3, 4}, 1.0f},        {{0, 0}, {3, 4}, 5.0f},    {{0, 0}, {1, 0}, 1.0f},
      {{2, 2}, {1, 1}, 1.41421354f}, {{-1, -1}, {-1, 1}, 2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(BoardCoord::Distance(c.a, c.b), c.expected) << c.a.ToString() << " / " << c.b.ToString();
    // Swapping the arguments must not change the result.
    EXPECT_FLOAT_EQ(BoardCoord::Distance(c.b, c.a), c.expected);
  }
}

// Angles are in degrees, and 90 takes (1,0) to (0,-1), which is from right to up on a board whose
// rows count downwards. Results are rounded to the nearest cell, not cut off: (4,0) by 45 is about
// (2.83, -2.83) and becomes (3,-3), while (2,0) is about (1.41, -1.41) and becomes (1,-1).
// Rounding also means that turning by 45 and back need not restore the start.
TEST(BoardCoordTest, RotateByQuarterTurnsIsExact) {
  struct Case {
    BoardCoord a;
    float angle;
    BoardCoord expected;
  };
  const Case cases[] = {
      {{1, 0}, 90, {0, -1}}, {{0, 1}, 90, {1, 0}},  {{1, 2}, 180, {-1, -2}}, {{1, 2}, 270, {-2, 1}},
      {{2, -1}, 0, {2, -1}}, {{3, 1}, 360, {3, 1}}, {{1, 0}, -90, {0, 1}},   {{0, 0}, 90, {0, 0}},
      {{2, 0}, 45, {1, -1}}, {{4, 0}, 45, {3, -3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoardCoord::Rotate(c.a, c.angle), c.expected) << c.a.ToString() << " by " << c.angle;
}

TEST(BoardCoordTest, TextFormArithmeticAndHash) {
  EXPECT_EQ(BoardCoord(-1, -1).ToString(), "X : -1, Y : -1");
  EXPECT_EQ(BoardCoord(12, 3).ToString(), "X : 12, Y : 3");
  EXPECT_EQ(BoardCoord::Add({1, 2}, {3, -5}), BoardCoord(4, -3));
  EXPECT_EQ(BoardCoord::Subtract({1, 2}, {3, -5}), BoardCoord(-2, 7));
  EXPECT_EQ(BoardCoord::None(), BoardCoord(-1, -1));
  EXPECT_NE(BoardCoord(1, 2), BoardCoord(2, 1));
  // The repeated (1,2) collapses into one entry, while (2,1) stays separate, so hash and equality
  // must agree and both respect the order of X and Y.
  std::unordered_set<BoardCoord> set{{1, 2}, {2, 1}, {1, 2}};
  EXPECT_EQ(set.size(), 2u);
  engine::Vector2 v = BoardCoord(3, -4).ToVector2();
  EXPECT_FLOAT_EQ(v.x, 3.0f);
  // The sign of Y is kept; the conversion does not flip the axis.
  EXPECT_FLOAT_EQ(v.y, -4.0f);
}

}  // namespace
