#pragma once

#include "engine/vehicle/VehicleApi.h"

/// Switches the phone's driving controls: the vehicle package and the settings asset that the
/// touch controls read must name the same scheme.
class MobileControllerSwitch {
 public:
  static void Use(engine::vehicle::MobileController controller);
};
