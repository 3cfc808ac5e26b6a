#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine::input {

class InputDevice;

/// One readable part of a device: a key, a button, an axis or a two-axis stick. A stick's
/// x and y are controls of their own ("leftStick/x") that follow the stick.
class InputControl {
 public:
  enum class Kind { Button, Axis, TwoAxis };

  InputControl(InputDevice& device, std::string name, Kind kind) : device_(device), name_(std::move(name)), kind_(kind) {}

  InputDevice& device() const { return device_; }
  /// The control's path below its device ("w", "leftStick/x").
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  bool isButton() const { return kind_ == Kind::Button; }

  float ReadValue() const { return value_.x; }
  Vector2 ReadVector2() const { return value_; }
  /// How far the control is actuated: |value| for buttons and axes, the length for sticks.
  float magnitude() const;
  /// At least the button press point.
  bool isPressed() const;
  /// Went past the press point between the last two input updates.
  bool wasPressedThisFrame() const;

  /// Set through the device, which keeps a stick and its axes in step.
  void Store(Vector2 value) { value_ = value; }
  /// Called by the input update: remembers this frame's value for the press edges.
  void Sample();

 private:
  InputDevice& device_;
  std::string name_;
  Kind kind_;
  Vector2 value_;
  bool pressedAtSample_ = false;
  bool pressedAtPreviousSample_ = false;
};

}  // namespace engine::input
