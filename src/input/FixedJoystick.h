#pragma once

#include <limits>

#include "engine/math/Vector2.h"
#include "engine/ui/OnScreenJoystick.h"

/// A joystick fixed in place that re-centres under the finger that takes it, and follows that
/// finger only until it lifts.
class FixedJoystick : public engine::OnScreenJoystick {
 public:
  static constexpr int NoPointer = std::numeric_limits<int>::min();

  bool recenterOnTouch = true;
  engine::Vector2 homePosition;
  bool homeCaptured = false;
  int activePointerId = NoPointer;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  /// The press in the background's local space; zero without a background.
  engine::Vector2 PressOffset(const engine::PointerEventData& e) const;
  void GoHome();
};
