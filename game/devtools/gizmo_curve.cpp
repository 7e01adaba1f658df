/*
 * Draws a slightly bowed line as a chain of short segments sampled from a cubic Bezier curve.
 */
#include "game/devtools/gizmo_curve.h"

#include <algorithm>

engine::Vector3 BFGizmoCurve::Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                     float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3.0f * t * u * u) + p2 * (3.0f * t * t * u) + p3 * (t * t * t);
}

void BFGizmoCurve::DrawArc(engine::Vector3 start, engine::Vector3 end, const LineSink& line) {
  if (start == end || !line) return;
  const engine::Vector3 d = end - start;
  // The bend lies along the part of the world's up that is square to the arc.
  const engine::Vector3 up{0, 1, 0};
  // The double cross product leaves the part of up that is perpendicular to d.
  const engine::Vector3 n = engine::Vector3::Cross(d, engine::Vector3::Cross(up, d)).Normalized();
  // Both control points shift by 1% of the length. For a length of 10 that is 0.1, and the middle
  // of the curve rises 0.75 of it, 0.075.
  const engine::Vector3 offset = n * (d.Magnitude() * 0.01f);
  const engine::Vector3 c1 = start + offset, c2 = end + offset;
  engine::Vector3 previous = start;
  for (int i = 1; i <= Segments; ++i) {
    const engine::Vector3 next = Bezier(start, c1, c2, end, static_cast<float>(i) / Segments);
    line(previous, next);
    previous = next;
  }
}
