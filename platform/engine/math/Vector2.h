#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

/// A 2D point or direction (screen, texture or ground-plane coordinates).
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  /// Drops z, as the engine's conversion does.
  explicit constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
  /// Widens to a Vector3 with z = 0.
  constexpr Vector3 ToVector3() const { return {x, y, 0}; }

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 right() { return {1, 0}; }
  static constexpr Vector2 left() { return {-1, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  /// Unit vector in the same direction, or zero when the length is below 1e-5.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
  }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(const Vector2& a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, const Vector2& a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(const Vector2& a, float s) { return {a.x / s, a.y / s}; }
  /// The engine's equality: the difference is shorter than 1e-5.
  friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-5f * 1e-5f; }
  /// Bit-for-bit component comparison.
  constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }
  friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  /// Interpolates with t clamped to [0,1].
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
    return v;
  }
  /// Moves current towards target by at most maxDistanceDelta, never past it.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sq = d.sqrMagnitude();
    if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d * (maxDistanceDelta / std::sqrt(sq));
  }
  /// Unsigned angle in degrees, 0..180; 0 when either is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * 57.29577951308232f;
  }
  /// Signed angle in degrees, positive counter-clockwise.
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    float a = Angle(from, to);
    return from.x * to.y - from.y * to.x < 0 ? -a : a;
  }
};

}  // namespace engine
