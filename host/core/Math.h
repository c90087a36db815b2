/*
 * Supplies the arithmetic for positions, colours and rotations, returning new values except in the
 * compound assignments of Vector3. Rotations are built by Euler from three AngleAxis turns joined
 * with the quaternion product, applied by Rotate and read back by eulerAngles. Angles are degrees
 * at the interface and radians inside. Divisors, axes and quaternion lengths are taken as given:
 * axes and quaternions must have length 1.
 */
#pragma once
// Math: the small value types every host and game file shares (vectors, colour, rectangle) and the
// float helpers the game calls. Plain aggregates; all operations are inline.

#include <algorithm>
#include <cmath>

namespace host {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed wherever a Vector3 is expected.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // t is not clamped, unlike in Mathf::Lerp: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// Colour with components in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

// Axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // All four edges count as inside, so a point on the shared edge of two touching rectangles is in
  // both. A negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi; NaN comes back unchanged.
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude, but at least 1e-6 so values near zero
  // can still match. Around 1000 it is 0.001, so 1000 and 1000.0005 count as equal.
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

// Rotation as a unit quaternion. Euler angles are in degrees and apply z first, then x, then y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // The right operand acts first: (a * b) turns by b, then by a. Swapping them generally gives
  // another rotation.
  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Negating the vector part inverts only a quaternion of length 1.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    // Half the angle, because Rotate applies the quaternion on both sides of the vector.
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
  }
  static Quaternion Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
  }
  // Rotates a vector.
  Vector3 Rotate(Vector3 v) const {
    // Expands q * v * inverse(q) into two cross products. For 90 degrees about z, v = (1, 0, 0)
    // gives t = (0, 1.414, 0); the sum is (1, 1, 0) + (-1, 0, 0) = (0, 1, 0).
    const Vector3 u{x, y, z};
    const Vector3 t = Cross(u, v) * 2.f;
    return v + t * w + Cross(u, t);
  }
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const {
    // Rows of the rotation matrix needed to take R = Ry * Rx * Rz apart.
    const float m12 = 2 * (y * z - w * x);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = Mathf::Clamp(-m12, -1.f, 1.f);
    float ax, ay, az;
    // Both arguments of each atan2 below carry a factor cos(x), which vanishes near 90 degrees and
    // leaves y and z undetermined. The limit lies about 0.26 degrees from the pole.
    if (std::fabs(sx) < 0.99999f) {
      ax = std::asin(sx);
      ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
      az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
      // Gimbal lock: fold the z turn into y.
      ax = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
      // Yields y - z when x is 90 and y + z when it is -90: Euler angles (90, 30, 10) come back as
      // about (90, 20, 0), the same rotation.
      ay = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
      az = 0;
    }
    auto wrap = [](float r) {
      // fmod keeps the sign, so -90 stays -90 and becomes 270 below.
      float d = std::fmod(r * Mathf::Rad2Deg, 360.f);
      if (d < 0) d += 360.f;
      // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to keep the
      // range half-open.
      return d >= 360.f ? 0.f : d;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
  }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};

}  // namespace host
