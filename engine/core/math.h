/*
 * Does its arithmetic on small structs passed by value, with no allocation and no shared state, so
 * calls can come in any order. Angles enter and leave in degrees and become radians only inside
 * Quaternion. The Lerp functions limit t to 0..1 through Mathf::Clamp01, while the LerpUnclamped
 * ones extrapolate. Rotations are built by Euler or AngleAxis, chained with Quaternion's product
 * and applied by multiplying a vector, and that path expects unit quaternions. The == operators
 * compare exactly; Mathf::Approximately is the tolerant test for scalars.
 */
#pragma once
// Value types shared by the engine and the game: vectors, rotations, colours,
// rectangles and the scalar helpers the game's formulas lean on.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the rounding step near 1, so adding it to an ordinary value
// changes nothing.
inline constexpr float Epsilon = 1.17549435e-38f;

// A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// With a = 10, b = 20 and t = 1.5 this returns 20, where LerpUnclamped returns 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The range may run downwards: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75. Equal ends return 0
// instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Returns the target itself once it is within maxDelta, so repeated steps land on it exactly and
// do not oscillate. A negative maxDelta moves away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t² - 2t³ has zero slope at both ends. For t = 0.25 it gives 0.1875 - 0.03125 =
  // 0.15625, so from 0 to 10 the result is 1.5625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
// Relative comparison with a floor, so values near zero still compare equal.
inline bool Approximately(float a, float b) {
  // The comparison is strict, so without the Epsilon floor 0 and 0 would not count as equal.
  // Around 1000 the tolerance is about 0.001.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Zero counts as positive, so the result is 1 or -1 and never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
// The value must fit in an int, as in the two functions below.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Using floor rather than fmod makes negative input wrap upwards: t = -1 with length 3 gives -1 +
// 3 = 2. The clamp absorbs rounding that lands just outside the range. The length must not be
// zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a sawtooth of twice the length into a triangle wave: t = 5 with length 3 gives 3 - |5 - 3|
// = 1, on the way back down.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root; enough for comparing lengths, provided the other side is squared too.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const {
    float m = Magnitude();
    // Vectors of length 1e-5 or less become zero instead of being divided by almost nothing, so
    // the result is not always of unit length.
    return m > 1e-5f ? *this / m : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector2Int {
  int x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine it replaces
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  // Explicit because z is lost, whereas the opposite conversion from Vector2 happens silently with
  // z = 0.
  constexpr explicit operator Vector2() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Right crossed with Up gives Forward, and swapping
  // them gives its negative.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // The zero test matters when maxDelta is negative: the first test then fails even at the
    // target, and d / m would divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
  // The default is the identity rotation, not all zeros, so a default-constructed value leaves
  // vectors unchanged.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  constexpr bool operator==(const Quaternion&) const = default;

  // Degrees; applied z, then x, then y, the order the content's rotations are authored in.
  static Quaternion Euler(float ex, float ey, float ez) {
    float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f, hz = ez * Mathf::Deg2Rad * 0.5f;
    float cx = std::cos(hx), sx = std::sin(hx), cy = std::cos(hy), sy = std::sin(hy);
    float cz = std::cos(hz), sz = std::sin(hz);
    // This is the product of the single-axis rotations y * x * z multiplied out, with half angles
    // throughout. Euler(0, 0, 90) has hz at 45 degrees and gives about (0, 0, 0.707, 0.707).
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // The axis may have any length above 1e-5; a shorter one normalizes to zero and leaves only w =
  // cos(h).
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // The right operand acts first: (a * b) * v equals a * (b * v) for unit quaternions. Swapping
  // the operands generally gives another rotation.
  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates without building a matrix and relies on unit length. For 90 degrees about z applied to
  // Right, t is (0, 1.414, 0), t * w adds (0, 1, 0) and the last cross product adds (-1, 0, 0),
  // which leaves Up.
  constexpr Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  // Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const {
    auto wrap = [](float d) {
      // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
      d = std::fmod(d, 360.0f);
      return d < 0 ? d + 360.0f : d;
    };
    float sx = 2.0f * (w * x - y * z);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    // asin covers only -90 to 90 degrees, so the angles may differ from those given to Euler while
    // describing the same rotation: (100, 0, 0) comes back as about (80, 180, 180).
    float ax = std::asin(sx);
    float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {wrap(ax * Mathf::Rad2Deg), wrap(ay * Mathf::Rad2Deg), wrap(az * Mathf::Rad2Deg)};
  }
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // 0xRRGGBBAA
  static constexpr Color FromRgba(std::uint32_t v) {
    // Each byte maps 0..255 to 0..1: 0xFF8000FF becomes (1, about 0.502, 0, 1).
    return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
  }
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled along with the colour, and no channel is clamped, so results may leave 0..1.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 Size() const { return {width, height}; }
  // The low edges are inside and the high edges outside, so a point on the border between two
  // adjoining rectangles belongs to just one of them.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // Rectangles that only share an edge do not overlap. An empty rectangle strictly inside another
  // does, although it contains no point.
  constexpr bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
