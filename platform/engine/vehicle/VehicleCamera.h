#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

class VehicleController;

/// Base of a driving camera the registry can point at the player's car.
class VehicleCamera : public MonoBehaviour {
 public:
  /// Follows the car from now on.
  virtual void SetTarget(VehicleController* car) = 0;
  virtual void RemoveTarget() = 0;
  /// The view the camera shows; 1 is the first-person view.
  virtual int cameraMode() const { return 0; }
};

}  // namespace engine::vehicle
