#pragma once

#include "FramePart.h"

/// When the player's view changes to the hood, prints how many droplets sit on the player car's
/// windshield, on a phone whose droplets step on the processor.
class WindshieldReport : public FramePart {
 public:
  void AfterFrame() override;

 private:
  int lastMode_ = -1;
};
