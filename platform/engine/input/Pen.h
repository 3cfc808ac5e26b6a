#pragma once

#include "engine/input/InputDevice.h"

namespace engine::input {

/// A stylus: position, tip contact and its barrel button.
class Pen : public InputDevice {
 public:
  Pen();
  /// The last one added to the input system, or null.
  static Pen* current();
};

}  // namespace engine::input
