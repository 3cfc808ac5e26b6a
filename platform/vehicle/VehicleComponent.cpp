/*
 * Finds the car a component belongs to, on the object or above it, and caches it. Finding it also
 * registers the component with that car.
 */
#include "vehicle/VehicleComponent.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "vehicle/VehicleController.h"

namespace engine::vehicle {

VehicleController* VehicleComponent::CarController() {
  if (!car_) {
    VehicleController* found = gameObject()->GetComponentInParent<VehicleController>(true);
    if (found) SetCarController(found);
  }
  return car_.get();
}

void VehicleComponent::SetCarController(VehicleController* car) {
  car_ = car;
  // Passing null only clears the link; the next CarController call searches the parents again.
  if (car) car->RegisterComponent(this);
}

void VehicleComponent::Awake() {
  if (!CarController())
    Debug::LogError(name() + ": no VehicleController found in the parents of this vehicle component.");
}

}  // namespace engine::vehicle
