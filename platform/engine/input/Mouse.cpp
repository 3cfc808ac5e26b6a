/*
 * Registers the pointer's two-axis controls and three buttons by name, and asks the input system
 * for the current mouse.
 */
#include "engine/input/Mouse.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

Mouse::Mouse() : InputDevice("Mouse") {
  AddTwoAxis("position");
  AddTwoAxis("delta");
  AddTwoAxis("scroll");
  for (const char* button : {"leftButton", "rightButton", "middleButton"}) AddButton(button);
}

Mouse* Mouse::current() { return InputSystem::Current<Mouse>(); }

}  // namespace engine::input
