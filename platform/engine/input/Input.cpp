/*
 * Answers axis queries from a process-wide map that callers fill, and key queries from the current
 * keyboard's controls. The two halves share no state: a key press does not move an axis here. A
 * reset empties the axes.
 */
#include "engine/input/Input.h"

#include <map>
#include <string>

#include "engine/core/Reset.h"
#include "engine/input/Keyboard.h"

namespace engine::input {
namespace {

std::map<std::string, float, std::less<>>& Axes() {
  static std::map<std::string, float, std::less<>> axes;
  return axes;
}

const bool registered = OnReset([] { Axes().clear(); });

// Names must match the keyboard's control names, which can differ from the enumerator: Return is
// "enter".
const char* ControlOf(KeyCode key) {
  switch (key) {
    case KeyCode::A: return "a";
    case KeyCode::B: return "b";
    case KeyCode::C: return "c";
    case KeyCode::D: return "d";
    case KeyCode::E: return "e";
    case KeyCode::I: return "i";
    case KeyCode::K: return "k";
    case KeyCode::L: return "l";
    case KeyCode::O: return "o";
    case KeyCode::P: return "p";
    case KeyCode::Q: return "q";
    case KeyCode::R: return "r";
    case KeyCode::S: return "s";
    case KeyCode::T: return "t";
    case KeyCode::W: return "w";
    case KeyCode::Z: return "z";
    case KeyCode::Space: return "space";
    case KeyCode::Escape: return "escape";
    case KeyCode::Return: return "enter";
    case KeyCode::LeftShift: return "leftShift";
    case KeyCode::LeftControl: return "leftCtrl";
  }
  // Reached only by a value outside the enumerators, as each of them has a case.
  return "";
}

// Null when there is no keyboard or it is switched off, so both key queries then answer false.
InputControl* KeyControl(KeyCode key) {
  Keyboard* keyboard = Keyboard::current();
  return keyboard && keyboard->enabled() ? keyboard->TryGetChildControl(ControlOf(key)) : nullptr;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
  // Uses find rather than operator[], so asking for an unknown axis does not add it.
  auto it = Axes().find(name);
  return it == Axes().end() ? 0.0f : it->second;
}

void Input::SetAxis(std::string_view name, float value) { Axes()[std::string(name)] = value; }

bool Input::GetKey(KeyCode key) {
  InputControl* control = KeyControl(key);
  return control && control->isPressed();
}

bool Input::GetKeyDown(KeyCode key) {
  InputControl* control = KeyControl(key);
  return control && control->wasPressedThisFrame();
}

}  // namespace engine::input
