#include "engine/vehicle/VehicleSteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::vehicle {

float VehicleSteeringWheelControl::Bearing(const Vector2& screenPoint) const {
  // Under an overlay canvas world space is screen pixels, so the local point is the finger's offset.
  const Vector2 local = RectTransform::Ensure(gameObject())->WorldToLocal(screenPoint);
  if (local.magnitude() < 1e-3f) return lastBearing_;
  return std::atan2(local.x, local.y) * Mathf::Rad2Deg;
}

void VehicleSteeringWheelControl::OnPointerDown(PointerEventData& e) { lastBearing_ = Bearing(e.position); }

void VehicleSteeringWheelControl::OnDrag(PointerEventData& e) {
  const float bearing = Bearing(e.position);
  // The turn adds up across the top of the wheel, where the bearing jumps from 180 to -180.
  angle_ += Mathf::DeltaAngle(lastBearing_, bearing);
  lastBearing_ = bearing;
  if (maximumSteeringAngle > 0) {
    angle_ = std::clamp(angle_, -maximumSteeringAngle, maximumSteeringAngle);
    input = angle_ / maximumSteeringAngle;
  }
}

void VehicleSteeringWheelControl::OnPointerUp(PointerEventData&) {
  angle_ = 0;
  input = 0;
}

void VehicleSteeringWheelControl::OnDisable() {
  angle_ = 0;
  input = 0;
}

}  // namespace engine::vehicle
