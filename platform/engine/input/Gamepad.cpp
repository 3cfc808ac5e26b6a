/*
 * Builds the pad's controls by name in the constructor: sticks and d-pad as two-axis controls,
 * triggers as single axes, the rest as buttons. These names are what lookups must use.
 */
#include "engine/input/Gamepad.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

Gamepad::Gamepad() : InputDevice("Gamepad") {
  for (const char* stick : {"leftStick", "rightStick", "dpad"}) AddTwoAxis(stick);
  for (const char* axis : {"leftTrigger", "rightTrigger"}) AddAxis(axis);
  for (const char* button : {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
                             "rightShoulder", "leftStickPress", "rightStickPress", "start", "select"})
    AddButton(button);
}

Gamepad* Gamepad::current() { return InputSystem::Current<Gamepad>(); }

}  // namespace engine::input
