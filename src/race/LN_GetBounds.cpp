/*
 * Merges the boxes of the renderers under a transform into one, from which the two public queries
 * take the centre or the largest half-size.
 */
#include "race/LN_GetBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

bool LN_GetBounds::Encapsulated(engine::Transform* transform, engine::Bounds& box) {
  if (!transform) return false;
  bool any = false;
  for (auto* renderer : transform->gameObject()->GetComponentsInChildren<engine::render::Renderer>()) {
    engine::Bounds b = renderer->bounds();
    // The first box is copied, since merging it into the default one could add space no renderer
    // covers.
    if (!any) {
      box = b;
      any = true;
    } else {
      box.Encapsulate(b);
    }
  }
  return any;
}

engine::Vector3 LN_GetBounds::GetBoundsCenter(engine::Transform* transform) {
  engine::Bounds box;
  return Encapsulated(transform, box) ? box.center : engine::Vector3::zero();
}

float LN_GetBounds::MaxBoundsExtent(engine::Transform* transform) {
  engine::Bounds box;
  if (!Encapsulated(transform, box)) return 0;
  // Extents are half-sizes: a 2 by 1 by 4 box gives 2.
  const engine::Vector3 e = box.extents;
  return std::max(e.x, std::max(e.y, e.z));
}
