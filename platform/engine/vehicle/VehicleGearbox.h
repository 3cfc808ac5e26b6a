#pragma once

#include <vector>

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// Forward gears, reverse and neutral, shifted automatically or by the driver.
class VehicleGearbox : public VehicleComponent {
 public:
  enum class GearState { Park = 0, InReverseGear = 1, Neutral = 2, InForwardGear = 3 };

  std::vector<float> gearRatios{3.6f, 2.2f, 1.5f, 1.15f, 0.95f, 0.8f};
  float reverseGearRatio = 3.5f;
  bool automaticGear = true;
  /// Seconds the clutch stays open during a shift.
  float shiftingTime = 0.25f;
  /// Shift points as shares of the engine's maximum revolutions.
  float shiftUpShare = 0.9f, shiftDownShare = 0.45f;

  /// Live state. currentGear is 0-based among the forward gears.
  int currentGear = 0;
  GearState gearState = GearState::InForwardGear;
  bool shiftingNow = false;
  /// The driver's last manual request: +1 up, -1 down, 0 none.
  int gearInput = 0;
  bool overrideGear = false;

  /// Holds a gear (remote cars) until the override flag is cleared.
  void OverrideGear(int gear, bool reverse, bool neutral);
  void ShiftUp();
  void ShiftDown();
  void ShiftToGear(int gear);
  void ShiftToReverse();
  void ShiftToNeutral();
  /// Signed ratio of the engaged gear; 0 in neutral or park.
  float CurrentRatio() const;
  bool InGear() const { return gearState == GearState::InForwardGear || gearState == GearState::InReverseGear; }
  /// One step of the automatic logic; speed in km/h along the car. Does nothing while overridden.
  void Step(float dt, float speedKmh, float engineRPM, float maxRPM, float throttle, float brake);

 private:
  float shiftTimer_ = 0;
};

}  // namespace engine::vehicle
