#pragma once

namespace engine::input {
class InputDevice;
struct CallbackContext;
}  // namespace engine::input

namespace GameInput {

enum class InputDeviceKind { Touch = 0, Keyboard = 1, Gamepad = 2 };

/// The kind of device the player used last; starts as Touch.
class InputDeviceTracker {
 public:
  static InputDeviceKind Current();
  /// Pointer movement alone never switches the kind: a mouse or pen counts only for a pressed button.
  static void Report(const engine::input::CallbackContext& context);
  static void Report(const engine::input::InputDevice* device);
  static void Set(InputDeviceKind kind);
};

}  // namespace GameInput
