#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The car's stability aids (ABS, ESP, traction control). With `ABS` on, the anti-lock brakes
/// engage while the driver brakes and a wheel slips forward more than `absThreshold`.
class VehicleStability : public VehicleComponent {
 public:
  bool ABS = true;
  float absThreshold = 0.4f;
  /// Strength of the steering and traction helpers, 0..1; headless they are settings only.
  float steerHelperStrength = 0.1f;
  float tractionHelperStrength = 0.1f;
  /// Readout of the last physics step.
  bool ABSEngaged = false;

  void FixedUpdate() override;
  void Reload() override { ABSEngaged = false; }
};

}  // namespace engine::vehicle
