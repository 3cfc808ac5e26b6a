#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The wheels' dust and smoke particles of the car.
class VehicleParticles : public VehicleComponent {};

}  // namespace engine::vehicle
