#pragma once

#include "engine/input/InputDevice.h"

namespace engine::input {

/// Two sticks, two triggers, the d-pad and the face, shoulder and menu buttons.
class Gamepad : public InputDevice {
 public:
  Gamepad();
  /// The last one added to the input system, or null.
  static Gamepad* current();
};

}  // namespace engine::input
