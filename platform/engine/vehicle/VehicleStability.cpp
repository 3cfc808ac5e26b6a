/*
 * Works out on each physics step whether the anti-lock brakes are engaged.
 */
#include "engine/vehicle/VehicleStability.h"

#include <cmath>

#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWheel.h"

namespace engine::vehicle {

void VehicleStability::FixedUpdate() {
  // Cleared before the early return, so releasing the brake also ends the engaged state.
  ABSEngaged = false;
  VehicleController* car = CarController();
  if (!ABS || !car || car->brakeInput_V <= 0) return;
  for (VehicleWheel* wheel : car->Wheels())
    if (std::abs(wheel->wheelSlipAmountForward) > absThreshold) ABSEngaged = true;
}

}  // namespace engine::vehicle
