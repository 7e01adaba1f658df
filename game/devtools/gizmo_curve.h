#pragma once
// Debug lines of the developer layer: a gently bent arc between two points, drawn as twenty
// straight pieces through the line callback a caller hands in.
#include <functional>

#include "engine/core/math.h"

class BFGizmoCurve {
 public:
  static constexpr int Segments = 20;
  using LineSink = std::function<void(engine::Vector3 from, engine::Vector3 to)>;

  // Nothing when start and end are the same point.
  static void DrawArc(engine::Vector3 start, engine::Vector3 end, const LineSink& line);
  // The cubic Bezier curve at t, t taken to 0..1.
  static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                float t);
};
