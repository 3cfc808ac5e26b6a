/*
 * Finds a world box by transforming the eight corners of the local box and growing a box around
 * them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine::render {

Bounds Renderer::bounds() const {
  const Transform* t = transform();
  Vector3 lo = localBounds.min(), hi = localBounds.max();
  // Starts at corner 0 with no size, so the world origin is not drawn in.
  Bounds world(t->TransformPoint(lo), Vector3::zero());
  for (int corner = 1; corner < 8; ++corner) {
    Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    world.Encapsulate(t->TransformPoint(p));
  }
  return world;
}

}  // namespace engine::render
