#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// An on-screen pedal or button of the touch controls. The widget's own smoothing is the
/// package's; here the value follows the press at once.
class VehicleTouchButton : public MonoBehaviour {
 public:
  bool isPressing = false;
  /// 0..1.
  float Value = 0;

  void SetPressed(bool pressed) {
    isPressing = pressed;
    Value = pressed ? 1.0f : 0.0f;
  }
};

}  // namespace engine::vehicle
