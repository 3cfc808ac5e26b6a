#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// Final drive and the left/right torque split (open differential).
class VehicleDifferential : public VehicleComponent {
 public:
  float finalDriveRatio = 4.3f;
  bool overrideDifferential = false;
  /// Last outputs, N·m per side.
  float outputLeft = 0, outputRight = 0;

  /// Fixes the two outputs until the override flag is cleared.
  void OverrideOutputs(float left, float right);
  /// Splits the gearbox output torque into the two sides.
  void Split(float torque, float& left, float& right);

 private:
  float overrideLeft_ = 0, overrideRight_ = 0;
};

}  // namespace engine::vehicle
