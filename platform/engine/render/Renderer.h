#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"

namespace engine::render {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

/// Something drawn: a mesh's box in its object's space and its baked light-map slot.
class Renderer : public Behaviour {
 public:
  /// The mesh's box in the object's own space.
  Bounds localBounds{Vector3::zero(), Vector3::one()};
  /// Baked light map used; -1 for none.
  int lightmapIndex = -1;
  /// Scale (x, y) and offset (z, w) of the object's patch in its light map.
  Vector4 lightmapScaleOffset{1, 1, 0, 0};
  /// Material slots in drawing order.
  std::vector<MaterialRef> sharedMaterials;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  /// Where the renderer samples light probes and reflection probes from; none: its own bounds.
  Ref<Transform> probeAnchor;

  /// The world-space box around the transformed local box.
  Bounds bounds() const;
};

}  // namespace engine::render
