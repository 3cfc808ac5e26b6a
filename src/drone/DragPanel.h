#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiEvent.h"

namespace Corvane::Drone {

/// The drone HUD's transparent drag surface: finger drags become look deltas.
class DragPanel : public engine::MonoBehaviour, public engine::IDragHandler {
 public:
  float lookSensivity = 0.6f;
  /// Screen pixels times the sensitivity, x right, y up.
  engine::UiEvent<engine::Vector2> OnDragged;

  void OnDrag(engine::PointerEventData& e) override;
};

}  // namespace Corvane::Drone
