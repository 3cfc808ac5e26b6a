/*
 * Gives each finger a press and a position, and mirrors one pressed finger into the primaryTouch
 * controls. SetTouch stores the finger first and then rescans them all, so the mirror already
 * reflects that call.
 */
#include "engine/input/Touchscreen.h"

#include <string>

#include "engine/input/InputSystem.h"

namespace engine::input {

namespace {
std::string Finger(int finger, const char* part) { return "touch" + std::to_string(finger) + "/" + part; }
}  // namespace

Touchscreen::Touchscreen() : InputDevice("Touchscreen") {
  for (int i = 0; i < MaxTouches; ++i) {
    AddButton(Finger(i, "press"));
    AddTwoAxis(Finger(i, "position"));
  }
  AddButton("primaryTouch/press");
  AddTwoAxis("primaryTouch/position");
}

Touchscreen* Touchscreen::current() { return InputSystem::Current<Touchscreen>(); }

void Touchscreen::SetTouch(int finger, bool pressed, Vector2 position) {
  if (finger < 0 || finger >= MaxTouches) return;
  SetControl(Finger(finger, "press"), pressed ? 1.0f : 0.0f);
  SetControl(Finger(finger, "position"), position);
  // The lowest pressed index becomes primary: with fingers 1 and 2 down, lifting 1 hands the role
  // to 2.
  for (int i = 0; i < MaxTouches; ++i) {
    if (!TryGetChildControl(Finger(i, "press"))->isPressed()) continue;
    SetControl("primaryTouch/press", 1.0f);
    SetControl("primaryTouch/position", TryGetChildControl(Finger(i, "position"))->ReadVector2());
    return;
  }
  // With no finger down, only the press is cleared; the primary position is not written.
  SetControl("primaryTouch/press", 0.0f);
}

}  // namespace engine::input
