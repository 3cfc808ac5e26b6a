/*
 * Registers the stylus controls by name; pressure is an axis of its own, separate from the tip
 * button.
 */
#include "engine/input/Pen.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

Pen::Pen() : InputDevice("Pen") {
  AddTwoAxis("position");
  AddAxis("pressure");
  AddButton("tip");
  AddButton("eraser");
  AddButton("barrelFirst");
}

Pen* Pen::current() { return InputSystem::Current<Pen>(); }

}  // namespace engine::input
