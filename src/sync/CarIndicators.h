#pragma once

#include <cstdint>

namespace engine::vehicle {
class VehicleLights;
}

/// The turn-indicator byte both car streams carry: 0 none, 1 left, 2 right, 3 all (hazard).
class CarIndicators {
 public:
  /// All wins over left, left over right; none without lights.
  static uint8_t Read(const engine::vehicle::VehicleLights* lights);
  /// Sets exactly the flag the byte names; any other value clears all three.
  static void Write(engine::vehicle::VehicleLights* lights, uint8_t state);
};
