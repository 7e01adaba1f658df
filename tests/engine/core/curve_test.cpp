#include "engine/core/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

// A curve whose keys have uneven spacing and tangents that differ on each side.
AnimationCurve Wavy() {
  return AnimationCurve{{0.0f, 1.0f, 0.0f, -2.0f}, {0.5f, -1.0f, 3.0f, 0.5f}, {2.0f, 4.0f, -1.0f, 7.0f}};
}

// One-sided slope at a key: side +1 looks after it, -1 before it.
float SlopeAt(const AnimationCurve& c, float t, float side) {
  const float h = 1e-4f * side;
  return (c.Evaluate(t + h) - c.Evaluate(t)) / h;
}

}  // namespace

TEST(AnimationCurve, HitsEveryKeyExactly) {
  AnimationCurve c = Wavy();
  for (const Keyframe& k : c.Keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value) << "at t=" << k.time;
}

TEST(AnimationCurve, FollowsEachSidesTangent) {
  AnimationCurve c = Wavy();
  // Leaving a key the curve takes its out-tangent, arriving it takes its in-tangent.
  EXPECT_NEAR(SlopeAt(c, 0.0f, +1), -2.0f, 0.02f);
  EXPECT_NEAR(SlopeAt(c, 0.5f, -1), 3.0f, 0.02f);
  EXPECT_NEAR(SlopeAt(c, 0.5f, +1), 0.5f, 0.02f);
  EXPECT_NEAR(SlopeAt(c, 2.0f, -1), -1.0f, 0.02f);
}

TEST(AnimationCurve, HermiteValuesInsideSegments) {
  struct Case {
    AnimationCurve curve;
    float time;
    float expected;
  };
  const Case cases[] = {
      // Flat tangents: smoothstep.
      {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      // Tangents are per unit of time: a two-second segment bends twice as far as h(s) alone.
      {AnimationCurve{{0, 0, 0, 1}, {2, 0, -1, 0}}, 0.5f, 0.375f},
      // Shifted, scaled straight line.
      {AnimationCurve::Linear(1, 2, 3, 6), 2.5f, 5.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << "at t=" << c.time;
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeys) {
  // Steep outer tangents must not extrapolate.
  AnimationCurve c{{0.0f, 1.0f, 50.0f, 0.0f}, {1.0f, 3.0f, 0.0f, -50.0f}};
  EXPECT_FLOAT_EQ(c.Evaluate(-10.0f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 3.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(AnimationCurve, DefaultLinearIsTheIdentityOnZeroToOne) {
  AnimationCurve c = AnimationCurve::Linear();
  ASSERT_EQ(c.Length(), 2u);
  EXPECT_EQ(c.Keys()[0], (Keyframe{0, 0, 0, 1}));
  EXPECT_EQ(c.Keys()[1], (Keyframe{1, 1, 1, 0}));
  for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(c.Evaluate(t), t, 1e-6f);
  EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
}

TEST(AnimationCurve, DegenerateCurves) {
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
  AnimationCurve single{{0.3f, 7.0f, 1.0f, 1.0f}};
  EXPECT_FLOAT_EQ(single.Evaluate(-1.0f), 7.0f);
  EXPECT_FLOAT_EQ(single.Evaluate(5.0f), 7.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 0.4f).Evaluate(0.7f), 0.4f);
  // Linear over an empty range stays finite.
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, OrdersKeysGivenOutOfOrder) {
  AnimationCurve c{{1.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
  EXPECT_FLOAT_EQ(c.Keys().front().time, 0.0f);
  EXPECT_NEAR(c.Evaluate(0.5f), 5.0f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheSegmentStart) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve stepped{{0.0f, 2.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}};
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 2.0f);
  EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 5.0f);
}
