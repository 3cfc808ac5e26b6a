#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around `center`; the largest scale axis sizes the radius.
class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  /// Default 0.5 m.
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void BuildPrimitives(std::vector<detail::Primitive>& out) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
