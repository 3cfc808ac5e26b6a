/*
 * Holds the selected gear and decides when to change it. Manual calls and the automatic logic in
 * Step use the same shift methods, which start a timer; while it runs, shiftingNow is set and the
 * automatic waits. Gears count from 0, so currentGear 0 is first.
 */
#include "engine/vehicle/VehicleGearbox.h"

#include <algorithm>
#include <cmath>

namespace engine::vehicle {

void VehicleGearbox::OverrideGear(int gear, bool reverse, bool neutral) {
  overrideGear = true;
  int last = std::max(0, static_cast<int>(gearRatios.size()) - 1);
  currentGear = std::clamp(gear, 0, last);
  // Neutral wins over reverse when both are set. No shift timer is started.
  gearState = neutral ? GearState::Neutral : (reverse ? GearState::InReverseGear : GearState::InForwardGear);
}

void VehicleGearbox::ShiftToGear(int gear) {
  int last = static_cast<int>(gearRatios.size()) - 1;
  if (last < 0) return;
  gear = std::clamp(gear, 0, last);
  // Also ends an upshift from the top gear, whose request was clamped back to the current one.
  if (gear == currentGear && gearState == GearState::InForwardGear) return;
  currentGear = gear;
  gearState = GearState::InForwardGear;
  shiftingNow = true;
  shiftTimer_ = shiftingTime;
}

void VehicleGearbox::ShiftUp() {
  gearInput = 1;
  if (gearState == GearState::InReverseGear || gearState == GearState::Neutral || gearState == GearState::Park)
    ShiftToGear(0);
  else
    ShiftToGear(currentGear + 1);
}

void VehicleGearbox::ShiftDown() {
  gearInput = -1;
  if (gearState == GearState::InForwardGear && currentGear == 0)
    ShiftToReverse();
  else if (gearState == GearState::InForwardGear)
    ShiftToGear(currentGear - 1);
}

void VehicleGearbox::ShiftToReverse() {
  if (gearState == GearState::InReverseGear) return;
  gearState = GearState::InReverseGear;
  currentGear = 0;
  shiftingNow = true;
  shiftTimer_ = shiftingTime;
}

void VehicleGearbox::ShiftToNeutral() { gearState = GearState::Neutral; }

float VehicleGearbox::CurrentRatio() const {
  // The minus sign is what makes the drive torque push backwards; neutral and park give 0 and so
  // pass none on.
  if (gearState == GearState::InReverseGear) return -reverseGearRatio;
  if (gearState != GearState::InForwardGear || gearRatios.empty()) return 0;
  return gearRatios[static_cast<size_t>(std::clamp(currentGear, 0, static_cast<int>(gearRatios.size()) - 1))];
}

void VehicleGearbox::Step(float dt, float speedKmh, float engineRPM, float maxRPM, float throttle, float brake) {
  // An overridden gearbox shows the shifting flag its driver writes (a remote car's received state).
  if (overrideGear) return;
  // The timer runs before the automatic check, so manual shifts finish too.
  if (shiftingNow) {
    shiftTimer_ -= dt;
    if (shiftTimer_ <= 0) shiftingNow = false;
  }
  if (!automaticGear || shiftingNow) return;
  bool standing = std::fabs(speedKmh) < 2;
  // At a standstill the brake pedal selects reverse and the throttle selects first gear.
  if (standing && gearState == GearState::InForwardGear && brake > 0.1f && throttle < 0.05f) {
    ShiftToReverse();
    return;
  }
  if (standing && gearState != GearState::InForwardGear && throttle > 0.1f) {
    ShiftToGear(0);
    return;
  }
  if (gearState != GearState::InForwardGear) return;
  int last = static_cast<int>(gearRatios.size()) - 1;
  // Upshifts need some throttle, so coasting holds the gear. With a share of 0.8 and 7000 rpm, the
  // shift comes above 5600.
  if (engineRPM > maxRPM * shiftUpShare && currentGear < last && throttle > 0.05f)
    ShiftToGear(currentGear + 1);
  else if (engineRPM < maxRPM * shiftDownShare && currentGear > 0)
    ShiftToGear(currentGear - 1);
}

}  // namespace engine::vehicle
