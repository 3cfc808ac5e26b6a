#pragma once

#include "engine/core/Event.h"
#include "engine/vehicle/DriverInputs.h"

namespace engine::vehicle {

/// The player's devices as one input record, plus the player's gearbox and switch commands.
class VehicleInputManager {
 public:
  /// The player's commands of this step.
  static DriverInputs GetPlayerInputs();
  static void SetPlayerInputs(const DriverInputs& inputs);
  /// Sets the player car's gearbox to automatic (true) or manual.
  static void ToggleGear(bool automatic);
  /// Manual shifts of the player car.
  static void GearShiftUp();
  static void GearShiftDown();
  /// Raised when the player presses the wipers button.
  static StaticEvent<> OnPressedWipers;
  static void PressWipers() { OnPressedWipers.Raise(); }
};

}  // namespace engine::vehicle
