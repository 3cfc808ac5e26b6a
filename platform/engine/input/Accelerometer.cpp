/*
 * Stores the acceleration in three named axis controls, so code that reads the controls and code
 * that calls the accessors see the same samples.
 */
#include "engine/input/Accelerometer.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

Accelerometer::Accelerometer() : InputDevice("Accelerometer") {
  for (const char* axis : {"acceleration/x", "acceleration/y", "acceleration/z"}) AddAxis(axis);
  SetEnabled(false);
}

Accelerometer* Accelerometer::current() { return InputSystem::Current<Accelerometer>(); }

Vector3 Accelerometer::acceleration() const {
  // While switched off, the axes are not consulted.
  if (!enabled()) return {};
  // The lookups are not checked for null: these names must match the ones the constructor adds.
  return {TryGetChildControl("acceleration/x")->ReadValue(), TryGetChildControl("acceleration/y")->ReadValue(),
          TryGetChildControl("acceleration/z")->ReadValue()};
}

void Accelerometer::SetAcceleration(const Vector3& value) {
  SetControl("acceleration/x", value.x);
  SetControl("acceleration/y", value.y);
  SetControl("acceleration/z", value.z);
}

}  // namespace engine::input
