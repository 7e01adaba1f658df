#include "engine/core/shared_random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using namespace engine;

namespace {

class SharedRandomTest : public ::testing::Test {
 protected:
  void TearDown() override { SharedRandom::Reset(); }
};

std::vector<double> Draws() {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(SharedRandom::Range(0, 1000));
    out.push_back(SharedRandom::Range(0.0f, 10.0f));
    out.push_back(SharedRandom::Value());
  }
  return out;
}

}  // namespace

TEST_F(SharedRandomTest, TheSameSeedGivesTheSameDraws) {
  SharedRandom::InitState(12345);
  const std::vector<double> first = Draws();
  SharedRandom::InitState(12345);
  EXPECT_EQ(Draws(), first);
  SharedRandom::InitState(12346);
  EXPECT_NE(Draws(), first);
}

TEST_F(SharedRandomTest, IntegerRangesStayInsideAndReachEveryValue) {
  SharedRandom::InitState(7);
  std::array<int, 10> counts{};
  for (int i = 0; i < 10000; ++i) {
    int v = SharedRandom::Range(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    ++counts[static_cast<size_t>(v)];
  }
  for (int c : counts) {
    EXPECT_GT(c, 850);  // 1000 expected; far outside only for a biased or stuck source
    EXPECT_LT(c, 1150);
  }

  const std::pair<int, int> empty[] = {{5, 5}, {7, 3}, {-1, -4}};
  for (auto [lo, hi] : empty) EXPECT_EQ(SharedRandom::Range(lo, hi), lo) << lo << "," << hi;
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(SharedRandom::Range(-2, -1), -2);
    int v = SharedRandom::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(v, std::numeric_limits<int>::max());
    int w = SharedRandom::Range(-3, 3);
    EXPECT_GE(w, -3);
    EXPECT_LT(w, 3);
  }
}

TEST_F(SharedRandomTest, FloatRangesStayInsideTheirClosedInterval) {
  SharedRandom::InitState(99);
  const std::pair<float, float> ranges[] = {{0.0f, 17.5f},
                                            {3.0f, 1.0f},
                                            {-1.0f, -1.0f},
                                            {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
  for (auto [a, b] : ranges) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    for (int i = 0; i < 1000; ++i) {
      float v = SharedRandom::Range(a, b);
      ASSERT_GE(v, lo) << a << "," << b;
      ASSERT_LE(v, hi) << a << "," << b;
    }
  }
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 10000; ++i) {
    float v = SharedRandom::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}
