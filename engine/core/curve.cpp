/*
 * Builds keyframed curves and samples them. Curves made from keys go through the vector
 * constructor, which sorts by time; Evaluate depends on that order for its binary search.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
  std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero; with slope 0 the curve is a plain step.
  float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  return AnimationCurve{{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve{{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
  if (m_Keys.empty()) return 0.0f;
  const Keyframe& first = m_Keys.front();
  const Keyframe& last = m_Keys.back();
  // Written so that a NaN time lands on the first key rather than in the arithmetic.
  if (!(time > first.time)) return first.value;
  if (time >= last.time) return last.value;

  // Finds the first key later than time. The two returns above rule out both ends, so next and
  // next - 1 are valid. With keys at 0, 1, 1, 2, time 1 picks the second key at 1 as k0.
  auto next =
      std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // first.time < time < last.time and k0.time <= time < k1.time, so dt > 0.
  float dt = k1.time - k0.time;
  float m0 = k0.outTangent;
  float m1 = k1.inTangent;
  // Must come before the arithmetic, where infinity times a zero weight would give NaN.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the segment. From (0, 0) to (2, 10)
  // with flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
  return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

}  // namespace engine
