#pragma once
// Keyframed curves of tuning data: cubic Hermite segments between keys, held at the first
// and last key outside their range.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key

  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  // Keys are ordered by time; keys sharing a time keep their given order.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd). The default is the
  // 0..1 identity: keys (0, 0, in 0, out 1) and (1, 1, in 1, out 0).
  static AnimationCurve Linear(float timeStart = 0.0f, float valueStart = 0.0f, float timeEnd = 1.0f,
                               float valueEnd = 1.0f);
  // Flat tangents at both ends: slow start, slow finish.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // 0 for a curve without keys. An infinite tangent on either side of a segment holds the
  // segment's first value (a stepped key).
  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return m_Keys; }
  std::size_t Length() const { return m_Keys.size(); }
  bool Empty() const { return m_Keys.empty(); }

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> m_Keys;
};

}  // namespace engine
