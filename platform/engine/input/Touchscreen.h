#pragma once

#include "engine/input/InputDevice.h"

namespace engine::input {

/// A touch screen with up to ten fingers ("touch0/press", "touch0/position" ...). The primary
/// touch is the first finger down.
class Touchscreen : public InputDevice {
 public:
  static constexpr int MaxTouches = 10;

  Touchscreen();
  /// The last one added to the input system, or null.
  static Touchscreen* current();

  /// Puts a finger down at a position, moves it, or lifts it.
  void SetTouch(int finger, bool pressed, Vector2 position = {});
};

}  // namespace engine::input
