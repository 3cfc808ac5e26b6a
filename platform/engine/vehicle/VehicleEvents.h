#pragma once

#include "engine/core/Event.h"

namespace engine {
class Collision;
}

namespace engine::vehicle {

class VehicleCamera;
class VehicleController;

/// The package's static notices. Handlers must not keep the collision record.
struct VehicleEvents {
  static StaticEvent<VehicleController*> OnVehicleSpawned;
  static StaticEvent<VehicleController*> OnVehicleDestroyed;
  /// The registered player car changed (the new car, possibly none).
  static StaticEvent<VehicleController*> OnPlayerVehicleChanged;
  static StaticEvent<VehicleController*, const Collision&> OnVehicleCollision;
  static StaticEvent<VehicleCamera*> OnCameraSpawned;
};

}  // namespace engine::vehicle
