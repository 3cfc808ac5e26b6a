#pragma once

#include "engine/ui/OnScreenJoystick.h"

namespace engine::vehicle {

/// The on-screen joystick: its horizontal deflection, -1 .. 1, while a finger holds it.
class VehicleJoystickControl : public OnScreenJoystick {
 public:
  float inputHorizontal = 0;

  void OnDrag(PointerEventData& e) override {
    OnScreenJoystick::OnDrag(e);
    inputHorizontal = Horizontal();
  }
  void OnPointerUp(PointerEventData& e) override {
    OnScreenJoystick::OnPointerUp(e);
    inputHorizontal = 0;
  }
  void OnDisable() override { inputHorizontal = 0; }
};

}  // namespace engine::vehicle
