/*
 * Halves the incoming torque between the two sides or substitutes fixed outputs, and keeps the
 * last result readable.
 */
#include "engine/vehicle/VehicleDifferential.h"

namespace engine::vehicle {

void VehicleDifferential::OverrideOutputs(float left, float right) {
  overrideDifferential = true;
  overrideLeft_ = left;
  overrideRight_ = right;
}

void VehicleDifferential::Split(float torque, float& left, float& right) {
  if (overrideDifferential) {
    // The incoming torque is ignored here, even when it is zero.
    left = overrideLeft_;
    right = overrideRight_;
  } else {
    left = right = torque * 0.5f;
  }
  outputLeft = left;
  outputRight = right;
}

}  // namespace engine::vehicle
