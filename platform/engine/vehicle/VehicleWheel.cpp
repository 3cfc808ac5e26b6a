/*
 * Links a wheel's collider to its visual model and its slip readout. The collider is looked up
 * once and cached for the other methods. The per-frame update only moves the model; slip changes
 * only when ReadSlip is called.
 */
#include "engine/vehicle/VehicleWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

namespace engine::vehicle {

WheelCollider* VehicleWheel::wheelCollider() {
  if (!collider_) collider_ = gameObject()->GetComponent<WheelCollider>();
  return collider_.get();
}

bool VehicleWheel::SetEditorSuspensionDistance() {
  WheelCollider* c = wheelCollider();
  // A negative value means not recorded yet, so later calls can't overwrite the first reading.
  if (!c || editorSuspensionDistance_ >= 0) return false;
  editorSuspensionDistance_ = c->suspensionDistance();
  return true;
}

void VehicleWheel::AlignWheel() {
  WheelCollider* c = wheelCollider();
  if (!c || !wheelModel) return;
  Vector3 pos;
  Quaternion rot;
  c->GetWorldPose(pos, rot);
  // Camber leans the top inwards; the sign follows the side of the car the wheel is on.
  float side = c->transform()->localPosition().x >= 0 ? 1.0f : -1.0f;
  // A positive offset moves the model outwards on both sides: 0.05 gives +0.05 at x = 0.8 and
  // -0.05 at x = -0.8.
  pos += c->transform()->right() * (offset * side);
  rot = rot * Quaternion::Euler(0, 0, -camber * side);
  wheelModel->SetPositionAndRotation(pos, rot);
}

void VehicleWheel::ReadSlip() {
  WheelCollider* c = wheelCollider();
  WheelHit hit;
  if (c && c->GetGroundHit(hit)) {
    wheelSlipAmountSideways = hit.sidewaysSlip;
    wheelSlipAmountForward = hit.forwardSlip;
  } else {
    // Without ground contact the slip is zero, not the last value.
    wheelSlipAmountSideways = wheelSlipAmountForward = 0;
  }
}

void VehicleWheel::Update() {
  if (alignWheels) AlignWheel();
}

}  // namespace engine::vehicle
