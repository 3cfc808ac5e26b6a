/*
 * Sets up the "Joystick" layout, so a binding path such as "<Joystick>/stick/x" finds its control.
 */
#include "engine/input/Joystick.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

Joystick::Joystick() : InputDevice("Joystick") {
  AddTwoAxis("stick");
  AddTwoAxis("hat");
  AddAxis("twist");
  AddButton("trigger");
}

Joystick* Joystick::current() { return InputSystem::Current<Joystick>(); }

}  // namespace engine::input
