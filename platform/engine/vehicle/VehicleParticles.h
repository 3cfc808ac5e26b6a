#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The wheels' dust and smoke particles of the car.
class VehicleParticles : public VehicleComponent {
 public:
  /// Scales the emission rates of every car's active surface particles (1 by default; reset with the statics).
  static float amountMultiplier;
};

}  // namespace engine::vehicle
