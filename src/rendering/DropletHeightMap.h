#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Vector2.h"
#include "rendering/Droplet.h"

namespace WindshieldEffects {

/// What one drawing of the droplet texture reads.
struct DropletHeightMapInput {
  std::span<const Droplet> droplets;
  std::span<const int> counts;
  int gridX = 0, gridY = 0, maxPerCell = 0;
  engine::Vector2 planeSize{1, 1};
  float rainStreakDecayRate = 1;
  float deltaTime = 0;
  /// The previous droplet texture (RGBA8, rows from the bottom); empty for a clear one.
  std::span<const std::uint8_t> previous;
  int width = 0, height = 0;
};

/// The droplet texture as the glass reads it, drawn on the processor: red is the height of the
/// droplets now (a dome per droplet), green the trail they leave, fading with the streak decay
/// rate; alpha marks wet texels.
class DropletHeightMap {
 public:
  /// Writes width x height RGBA8 texels into `out` (which must hold that many).
  static void Draw(const DropletHeightMapInput& input, std::span<std::uint8_t> out);
};

}  // namespace WindshieldEffects
