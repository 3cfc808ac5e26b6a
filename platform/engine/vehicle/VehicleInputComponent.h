#pragma once

#include "engine/vehicle/DriverInputs.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// Where the car's driving commands come from: the player's devices or an override record
/// (AI, autopilot, network).
class VehicleInputComponent : public VehicleComponent {
 public:
  /// Ignore the player's controls: the override record drives the car.
  bool overridePlayerInputs = false;
  /// Ignore external controllers (touch, wheel, gamepad) even for the player's car.
  bool overrideExternalInputs = false;

  /// Sets the record used while overriding; valid until the next call.
  void OverrideInputs(const DriverInputs& inputs);
  const DriverInputs& overriddenInputs() const { return override_; }
  /// The commands for this step.
  DriverInputs CurrentInputs();

  /// Follows the dashboard's wipers button while enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// On the player's car, toggles the car's wipers; other cars ignore the button.
  void OnPressedWipers();

  DriverInputs override_;
};

}  // namespace engine::vehicle
