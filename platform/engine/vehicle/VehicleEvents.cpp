/*
 * Defines the single shared instance of each static event, so that every raiser and listener uses
 * the same object.
 */
#include "engine/vehicle/VehicleEvents.h"

namespace engine::vehicle {

StaticEvent<VehicleController*> VehicleEvents::OnVehicleSpawned;
StaticEvent<VehicleController*> VehicleEvents::OnVehicleDestroyed;
StaticEvent<VehicleController*> VehicleEvents::OnPlayerVehicleChanged;
StaticEvent<VehicleController*, const Collision&> VehicleEvents::OnVehicleCollision;
StaticEvent<VehicleCamera*> VehicleEvents::OnCameraSpawned;

}  // namespace engine::vehicle
