/*
 * Collects the steering and button rates from the selected behaviour preset, with sharpness
 * evaluated for a given speed. `ForPlayerCar` finds the speed and leaves the rest to `AtSpeed`.
 */
#include "input/SteeringRates.h"

#include <cmath>

#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "vehicle/Kinemo_Settings.h"

SteeringRates SteeringRates::ForPlayerCar() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  auto* car = registry ? registry->activePlayerVehicle.get() : nullptr;
  // The absolute value makes reversing at 30 steer like driving forward at 30.
  return AtSpeed(car ? std::fabs(car->absoluteSpeed) : 10.0f);
}

SteeringRates SteeringRates::AtSpeed(float speedKmh) {
  // Settings without a preset in use still steer, at the default preset's speeds.
  static const Kinemo_Settings::BehaviorType fallback;
  const Kinemo_Settings::BehaviorType* preset = Kinemo_Settings::Instance()->SelectedBehaviorType();
  if (!preset) preset = &fallback;
  return {preset->InputSensitivity(), preset->InputGravity(), preset->GetSharpnessMultiplier(speedKmh),
          preset->buttonInputSensitivity, preset->buttonInputGravity};
}
