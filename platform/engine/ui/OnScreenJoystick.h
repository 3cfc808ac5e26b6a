#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// The on-screen joystick package's base: a background circle and a handle. A press or drag
/// sets the axes from the finger's place relative to the background's centre (in units of its
/// radius, at most 1), and the handle follows within `handleRange` radii; a release zeroes both.
class OnScreenJoystick : public MonoBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  float handleRange = 1;
  /// Input below this length reads as zero.
  float deadZone = 0;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  const Vector2& Direction() const { return input_; }
  /// Holds the stick at a deflection (each axis -1..1, at most length 1), as a finger would.
  void SetInput(Vector2 value);

  void OnPointerDown(PointerEventData& e) override { OnDrag(e); }
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 private:
  Vector2 input_;
};

}  // namespace engine
