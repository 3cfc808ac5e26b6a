#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` around `center`, both in the object's space.
class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  /// Full size; default 1 m cube.
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

  void BuildPrimitives(std::vector<detail::Primitive>& out) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
