// The occlusion part of the vehicle camera: the physics-step test and the chase view's pull-in.
#include <array>
#include <span>

#include "camera/Kinemo_Camera.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/VehicleController.h"

using engine::Vector3;

// Casts from the car's position to `to` and reports the first returned hit that is not part of the
// car. `point` and `normal` are written only when it returns true. The player vehicle is used
// unchecked, so callers need one in place.
bool Kinemo_Camera::FindOccluder(const Vector3& to, Vector3& point, Vector3& normal) {
  engine::Transform* car = cameraTarget_.playerVehicle->transform();
  const Vector3 from = car->position();
  const Vector3 line = to - from;
  const float length = line.magnitude();
  // The direction below divides by the length, so a zero or NaN length has to leave here.
  if (!(length > 0)) return false;
  std::array<engine::RaycastHit, 16> hits;
  const int count = engine::Physics::RaycastNonAlloc(from, line / length, std::span(hits), length, occlusionLayerMask,
                                                     engine::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < count; ++i) {
    engine::Transform* hit = hits[i].transform();
    // The car's own body and parts never hide it.
    if (!hit || hit == car || hit->IsChildOf(car)) continue;
    if (hits[i].collider && hits[i].collider->isTrigger()) continue;
    point = hits[i].point;
    normal = hits[i].normal;
    return true;
  }
  return false;
}

// Only ever raises `occluded`; a clear line of sight leaves the flag as it was.
void Kinemo_Camera::OcclusionTest() {
  Vector3 point, normal;
  if (FindOccluder(transform()->position(), point, normal)) occluded = true;
}
