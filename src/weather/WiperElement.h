#pragma once

#include "engine/core/MonoBehaviour.h"

/// One wiper arm: turns about its vertical axis between its parked and fully swept angles.
class WiperElement : public engine::MonoBehaviour {
 public:
  /// Degrees: parked.
  float minAngle = 0;
  /// Degrees: fully swept.
  float maxAngle = 75;

  /// Puts the arm at a sweep value from -1 (parked) to 1 (fully swept); the arm's other two angles stay.
  void SetSweep(float sweep);
  /// The arm's angle for a sweep value.
  float AngleFor(float sweep) const { return minAngle + (sweep + 1) * 0.5f * (maxAngle - minAngle); }
};
