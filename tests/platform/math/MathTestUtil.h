/*
 * Gives the math tests tolerant comparisons whose failure messages show both values. The
 * comparisons return an AssertionResult for use inside EXPECT_TRUE, and build their messages with
 * the stream operators defined here.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
// Placed in the type's own namespace so that argument-dependent lookup finds it when GoogleTest
// prints a value from a failed EXPECT_EQ.
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
  return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-5f) {
  // The tolerance is absolute and applies to each component. NaN fails, since any comparison with
  // it is false.
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

/// Same rotation (q and -q count as equal).
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tol = 1e-5f) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so both
  // inputs must be normalised. The default tolerance lets through about half a degree.
  if (std::fabs(std::fabs(engine::Quaternion::Dot(a, b)) - 1.0f) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

inline ::testing::AssertionResult Near(const engine::Color& a, const engine::Color& b, float tol = 1e-5f) {
  if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
      std::fabs(a.a - b.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}
