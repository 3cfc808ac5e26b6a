/*
 * Splits a box into eight halves recursively until a piece touches no collider or is small enough,
 * and collects those end pieces. Generate empties the list first, so a repeat call replaces the
 * old cells.
 */
#include "rendering/ProbesPlaceVolume.h"

#include <array>

#include "engine/physics/Physics.h"

void ProbesPlaceVolume::Generate() {
  volumes.clear();
  Subdivide(bounds);
}

void ProbesPlaceVolume::Subdivide(const engine::Bounds& b) {
  const engine::Vector3 size = b.size();
  std::array<engine::Collider*, 1> hit{};
  // One axis at or below cellSize ends the splitting: with cellSize 2, a 10-unit cube beside
  // geometry goes 5, 2.5, 1.25.
  const bool small = size.x <= cellSize || size.y <= cellSize || size.z <= cellSize;
  if (small || engine::Physics::OverlapBoxNonAlloc(b.center, b.extents, hit) == 0) {
    volumes.push_back(b);
    return;
  }
  const engine::Vector3 quarter = size * 0.25f;
  for (int i = 0; i < 8; ++i) {
    const engine::Vector3 centre{b.center.x + ((i & 1) ? quarter.x : -quarter.x),
                                 b.center.y + ((i & 2) ? quarter.y : -quarter.y),
                                 b.center.z + ((i & 4) ? quarter.z : -quarter.z)};
    Subdivide(engine::Bounds(centre, size * 0.5f));
  }
}
