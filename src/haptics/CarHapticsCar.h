#pragma once

#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"

namespace Corvane::CarHaptics {

/// The registry's active player car, or null (no registry, no player car).
inline engine::vehicle::VehicleController* PlayerCar() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  return registry ? registry->activePlayerVehicle.get() : nullptr;
}

}  // namespace Corvane::CarHaptics
