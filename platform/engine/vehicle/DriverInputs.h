#pragma once

#include "engine/math/Vector2.h"

namespace engine::vehicle {

/// One frame of driving commands. Player, AI, autopilot and network all fill this same record.
struct DriverInputs {
  float throttleInput = 0;   // 0..1
  float brakeInput = 0;      // 0..1
  float steerInput = 0;      // -1 (left) .. 1 (right)
  float handbrakeInput = 0;  // 0..1
  float clutchInput = 0;     // 0 (engaged) .. 1 (pressed)
  float nosInput = 0;        // 0..1
  Vector2 mouseInput;        // camera look
  Vector2 orbitStickInput;   // camera orbit
};

}  // namespace engine::vehicle
