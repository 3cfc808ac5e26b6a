/*
 * Keeps a single input record for the whole program and sends gear commands to the active player
 * car's gearbox. The car is looked up through the registry on each command, so a change of player
 * car needs no rewiring here.
 */
#include "engine/vehicle/VehicleInputManager.h"

#include "engine/core/Reset.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleRegistry.h"

namespace engine::vehicle {
namespace {

DriverInputs& Player() {
  static DriverInputs inputs;
  return inputs;
}

const bool registered = OnReset([] { Player() = DriverInputs{}; });

// Null when there is no registry, no player car or no gearbox; the gear commands then do nothing.
VehicleGearbox* PlayerGearbox() {
  VehicleRegistry* r = VehicleRegistry::Instance();
  VehicleController* car = r ? r->activePlayerVehicle.get() : nullptr;
  return car ? car->Gearbox() : nullptr;
}

}  // namespace

StaticEvent<> VehicleInputManager::OnPressedWipers;

DriverInputs VehicleInputManager::GetPlayerInputs() { return Player(); }
void VehicleInputManager::SetPlayerInputs(const DriverInputs& inputs) { Player() = inputs; }

void VehicleInputManager::ToggleGear(bool automatic) {
  if (VehicleGearbox* box = PlayerGearbox()) box->automaticGear = automatic;
}

void VehicleInputManager::GearShiftUp() {
  if (VehicleGearbox* box = PlayerGearbox()) box->ShiftUp();
}

void VehicleInputManager::GearShiftDown() {
  if (VehicleGearbox* box = PlayerGearbox()) box->ShiftDown();
}

}  // namespace engine::vehicle
