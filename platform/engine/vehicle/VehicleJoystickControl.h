#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// The on-screen joystick: its horizontal deflection, -1 .. 1.
class VehicleJoystickControl : public MonoBehaviour {
 public:
  float inputHorizontal = 0;
};

}  // namespace engine::vehicle
