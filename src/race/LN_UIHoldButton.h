#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::vehicle {
class VehicleController;
}

/// A touch button held down to keep one of the player car's switches on.
class LN_UIHoldButton : public engine::MonoBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  bool isPressing = false;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void OnEnable() override;
  void Update() override;

 protected:
  virtual bool& Switch(engine::vehicle::VehicleController& car) = 0;
};
