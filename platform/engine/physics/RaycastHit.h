#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What a ray or sweep hit. Valid until the hit collider is destroyed; do not keep it across frames.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;

  /// The hit collider's body, or null for a static collider.
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace engine
