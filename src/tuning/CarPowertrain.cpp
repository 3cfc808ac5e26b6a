/*
 * Classifies a car by the components found in its hierarchy, with petrol as the fallback.
 */
#include "tuning/CarPowertrain.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/ElectricEngineSoundLink.h"
#include "engine/vehicle/VehicleEngine.h"

Powertrain CarPowertrain::Of(const engine::GameObject* car) {
  if (!car) return Powertrain::Petrol;
  // Tested before the engine, so a car with this link counts as electric even if its engine uses a
  // torque curve.
  if (car->GetComponentInChildren<engine::vehicle::ElectricEngineSoundLink>(true)) return Powertrain::Electric;
  auto* engine = car->GetComponentInChildren<engine::vehicle::VehicleEngine>(true);
  if (engine && engine->useTorqueCurve) return Powertrain::Hybrid;
  return Powertrain::Petrol;
}
