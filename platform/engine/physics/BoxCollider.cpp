/*
 * Turns a box in object space into one world-space primitive, and reports each setter's change
 * through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

using detail::Primitive;

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::BuildPrimitives(std::vector<Primitive>& out) const {
  Transform* t = transform();
  // Halves the scaled size: size (2, 1, 4) at scale (1, 2, 0.5) gives (1, 1, 1).
  out.push_back(Primitive::MakeBox(t->TransformPoint(center_), t->rotation(),
                                   Vector3::Scale(size_, t->lossyScale()) * 0.5f));
}

}  // namespace engine
