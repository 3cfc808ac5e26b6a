/*
 * Builds, combines and interpolates rotations stored as four floats, where q and -q are the same
 * rotation, so the interpolation and angle code corrects or drops the sign of the dot product.
 * Basis, from-to and interpolation results end in normalized(), while products and Inverse are
 * returned as computed. Degenerate input falls back to identity.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Builds the rotation from an orthonormal basis given as its columns.
Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
  float m00 = c0.x, m10 = c0.y, m20 = c0.z;
  float m01 = c1.x, m11 = c1.y, m21 = c1.z;
  float m02 = c2.x, m12 = c2.y, m22 = c2.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by s, four times one component, so it must pick a component well away from
  // zero. Identity has trace 3, giving s = 4 and w = 1; a half turn about y has diagonal (-1, 1,
  // -1), giving s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float WrapDegrees(float d) {
  // fmod keeps the sign of d, so -90 stays -90 and is then lifted to 270.
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d = 0;  // -tiny + 360 can round up to 360
  return d;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  float hx = x * kDeg2Rad * 0.5f, hy = y * kDeg2Rad * 0.5f, hz = z * kDeg2Rad * 0.5f;
  Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
  Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
  Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
  // The rightmost factor acts first; eulerAngles() decomposes this exact order, so the two must
  // change together.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r == Vector3::zero()) {
    // Up parallel to forward: any perpendicular right will do; prefer the world axes.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f).normalized();
  }
  // f and r are perpendicular unit vectors, so u needs no normalising, even when the caller's up
  // was tilted.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  float d = Vector3::Dot(a, b);
  // Near opposite directions both the cross product and 1 + d vanish, so a half turn about a
  // perpendicular axis is used. Crossing with right fails when a lies along x, hence the retry
  // with up.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // This is a scaled half-angle quaternion: at 90 degrees it is (axis, 1), which normalises to
  // about 0.707 in both parts.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  float n = Dot(q, q);
  if (n == 0) return identity();
  // Dividing the conjugate by the squared length inverts non-unit quaternions too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion e = b;
  float c = Dot(a, b);
  if (c < 0) {
    c = -c;
    e = {-b.x, -b.y, -b.z, -b.w};
  }
  float wa, wb;
  // For close rotations sin(theta) nears zero, so the weights turn linear. At dot 0 and t = 0.5
  // both sine weights are about 0.707.
  if (c > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    float theta = std::acos(std::min(c, 1.0f));
    float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion(a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  float wa = 1 - t, wb = t * sign;
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  // A delta of 30 over an angle of 90 gives t = 1/3. Only the upper end is capped, so a negative
  // delta turns away from the target.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // The dot product is the cosine of half the angle. Differences below about 0.16 degrees read as
  // 0, which makes RotateTowards return its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // Rotation matrix entries used by the z-x-y decomposition; double keeps asin stable near the poles.
  double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  double m12 = 2 * (qy * qz - qw * qx);
  double sx = std::clamp(-m12, -1.0, 1.0);
  double ex, ey, ez;
  // With x at +-90 degrees, y and z turn about the same axis, so z is set to 0 and y carries the
  // whole turn.
  if (std::fabs(sx) > 0.9999995) {
    ex = std::asin(sx);
    double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
    ey = std::atan2(-m20, m00);
    ez = 0;
  } else {
    double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
    double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
    // asin keeps x within +-90 degrees, so the cos(x) factor shared by each atan2 pair is positive
    // and cancels.
    ex = std::asin(sx);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  constexpr double r2d = 57.29577951308232;
  return {WrapDegrees(static_cast<float>(ex * r2d)), WrapDegrees(static_cast<float>(ey * r2d)),
          WrapDegrees(static_cast<float>(ez * r2d))};
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(Dot(*this, *this));
  if (n < 1.1920929e-7f) return identity();
  return {x / n, y / n, z / n, w / n};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = normalized();
  // Keeps the angle within 180: 270 degrees about y has w near -0.707 and comes out as 90 about
  // -y.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  degrees = 2.0f * std::acos(std::min(q.w, 1.0f)) * kRad2Deg;
  axis = Vector3(q.x, q.y, q.z).normalized();
  if (axis == Vector3::zero()) axis = Vector3::right();
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Preserves length only for a unit q, which is not normalised here.
Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part.
  Vector3 u(q.x, q.y, q.z);
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace engine
