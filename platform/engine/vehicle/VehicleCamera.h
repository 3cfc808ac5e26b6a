#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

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
  /// A drag on the screen's drag panel orbits the view; `delta` in pixels. Nothing by default.
  virtual void OnDrag(const Vector2& delta) { (void)delta; }
  /// True while a drag on the panel lasts.
  virtual void OnHoldOrbit(bool held) { (void)held; }
};

}  // namespace engine::vehicle
