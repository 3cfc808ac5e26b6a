#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

/// One convex piece of a collider in world space: a box, a sphere or a capsule.
struct Primitive {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 center;
  Quaternion rotation;
  Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // box axes, kept to spare rotations
  Vector3 half;     // box half extents
  bool axisAligned = false;  // a box whose axes are exactly the world's: its bounds are the box
  float radius = 0; // sphere and capsule
  Vector3 a, b;     // capsule segment ends
  Bounds bounds;

  static Primitive MakeBox(const Vector3& center, const Quaternion& rotation, const Vector3& half);
  static Primitive MakeSphere(const Vector3& center, float radius);
  static Primitive MakeCapsule(const Vector3& a, const Vector3& b, float radius);
};

/// Touching points of two primitives; the normal points from the second towards the first.
struct Manifold {
  static constexpr int kMaxPoints = 4;
  Vector3 normal;
  float depth = 0;
  int count = 0;
  Vector3 points[kMaxPoints];
};

struct RayResult {
  float distance = 0;
  Vector3 point;
  Vector3 normal;
};

/// True when the two primitives overlap (touching counts).
bool Overlap(const Primitive& a, const Primitive& b);
/// Fills the manifold when the primitives overlap.
bool Contact(const Primitive& a, const Primitive& b, Manifold& out);
/// First hit of the ray (unit direction) within maxDistance; rays starting inside miss, as in the engine.
bool Raycast(const Primitive& p, const Vector3& origin, const Vector3& dir, float maxDistance, RayResult& out);
/// A sphere swept along the ray; the point is on the primitive's surface.
bool SphereCast(const Primitive& p, const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                RayResult& out);
/// A box swept along the ray.
bool BoxCast(const Primitive& p, const Primitive& box, const Vector3& dir, float maxDistance, RayResult& out);

/// The rotated x, y and z axes of a unit quaternion (its matrix's columns).
void RotationAxes(const Quaternion& q, Vector3 (&out)[3]);

/// Closest point of segment [a, b] to point p, as the parameter in [0, 1].
float ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);

}  // namespace engine::detail
