/*
 * Carries the caliper on a pivot object that is placed anew each frame from the wheel. Start
 * builds the pivot under the wheel collider and hangs the caliper on it; LateUpdate then moves
 * only the pivot, so the caliper keeps its offset from it.
 */
#include "vehicle/Kinemo_Caliper.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleWheel.h"

void Kinemo_Caliper::Start() {
  if (!wheelCollider) {
    engine::Debug::LogError("WheelCollider is not selected for this caliper named " + name());
    SetEnabled(false);
    return;
  }
  engine::WheelCollider* collider = wheelCollider->wheelCollider();
  // Without a collider the wheel's own transform carries the pivot.
  engine::Transform* mount = collider ? collider->transform() : wheelCollider->transform();
  engine::GameObject* pivot = engine::GameObject::Create("Pivot_" + name());
  pivot->transform()->SetParent(mount, false);
  pivot->transform()->SetLocalPosition(engine::Vector3::zero());
  pivot->transform()->SetLocalRotation(engine::Quaternion::identity());
  transform()->SetParent(pivot->transform(), true);
  newPivot = pivot->transform();
  defLocalRotation = pivot->transform()->localRotation();
}

void Kinemo_Caliper::LateUpdate() {
  engine::vehicle::VehicleWheel* wheel = wheelCollider.get();
  engine::WheelCollider* collider = wheel ? wheel->wheelCollider() : nullptr;
  if (!wheel || !wheel->wheelModel || !collider || !newPivot) return;
  // Wheels with negative local x mirror caster and camber: a caster of 5 turns the pivot by -5
  // there. Steering keeps its sign on both sides.
  float side = wheel->transform()->localPosition().x < 0 ? -1.0f : 1.0f;
  newPivot->SetPosition(wheel->wheelModel->position());
  // Half the travel up: the caliper rides with the suspension, not with the tyre's contact.
  newPivot->SetLocalPosition(newPivot->localPosition() + engine::Vector3::up() * (0.5f * collider->suspensionDistance()));
  // Built from the stored rest rotation, not from the current one, so the angles do not add up
  // frame after frame.
  newPivot->SetLocalRotation(defLocalRotation *
                             engine::Quaternion::Euler(side * wheel->caster, collider->steerAngle(), side * wheel->camber));
}
