#pragma once

#include <string>

#include "FramePart.h"

/// Prints what the race screen shows for a moment: the count-down and the near-miss pop-up.
class HudReport : public FramePart {
 public:
  void AfterFrame() override;

 private:
  std::string count_;
  std::string nearMiss_;
};
