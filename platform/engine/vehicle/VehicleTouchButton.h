#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::vehicle {

/// An on-screen pedal or button of the touch controls: held while a finger is down on it. The
/// widget's own smoothing is the package's; here the value follows the press at once.
class VehicleTouchButton : public MonoBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool isPressing = false;
  /// 0..1.
  float Value = 0;

  void SetPressed(bool pressed) {
    isPressing = pressed;
    Value = pressed ? 1.0f : 0.0f;
  }

  void OnPointerDown(PointerEventData&) override { SetPressed(true); }
  void OnPointerUp(PointerEventData&) override { SetPressed(false); }
  /// A hidden button lets go: no release reaches it while it is off the screen.
  void OnDisable() override { SetPressed(false); }
};

}  // namespace engine::vehicle
