/*
 * Keeps a sphere in object space and turns it into one world-space primitive on request; both
 * setters end in ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

using detail::Primitive;

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::BuildPrimitives(std::vector<Primitive>& out) const {
  Transform* t = transform();
  Vector3 s = t->lossyScale();
  // Absolute values keep mirrored axes positive: scale (1, -3, 2) gives 3.
  float k = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
  out.push_back(Primitive::MakeSphere(t->TransformPoint(center_), radius_ * k));
}

}  // namespace engine
