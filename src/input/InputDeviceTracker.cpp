/*
 * Keeps one process-wide value for the last used kind of device, which input callbacks or direct
 * calls update. The callback overload filters out pointer noise and then passes the device on to
 * the overload that classifies it. A reset returns the value to Touch.
 */
#include "input/InputDeviceTracker.h"

#include "engine/core/Reset.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputAction.h"
#include "engine/input/Joystick.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Pen.h"
#include "engine/input/Touchscreen.h"

namespace GameInput {
namespace {

InputDeviceKind current = InputDeviceKind::Touch;

const bool registered = engine::OnReset([] { current = InputDeviceKind::Touch; });

// Also true for classes derived from T, and false for null.
template <class T>
bool Is(const engine::input::InputDevice* device) {
  return dynamic_cast<const T*>(device) != nullptr;
}

}  // namespace

InputDeviceKind InputDeviceTracker::Current() { return current; }

void InputDeviceTracker::Report(const engine::input::CallbackContext& context) {
  const engine::input::InputControl* control = context.control;
  if (!control) return;
  const engine::input::InputDevice* device = &control->device();
  // Moving the mouse stops here because its control is no button, and so does letting a button go,
  // because it is no longer pressed.
  if ((Is<engine::input::Mouse>(device) || Is<engine::input::Pen>(device)) &&
      !(control->isButton() && control->isPressed()))
    return;
  Report(device);
}

void InputDeviceTracker::Report(const engine::input::InputDevice* device) {
  using namespace engine::input;
  if (!device) return;
  // Mouse and pen count as Touch, since they work the on-screen controls as a finger does. A
  // device of none of these types leaves the kind unchanged.
  if (Is<Gamepad>(device) || Is<Joystick>(device)) current = InputDeviceKind::Gamepad;
  else if (Is<Touchscreen>(device) || Is<Mouse>(device) || Is<Pen>(device)) current = InputDeviceKind::Touch;
  else if (Is<Keyboard>(device)) current = InputDeviceKind::Keyboard;
}

void InputDeviceTracker::Set(InputDeviceKind kind) { current = kind; }

}  // namespace GameInput
