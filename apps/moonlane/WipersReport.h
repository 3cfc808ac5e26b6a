#pragma once

#include "FramePart.h"
#include "engine/core/Ref.h"
#include "weather/WipersController.h"

class LN_PlayerHandler;

/// Prints each change of the player car's wiper speed, with the rain that reaches the car.
class WipersReport : public FramePart {
 public:
  void AfterFrame() override;

 private:
  engine::Ref<LN_PlayerHandler> player_;
  engine::Ref<WipersController> wipers_;
  WipersController::WiperMode shown_ = WipersController::WiperMode::Off;
};
