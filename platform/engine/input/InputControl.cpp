/*
 * Derives actuation and press edges from the stored value; edges compare the last two samples, not
 * live values.
 */
#include "engine/input/InputControl.h"

#include <cmath>

#include "engine/input/InputSystem.h"

namespace engine::input {

float InputControl::magnitude() const { return kind_ == Kind::TwoAxis ? value_.magnitude() : std::fabs(value_.x); }

bool InputControl::isPressed() const { return magnitude() >= InputSystem::settings().defaultButtonPressPoint; }

bool InputControl::wasPressedThisFrame() const { return pressedAtSample_ && !pressedAtPreviousSample_; }

// The old sample must move over first, or both flags would match and no press would show.
void InputControl::Sample() {
  pressedAtPreviousSample_ = pressedAtSample_;
  pressedAtSample_ = isPressed();
}

}  // namespace engine::input
