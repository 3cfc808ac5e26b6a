#pragma once

#include "engine/math/Vector2.h"

namespace WindshieldEffects {

/// One droplet slot of the windshield grid, as the droplet buffers hold it (20 bytes, packed).
/// Positions are plane units from the glass's lower-left corner, velocities plane units per
/// second. A slot whose size is 0 or less is empty.
struct Droplet {
  engine::Vector2 position;
  engine::Vector2 velocity;
  float size = 0;

  /// The empty slot: all zero with size -1.
  static constexpr Droplet Empty() { return {{0, 0}, {0, 0}, -1}; }
  bool IsEmpty() const { return !(size > 0); }
};

static_assert(sizeof(Droplet) == 20, "the droplet buffers hold 20-byte droplets");

}  // namespace WindshieldEffects
