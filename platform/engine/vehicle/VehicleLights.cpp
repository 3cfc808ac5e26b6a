/*
 * Derives the brake and reverse lights from the car each frame and runs the blink clock that the
 * indicators share.
 */
#include "engine/vehicle/VehicleLights.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"

namespace engine::vehicle {

void VehicleLights::Update() {
  if (VehicleController* car = CarController()) {
    brakeLights = car->brakeInput_V > 0.1f;
    reverseLights = car->reversingNow;
  }
  if (indicatorsLeft || indicatorsRight || indicatorsAll) {
    indicatorTimer += Time::deltaTime();
    // Keeps the remainder so the rhythm doesn't drift: 1.05 becomes 0.05.
    if (indicatorTimer >= 1) indicatorTimer = std::fmod(indicatorTimer, 1.0f);
  } else {
    indicatorTimer = 0;
  }
}

}  // namespace engine::vehicle
