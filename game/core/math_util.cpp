/*
 * Implements the curve, weighted pick and digit count, plus the text form of a board position.
 */
#include "game/core/math_util.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/shared_random.h"

engine::Vector3 BFMathUtil::CubicBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                        float t) {
  t = engine::Mathf::Clamp01(t);
  const float u = 1.0f - t;
  // The four factors add up to 1, so the result is a weighted mean of the points: t = 0.5 gives
  // 0.125, 0.375, 0.375 and 0.125.
  const float a = u * u * u;
  const float b = 3.0f * u * u * t;
  const float c = 3.0f * u * t * t;
  const float d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y,
          a * p0.z + b * p1.z + c * p2.z + d * p3.z};
}

int BFMathUtil::WeightedRandomIndex(std::span<const float> weights) {
  if (weights.empty()) return -1;
  float total = 0.0f;
  for (float w : weights) total += w;
  const float r = engine::SharedRandom::Range(0.0f, total);
  float running = 0.0f;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    // Weights 1, 2, 1 total 4; a draw of 2.5 is above the running sum 1 but not above 3, so index
    // 1 is picked.
    if (running >= r) return static_cast<int>(i);
  }
  // Reached only when no comparison succeeds, as with a NaN weight.
  return static_cast<int>(weights.size()) - 1;
}

int BFMathUtil::DigitCount(std::int32_t n) {
  // In 64 bits: the magnitude of the smallest int32 does not fit in one.
  std::int64_t v = std::llabs(static_cast<std::int64_t>(n));
  // Starts at 1 so that 0 has one digit; -120 goes 120, 12, 1 and gives 3.
  int digits = 1;
  while (v >= 10) {
    v /= 10;
    ++digits;
  }
  return digits;
}

std::string IntPoint::ToString() const { return fmt::format("X : {}, Y : {}", X, Y); }
