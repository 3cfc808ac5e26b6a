#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine::render {

/// Ready-made shapes for objects that have no modelled mesh.
class PrimitiveMeshes {
 public:
  /// A box around `center` whose faces are each a grid of segments x segments quads; faces keep
  /// their own vertices so edges stay sharp. 6 (segments + 1)² vertices; segments below 1 count as 1.
  static Mesh Box(const Vector3& size, const Vector3& center, int segments);
};

}  // namespace engine::render
