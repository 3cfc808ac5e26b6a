/*
 * Folds three indicator flags into one byte and back. Both side flags without the all flag read as
 * 1, so a round trip keeps only left.
 */
#include "sync/CarIndicators.h"

#include "engine/vehicle/VehicleLights.h"

uint8_t CarIndicators::Read(const engine::vehicle::VehicleLights* lights) {
  if (!lights) return 0;
  if (lights->indicatorsAll) return 3;
  if (lights->indicatorsLeft) return 1;
  if (lights->indicatorsRight) return 2;
  return 0;
}

void CarIndicators::Write(engine::vehicle::VehicleLights* lights, uint8_t state) {
  if (!lights) return;
  lights->indicatorsAll = state == 3;
  lights->indicatorsLeft = state == 1;
  lights->indicatorsRight = state == 2;
}
