#include "engine/vehicle/VehicleAeroDynamics.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

namespace engine::vehicle {

Vector3 VehicleAeroDynamics::CenterOfMassPoint() {
  if (COM) return COM->position();
  VehicleController* car = CarController();
  if (Rigidbody* body = car ? car->Rigid() : nullptr) return body->worldCenterOfMass();
  return transform()->position();
}

void VehicleAeroDynamics::ApplyCenterOfMass() {
  VehicleController* car = CarController();
  Rigidbody* body = car ? car->Rigid() : nullptr;
  if (!COM || !body) return;
  Vector3 local = body->transform()->InverseTransformPoint(COM->position());
  // Only on a change: setting it every step would stop the body deriving it from its colliders for nothing.
  if (!(local == body->centerOfMass())) body->SetCenterOfMass(local);
}

}  // namespace engine::vehicle
