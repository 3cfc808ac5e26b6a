#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

/// One touching point of a collision, seen from the receiving collider.
struct ContactPoint {
  Vector3 point;
  /// Points away from the other collider, towards this one.
  Vector3 normal;
  /// Negative when the two shapes overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  /// This point's share of the pair's impulse.
  Vector3 impulse;
};

}  // namespace engine
