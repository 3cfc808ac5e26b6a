/*
 * Stores object-space boxes and turns them into world-space primitives on request, reporting each
 * change of the list through ShapeChanged.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"

namespace engine {

using detail::Primitive;

void MeshCollider::AddBox(const Bounds& box) {
  boxes_.push_back(box);
  ShapeChanged();
}

void MeshCollider::ClearBoxes() {
  boxes_.clear();
  ShapeChanged();
}

void MeshCollider::BuildPrimitives(std::vector<Primitive>& out) const {
  Transform* t = transform();
  Vector3 s = t->lossyScale();
  Quaternion q = t->rotation();
  if (boxes_.empty()) {
    // Half the scale is the half size of a 1 m cube.
    out.push_back(Primitive::MakeBox(t->position(), q, s * 0.5f));
    return;
  }
  for (const Bounds& b : boxes_)
    out.push_back(Primitive::MakeBox(t->TransformPoint(b.center), q, Vector3::Scale(b.extents, s)));
}

}  // namespace engine
