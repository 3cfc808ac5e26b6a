#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The car's stability aids (ABS, ESP, traction control).
class VehicleStability : public VehicleComponent {};

}  // namespace engine::vehicle
