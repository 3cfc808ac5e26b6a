#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation. Angles are degrees; Euler angles apply z, then x, then y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  /// Rotation by z degrees about z, then x about x, then y about y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  /// Rotation of `degrees` about `axis` (normalised here); identity for a zero axis.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  /// Rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for a zero forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  /// Shortest rotation turning direction `from` into direction `to`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q);
  /// Spherical interpolation along the shorter arc, t clamped to [0,1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  /// Normalised linear interpolation along the shorter arc, t clamped to [0,1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  /// Turns `from` towards `to` by at most maxDegreesDelta, never past it.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  /// Angle in degrees between two rotations, 0..180.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

  /// Euler angles in degrees, each in [0,360).
  Vector3 eulerAngles() const;
  /// Unit-length copy; identity when the length is (nearly) zero.
  Quaternion normalized() const;
  /// Angle in degrees and unit axis of this rotation.
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  /// Applies b first, then a.
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
  friend Vector3 operator*(const Quaternion& q, const Vector3& v);
  /// The engine's equality: the rotations' dot product is within 1e-6 of 1.
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - 1e-6f; }
  /// Bit-for-bit component comparison.
  constexpr bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  friend constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
};

}  // namespace engine
