/*
 * Picks one driving record per call for a car and passes the dashboard's wipers button on to it.
 * The override record takes precedence, then an empty record, then the player manager's shared
 * one. Wiper presses arrive through a static event, which is subscribed to only between enable and
 * disable.
 */
#include "engine/vehicle/VehicleInputComponent.h"

#include "engine/core/Debug.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputManager.h"
#include "engine/vehicle/VehicleWiperSwitch.h"

namespace engine::vehicle {

void VehicleInputComponent::OverrideInputs(const DriverInputs& inputs) { override_ = inputs; }

DriverInputs VehicleInputComponent::CurrentInputs() {
  VehicleController* car = CarController();
  // A car that is missing or not the player's reads the override record even with the flag off.
  if (overridePlayerInputs || !car || !car->IsControllableByPlayer()) return override_;
  if (overrideExternalInputs) return DriverInputs{};
  return VehicleInputManager::GetPlayerInputs();
}

void VehicleInputComponent::OnEnable() {
  VehicleComponent::OnEnable();
  VehicleInputManager::OnPressedWipers.Add(this, &VehicleInputComponent::OnPressedWipers);
}

void VehicleInputComponent::OnDisable() {
  VehicleComponent::OnDisable();
  // The event is static and outlives this component, so the subscription must end here.
  VehicleInputManager::OnPressedWipers.Remove(this, &VehicleInputComponent::OnPressedWipers);
}

void VehicleInputComponent::OnPressedWipers() {
  VehicleController* car = CarController();
  if (!car || !car->IsControllableByPlayer()) return;
  if (VehicleWiperSwitch* wipers = car->WiperAutoController())
    wipers->Switch();
  else
    Debug::LogError("WiperAutoController is missing on this car.");
}

}  // namespace engine::vehicle
