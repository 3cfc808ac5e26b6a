#include "engine/vehicle/VehicleInputComponent.h"

#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputManager.h"

namespace engine::vehicle {

void VehicleInputComponent::OverrideInputs(const DriverInputs& inputs) { override_ = inputs; }

DriverInputs VehicleInputComponent::CurrentInputs() {
  VehicleController* car = CarController();
  if (overridePlayerInputs || !car || !car->IsControllableByPlayer()) return override_;
  if (overrideExternalInputs) return DriverInputs{};
  return VehicleInputManager::GetPlayerInputs();
}

}  // namespace engine::vehicle
