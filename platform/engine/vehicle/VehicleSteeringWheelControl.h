#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::vehicle {

/// The on-screen steering wheel: a finger on it turns it round its centre, up to
/// `maximumSteeringAngle` degrees either way; letting go centres it. `input` is its turn,
/// -1 (full left) .. 1 (full right).
class VehicleSteeringWheelControl : public MonoBehaviour, public IPointerDownHandler, public IDragHandler,
                                    public IPointerUpHandler {
 public:
  float input = 0;
  /// Degrees of turn that give full lock.
  float maximumSteeringAngle = 200;
  /// Degrees the wheel stands turned, clockwise positive.
  float angle() const { return angle_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;

 private:
  /// The finger's bearing round the centre, degrees clockwise from straight up.
  float Bearing(const Vector2& screenPoint) const;

  float angle_ = 0;
  float lastBearing_ = 0;
};

}  // namespace engine::vehicle
