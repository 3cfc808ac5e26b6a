/*
 * Builds one world-space capsule from a center, radius, height and axis; every setter reports
 * through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

using detail::Primitive;

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = std::clamp(direction, 0, 2);
  ShapeChanged();
}

void CapsuleCollider::BuildPrimitives(std::vector<Primitive>& out) const {
  Transform* t = transform();
  Vector3 s = t->lossyScale();
  float sx = std::fabs(s.x), sy = std::fabs(s.y), sz = std::fabs(s.z);
  float along = direction_ == 0 ? sx : (direction_ == 1 ? sy : sz);
  // The larger of the two cross scales sets the radius, so uneven scaling keeps the section round.
  float across = direction_ == 0 ? std::max(sy, sz) : (direction_ == 1 ? std::max(sx, sz) : std::max(sx, sy));
  float r = radius_ * across;
  // The height includes both caps. At scale 1, height 2 and radius 0.5 leave a half segment of
  // 0.5; with radius 1.5 it stops at 0 and both ends meet, leaving a sphere.
  float halfSeg = std::max(0.0f, height_ * along * 0.5f - r);
  Vector3 axis = direction_ == 0 ? Vector3::right() : (direction_ == 1 ? Vector3::up() : Vector3::forward());
  Vector3 c = t->TransformPoint(center_), d = t->rotation() * axis * halfSeg;
  out.push_back(Primitive::MakeCapsule(c - d, c + d, r));
}

}  // namespace engine
