#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class LN_GetBounds {
 public:
  /// Centre of the box around every renderer under the transform; the origin without one.
  static engine::Vector3 GetBoundsCenter(engine::Transform* transform);
};
