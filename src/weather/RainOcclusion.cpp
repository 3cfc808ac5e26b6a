/*
 * Measures cover as the share of rays that hit something, cast from points on a circle. Start lays
 * out the offsets and Update casts from them each frame, around the object or the override
 * position.
 */
#include "weather/RainOcclusion.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace Weather {

void RainOcclusion::Start() {
  const int n = Samples();
  sampleOffsets.assign(static_cast<size_t>(n), engine::Vector3());
  // A single sample keeps its zero offset and casts from the centre.
  if (n == 1) return;
  // A level circle in world axes: the probe's own turn does not move it.
  for (int i = 0; i < n; ++i) {
    const float angle = 2 * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    sampleOffsets[static_cast<size_t>(i)] = {circleRadius * std::cos(angle), 0, circleRadius * std::sin(angle)};
  }
}

void RainOcclusion::Update() {
  // A changed sample count rebuilds the circle; circleRadius is read only in Start. The list then
  // holds at least one offset, so the division below has no zero divisor.
  if (static_cast<int>(sampleOffsets.size()) != Samples()) Start();
  const engine::Vector3 centre = isOverridePosition ? overridePosition : transform()->position();
  const engine::Vector3 direction = useLocalUp ? transform()->up() : engine::Vector3::up();
  int hits = 0;
  for (const engine::Vector3& offset : sampleOffsets)
    if (engine::Physics::Raycast(centre + offset, direction)) ++hits;
  occlusion_ = static_cast<float>(hits) / static_cast<float>(sampleOffsets.size());
}

}  // namespace Weather
