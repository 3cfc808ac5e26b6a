#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule of total `height` along `direction` (0 x, 1 y, 2 z) around `center`.
class CapsuleCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int direction);

  void BuildPrimitives(std::vector<detail::Primitive>& out) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
