/*
 * Keeps a device's controls in a flat list searched by full path, and writes values so that a
 * stick and its axes agree. The two setters hand over to each other by the control's kind, and
 * unknown paths are ignored.
 */
#include "engine/input/InputDevice.h"

namespace engine::input {

InputControl* InputDevice::TryGetChildControl(std::string_view path) const {
  for (const auto& control : controls_)
    if (control->name() == path) return control.get();
  return nullptr;
}

void InputDevice::SetControl(std::string_view path, float value) {
  InputControl* control = TryGetChildControl(path);
  if (!control) return;
  // A single number on a stick sets x and puts y to zero.
  if (control->kind() == InputControl::Kind::TwoAxis) return SetControl(path, Vector2(value, 0));
  control->Store({value, 0});
  // An axis of a stick moves the stick too.
  auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return;
  std::string_view parent = path.substr(0, slash), axis = path.substr(slash + 1);
  InputControl* stick = TryGetChildControl(parent);
  if (!stick || stick->kind() != InputControl::Kind::TwoAxis) return;
  // The other axis is kept: with the stick at (0, 1), setting "leftStick/x" to 0.5 gives (0.5, 1).
  Vector2 v = stick->ReadVector2();
  (axis == "x" ? v.x : v.y) = value;
  stick->Store(v);
}

void InputDevice::SetControl(std::string_view path, Vector2 value) {
  InputControl* control = TryGetChildControl(path);
  if (!control) return;
  // A control with one axis takes x and drops y.
  if (control->kind() != InputControl::Kind::TwoAxis) return SetControl(path, value.x);
  control->Store(value);
  std::string base(path);
  // Stores directly: going through SetControl would write the stick again for each axis.
  if (InputControl* x = TryGetChildControl(base + "/x")) x->Store({value.x, 0});
  if (InputControl* y = TryGetChildControl(base + "/y")) y->Store({value.y, 0});
}

void InputDevice::AddButton(std::string name) {
  controls_.push_back(std::make_unique<InputControl>(*this, std::move(name), InputControl::Kind::Button));
}

void InputDevice::AddAxis(std::string name) {
  controls_.push_back(std::make_unique<InputControl>(*this, std::move(name), InputControl::Kind::Axis));
}

void InputDevice::AddTwoAxis(const std::string& name) {
  // The axes are separate controls whose names extend the stick's; both setters rely on that
  // naming to find one from the other.
  controls_.push_back(std::make_unique<InputControl>(*this, name, InputControl::Kind::TwoAxis));
  AddAxis(name + "/x");
  AddAxis(name + "/y");
}

}  // namespace engine::input
