#pragma once
// Small math helpers shared by every subsystem, and the float point value of board positions.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/math.h"

class BFMathUtil {
 public:
  // Cubic Bezier curve through p0 ... p3 at t, with t clamped to 0 ... 1.
  static engine::Vector3 CubicBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                     float t);

  // An index picked with probability proportional to its weight, from the engine's shared
  // random source (so the pick does not replay from a stage seed). -1 for no weights; a
  // value on a boundary goes to the lower index; all-zero weights give 0.
  static int WeightedRandomIndex(std::span<const float> weights);

  // Decimal digits of |n|; 1 for 0 ... 9.
  static int DigitCount(std::int32_t n);
};

// A position in board units. Despite the name the components are floats: fall paths
// interpolate between cells.
struct IntPoint {
  float X = 0.0f;
  float Y = 0.0f;

  constexpr IntPoint() = default;
  constexpr IntPoint(float x, float y) : X(x), Y(y) {}

  constexpr IntPoint operator+(IntPoint o) const { return {X + o.X, Y + o.Y}; }
  constexpr IntPoint operator-(IntPoint o) const { return {X - o.X, Y - o.Y}; }
  constexpr IntPoint operator-() const { return {-X, -Y}; }

  // "X : 1.5, Y : -2"
  std::string ToString() const;
};
