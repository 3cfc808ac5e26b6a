/*
 * While a car overlaps the trigger, its sideways speed is replaced by a small push away from the
 * barrier.
 */
#include "race/LN_BarrierCollisionProtector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

void LN_BarrierCollisionProtector::OnTriggerStay(engine::Collider* other) {
  if (!other) return;
  auto* car = other->GetComponentInParent<engine::vehicle::VehicleController>();
  engine::Rigidbody* body = car ? car->Rigid() : nullptr;
  if (!body) return;
  engine::Vector3 v = body->velocity();
  // Clearing x first keeps the push from adding up over the steps of a long contact.
  body->SetVelocity({0, v.y, v.z});
  // Yaw and roll stop, so the hit cannot spin the car; pitch is kept.
  body->SetAngularVelocity({body->angularVelocity().x, 0, 0});
  float away = collisionSide == CollisionSide::Right ? -1.0f : 1.0f;
  // VelocityChange ignores mass, so light and heavy cars alike leave at 1 m/s.
  body->AddForce({away, 0, 0}, engine::ForceMode::VelocityChange);
}
