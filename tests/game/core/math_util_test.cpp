/*
 * Checks curve points, weighted picks, digit counts and a small point type against values worked
 * out by hand. The weighted picks draw from the engine's shared random state, so their fixture
 * seeds it before each test and resets it afterwards; the other tests are pure arithmetic.
 */
#include "game/core/math_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/shared_random.h"

using engine::Vector3;

namespace {

// Compares each component with gtest's tolerance of 4 units in the last place, enough for rounding
// in the weighted sums.
void ExpectVec(Vector3 got, Vector3 want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
}

// A fixed seed makes each run draw the same numbers, and the reset keeps that seed from reaching
// other tests in the program.
class WeightedIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SharedRandom::InitState(12345); }
  void TearDown() override { engine::SharedRandom::Reset(); }
};

}  // namespace

TEST(BFMathUtil, CubicBezierEndpointsMidpointAndClamp) {
  const Vector3 p0{1, 2, 3}, p1{-4, 8, 0}, p2{10, -6, 2}, p3{7, 5, -9};
  // The endpoints are met exactly, not just nearly.
  Vector3 start = BFMathUtil::CubicBezier(p0, p1, p2, p3, 0.0f);
  Vector3 end = BFMathUtil::CubicBezier(p0, p1, p2, p3, 1.0f);
  // EXPECT_EQ on floats is meant here: no rounding is allowed at the ends, unlike in ExpectVec.
  EXPECT_EQ(start.x, p0.x);
  EXPECT_EQ(start.y, p0.y);
  EXPECT_EQ(start.z, p0.z);
  EXPECT_EQ(end.x, p3.x);
  EXPECT_EQ(end.y, p3.y);
  EXPECT_EQ(end.z, p3.z);

  // At 1/2 the weights are 1/8, 3/8, 3/8, 1/8.
  ExpectVec(BFMathUtil::CubicBezier(p0, p1, p2, p3, 0.5f),
            {(1 - 12 + 30 + 7) / 8.0f, (2 + 24 - 18 + 5) / 8.0f, (3 + 0 + 6 - 9) / 8.0f});
  // At 1/4: 27/64, 27/64, 9/64, 1/64.
  ExpectVec(BFMathUtil::CubicBezier(p0, p1, p2, p3, 0.25f),
            {(27 * 1 + 27 * -4 + 9 * 10 + 7) / 64.0f, (27 * 2 + 27 * 8 + 9 * -6 + 5) / 64.0f,
             (27 * 3 + 0 + 9 * 2 - 9) / 64.0f});

  // A parameter outside 0 to 1 is clamped, so -2 gives the start and 3 the end instead of a point
  // far off the curve.
  ExpectVec(BFMathUtil::CubicBezier(p0, p1, p2, p3, -2.0f), p0);
  ExpectVec(BFMathUtil::CubicBezier(p0, p1, p2, p3, 3.0f), p3);
}

TEST_F(WeightedIndexTest, ZeroWeightsBeforeTheOnlyWeightAreNeverPicked) {
  const std::vector<float> weights{0, 0, 5};
  // A draw of exactly 0 must not stop at a weight of 0, which a "less than or equal" comparison
  // with the running sum would do.
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(BFMathUtil::WeightedRandomIndex(weights), 2);
}

TEST_F(WeightedIndexTest, EdgeInputs) {
  // No weights means no valid index, so callers must check for -1 before indexing with the result.
  EXPECT_EQ(BFMathUtil::WeightedRandomIndex({}), -1);
  const std::vector<float> zeros{0, 0, 0};
  // With a total of 0 there is nothing to weigh, and the first index is the fixed answer.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(BFMathUtil::WeightedRandomIndex(zeros), 0);
  const std::vector<float> one{3};
  EXPECT_EQ(BFMathUtil::WeightedRandomIndex(one), 0);
  const std::vector<float> trailingZero{2, 0};
  // Even a draw at the top of the range has to stay on index 0 and not run on to the weightless
  // last entry.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(BFMathUtil::WeightedRandomIndex(trailingZero), 0);
}

TEST_F(WeightedIndexTest, PicksFollowTheWeights) {
  const std::vector<float> weights{1, 0, 3};
  int counts[3] = {0, 0, 0};
  const int n = 40000;
  for (int i = 0; i < n; ++i) ++counts[BFMathUtil::WeightedRandomIndex(weights)];
  EXPECT_EQ(counts[1], 0);
  // Weight 1 of a total of 4 is 0.25. With 40000 draws the standard deviation is about 0.002, so a
  // margin of 0.02 leaves ample room.
  EXPECT_NEAR(counts[0] / static_cast<double>(n), 0.25, 0.02);
  EXPECT_NEAR(counts[2] / static_cast<double>(n), 0.75, 0.02);
}

TEST(BFMathUtil, DigitCount) {
  // The sign is not counted and 0 has one digit. INT_MIN cannot be negated in an int, so it guards
  // against taking the absolute value first.
  const std::pair<int, int> cases[] = {{0, 1},    {9, 1},   {-9, 1},       {10, 2},      {99, 2},
                                       {-100, 3}, {100, 3}, {INT_MAX, 10}, {INT_MIN, 10}};
  for (const auto& [n, digits] : cases) EXPECT_EQ(BFMathUtil::DigitCount(n), digits) << n;
}

TEST(IntPoint, ArithmeticAndText) {
  // The coordinates are floats in spite of the type's name. These values and their sums are exact
  // in binary, which is why plain equality works below.
  IntPoint a{1.5f, -2.0f};
  IntPoint b{0.25f, 4.0f};
  IntPoint sum = a + b, diff = a - b, neg = -a;
  EXPECT_EQ(sum.X, 1.75f);
  EXPECT_EQ(sum.Y, 2.0f);
  EXPECT_EQ(diff.X, 1.25f);
  EXPECT_EQ(diff.Y, -6.0f);
  EXPECT_EQ(neg.X, -1.5f);
  EXPECT_EQ(neg.Y, 2.0f);
  EXPECT_EQ(IntPoint().X, 0.0f);

  // The text carries no trailing zeros, and 0.1f reads as 0.1, not as its longer exact value.
  EXPECT_EQ(a.ToString(), "X : 1.5, Y : -2");
  EXPECT_EQ(IntPoint(0.1f, 0).ToString(), "X : 0.1, Y : 0");
}
