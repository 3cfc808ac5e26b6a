/*
 * Builds the keyboard's fixed set of named buttons in the constructor and finds the current
 * keyboard through the input system. The names listed here are the ones that SetKey callers pass
 * in.
 */
#include "engine/input/Keyboard.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

Keyboard::Keyboard() : InputDevice("Keyboard") {
  static const char* const keys[] = {
      "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
      "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "space", "enter", "escape", "tab",
      "backspace", "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt", "upArrow",
      "downArrow", "leftArrow", "rightArrow"};
  for (const char* key : keys) AddButton(key);
  AddButton("anyKey");
}

Keyboard* Keyboard::current() { return InputSystem::Current<Keyboard>(); }

}  // namespace engine::input
