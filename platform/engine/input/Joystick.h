#pragma once

#include "engine/input/InputDevice.h"

namespace engine::input {

/// A flight-style stick with a trigger and a hat.
class Joystick : public InputDevice {
 public:
  Joystick();
  /// The last one added to the input system, or null.
  static Joystick* current();
};

}  // namespace engine::input
