#pragma once

#include "engine/input/InputDevice.h"

namespace engine::input {

/// Pointer position and movement, three buttons and the wheel.
class Mouse : public InputDevice {
 public:
  Mouse();
  /// The last one added to the input system, or null.
  static Mouse* current();
};

}  // namespace engine::input
