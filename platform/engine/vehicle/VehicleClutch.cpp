/*
 * Turns the pedal, or an override value that replaces it, into the share of engine torque passed
 * on; shifting or neutral forces 0.
 */
#include "engine/vehicle/VehicleClutch.h"

#include <algorithm>

namespace engine::vehicle {

void VehicleClutch::OverrideInput(float clutchInput) {
  overrideClutch = true;
  override_ = clutchInput;
}

float VehicleClutch::Step(float pedal, bool shifting, bool inGear) {
  float p = std::clamp(overrideClutch ? override_ : pedal, 0.0f, 1.0f);
  clutchEngagement = (shifting || !inGear) ? 0.0f : 1.0f - p;
  return clutchEngagement;
}

}  // namespace engine::vehicle
