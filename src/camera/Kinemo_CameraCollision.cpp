// The collision part of the vehicle camera: the jolt and the hit effect's strength.
#include <algorithm>
#include <cmath>

#include "camera/Kinemo_Camera.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/vehicle/VehicleController.h"

using engine::Vector3;

void Kinemo_Camera::OnVehicleCollision(engine::vehicle::VehicleController* car, const engine::Collision& collision) {
  if (!cameraTarget_.playerVehicle || car != cameraTarget_.playerVehicle.get() || collision.contactCount() < 1) return;
  const Vector3 n = collision.GetContact(0).normal;
  const float s = std::abs(Vector3::Dot(n, collision.impulse));
  // The larger value wins, so a light knock does not dim a harder hit that is still fading. An
  // impulse of 20000 along the normal gives 1.08.
  hoodCollisionImpact = std::max(hoodCollisionImpact, engine::Mathf::Clamp(s * 0.00018f * 0.3f, 0.0f, 5.0f));
  // The jolt is 0.00005 of the impulse along the normal. The squared test below passes from a
  // length of about 0.316, an impulse of about 6325.
  const Vector3 j = n * (s * 0.5f * 0.0001f);
  // Small knocks only light the hit effect.
  if (j.sqrMagnitude() < 0.1f) return;
  // ChaseView eases the pivot's local position toward collisionPos, so the jolt must be in the
  // space of the pivot's parent.
  engine::Transform* space = pivot && pivot->parent() ? pivot->parent() : transform();
  const Vector3 l = space->InverseTransformDirection(j);
  collisionPosFps = Vector3::ClampMagnitude((collisionPosFps + l) * 0.8f, 3);
  collisionPos = collisionPos + l;
  if (collisionPos.magnitude() > 1) collisionPos = collisionPos.normalized();
}
