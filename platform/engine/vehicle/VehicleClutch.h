#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// Couples the engine to the gearbox; opens while shifting and in neutral.
class VehicleClutch : public VehicleComponent {
 public:
  /// 0 open .. 1 engaged, as of the last step.
  float clutchEngagement = 1;
  bool overrideClutch = false;

  /// Holds the pedal (0 engaged .. 1 pressed) until the override flag is cleared.
  void OverrideInput(float clutchInput);
  /// Engagement for this step from the driver's pedal and the gearbox state.
  float Step(float pedal, bool shifting, bool inGear);

 private:
  float override_ = 0;
};

}  // namespace engine::vehicle
