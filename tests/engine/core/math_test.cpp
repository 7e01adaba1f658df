/*
 * Checks rotation directions, Euler round trips and the edge cases of the scalar helpers,
 * comparing vectors component by component within a tolerance.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerRotationsTurnAxesTheLeftHandedWay) {
  // Left-handed, y up: +90 about z turns +x to +y, +90 about y turns +z to +x.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Up(), Vector3::Forward());
}

TEST(Math, EulerAnglesRoundTripAndCompose) {
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 0, 270}, Vector3{45, 300, 5}}) {
    // The looser tolerance is in degrees. Angles such as 270 and 300 must come back as given, not
    // as -90 and -60.
    ExpectNear(Quaternion::Euler(e).EulerAngles(), e, 1e-2f);
  }
  // Turns about one axis add up: 30 + 60 = 90, which takes +x to +y.
  Quaternion q = Quaternion::Euler(0, 0, 30) * Quaternion::Euler(0, 0, 60);
  ExpectNear(q * Vector3::Right(), Vector3::Up());
  ExpectNear(q.Inverse() * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3});
}

TEST(Math, ScalarHelpersAtTheirEdges) {
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);  // empty range gives 0, not NaN
  // The factor 2 is clamped to 1, so the result stops at the end value.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 5), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_EQ(Vector3{}.Normalized(), Vector3{});
  // Red is read from the highest byte.
  EXPECT_EQ(Color::FromRgba(0xFF000080u).r, 1.0f);
}
