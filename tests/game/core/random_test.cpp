/*
 * Pins the exact output of BFRandom: fixed sequences for known seeds, the bounds of a raw draw,
 * and how Range and NextFloat use up draws. Several tests seed two generators alike, so the second
 * one supplies the expected draw and shows that both still stand at the same point of the
 * sequence.
 */
#include "game/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

std::vector<int32_t> FirstDraws(int32_t seed, int n) {
  BFRandom r;
  r.Initialize();
  r.SetSeed(seed);
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Next());
  return out;
}

struct GoldenCase {
  int32_t seed;
  std::vector<int32_t> draws;
};

// Golden sequences of the subtractive generator; every stage replay depends on them.
TEST(BFRandom, GoldenSequencesForSeeds) {
  // The sign of a seed is dropped, so -1 repeats the row of 1; INT_MIN has no positive counterpart
  // in int32_t and shares the row of INT_MAX.
  const std::vector<GoldenCase> cases = {
      {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
      {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
      {-1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
      {INT_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
      {INT_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstDraws(c.seed, 5), c.draws) << "seed " << c.seed;
  }
}

TEST(BFRandom, LongRunStaysInRangeAndRepeats) {
  BFRandom a, b;
  a.SetSeed(987654);
  b.SetSeed(987654);
  for (int i = 0; i < 10000; ++i) {
    int32_t x = a.Next();
    ASSERT_EQ(x, b.Next());
    ASSERT_GE(x, 0);
    ASSERT_LT(x, INT_MAX);
  }
}

TEST(BFRandom, RangeGuardsDrawNothing) {
  struct Case {
    int32_t min, max;
    bool draws;
  };
  // A negative bound is refused even in a well-ordered range such as {-1, 4}. {0, 1} can only give
  // 0, yet it uses up a draw.
  const Case cases[] = {{5, 5, false}, {7, 3, false}, {-1, 4, false}, {2, -3, false}, {0, 1, true}, {3, 10, true}};
  for (const auto& c : cases) {
    BFRandom r, ref;
    r.SetSeed(42);
    ref.SetSeed(42);
    int32_t got = r.Range(c.min, c.max);
    if (c.draws) {
      int32_t draw = ref.Next();
      // The upper bound is exclusive. For {3, 10} the first draw of seed 42 gives 3 + 1434747710 %
      // 7 = 3 + 4 = 7.
      EXPECT_EQ(got, c.min + draw % (c.max - c.min));
      EXPECT_EQ(r.DrawCount(), 1u);
    } else {
      EXPECT_EQ(got, c.min);
      EXPECT_EQ(r.DrawCount(), 0u);
    }
    EXPECT_EQ(r.Next(), ref.Next()) << c.min << "," << c.max;  // the sequence stays aligned
  }
}

TEST(BFRandom, NextFloatAlwaysDrawsAndScales) {
  BFRandom r, ref;
  r.SetSeed(1);
  ref.SetSeed(1);
  float f = r.NextFloat(10.0f);
  // The two factors multiply to 2^-31. Draw 534011718 becomes about 0.2487, and 2.487 after the
  // scale of 10.
  float expected = static_cast<float>(ref.Next()) * (1.0f / 4096.0f) * (1.0f / 524288.0f) * 10.0f;
  EXPECT_EQ(f, expected);
  EXPECT_GE(f, 0.0f);
  EXPECT_LE(f, 10.0f);
  r.NextFloat(0.0f);
  r.NextFloat(-3.0f);
  EXPECT_EQ(r.DrawCount(), 3u);
}

TEST(BFRandom, DrawsNearTheTopRoundToExactlyX) {
  // A draw of 2^31 - 64 or more becomes 2^31 as a float, so the result is x itself.
  float top = static_cast<float>(2147483647 - 63);
  EXPECT_EQ(top * (1.0f / 4096.0f) * (1.0f / 524288.0f) * 3.5f, 3.5f);
}

TEST(BFRandom, ZeroSeedTakesLowClockBits) {
  BFRandom r;
  r.SetSeed(0);
  EXPECT_GE(r.Seed(), 0);
  EXPECT_LE(r.Seed(), 0xFFFFF);
  EXPECT_TRUE(r.HasGenerator());
}

TEST(BFRandom, ReseedRestartsAndReleaseKeepsSeed) {
  BFRandom r;
  r.SetSeed(42);
  r.Next();
  r.Next();
  r.SetSeed(42);
  // Without a restart this would be the third draw of seed 42, 269548474.
  EXPECT_EQ(r.Next(), 1434747710);
  r.Release();
  EXPECT_FALSE(r.HasGenerator());
  EXPECT_EQ(r.Seed(), 42);
}

}  // namespace
