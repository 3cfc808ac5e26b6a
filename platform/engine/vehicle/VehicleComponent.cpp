/*
 * Links a component to its car, either handed over by the car or looked up among the parents on
 * first use.
 */
#include "engine/vehicle/VehicleComponent.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"

namespace engine::vehicle {

VehicleController* VehicleComponent::CarController() {
  if (!car_) {
    VehicleController* found = gameObject()->GetComponentInParent<VehicleController>(true);
    // Going through SetCarController also registers the component; a failed search is tried again
    // on the next call.
    if (found) SetCarController(found);
  }
  return car_.get();
}

void VehicleComponent::SetCarController(VehicleController* car) {
  car_ = car;
  if (car) car->RegisterComponent(this);
}

void VehicleComponent::Awake() {
  if (!CarController())
    Debug::LogError(name() + ": no VehicleController found in the parents of this vehicle component.");
}

}  // namespace engine::vehicle
