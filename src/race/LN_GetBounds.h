#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class LN_GetBounds {
 public:
  /// Centre of the box around every renderer under the transform; the origin without one.
  static engine::Vector3 GetBoundsCenter(engine::Transform* transform);
  /// The largest half-size of that box; 0 without a renderer.
  static float MaxBoundsExtent(engine::Transform* transform);

 private:
  static bool Encapsulated(engine::Transform* transform, engine::Bounds& box);
};
