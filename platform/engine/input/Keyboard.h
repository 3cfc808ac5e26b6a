#pragma once

#include "engine/input/InputDevice.h"

namespace engine::input {

/// Keys by their control names, plus "anyKey" while any key is down.
class Keyboard : public InputDevice {
 public:
  Keyboard();
  /// The last one added to the input system, or null.
  static Keyboard* current();
  /// Presses or releases a key by its control name ("w", "leftShift", "space").
  void SetKey(std::string_view key, bool pressed) { SetControl(key, pressed ? 1.0f : 0.0f); }
};

}  // namespace engine::input
