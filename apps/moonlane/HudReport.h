#pragma once

#include <string>

#include "FramePart.h"
#include "engine/core/Ref.h"

class ZeroTo100Calculator;

/// Prints what the race screen shows for a moment: the count-down, the near-miss pop-up and the
/// 0-100 plate's result (in the player's view; the whole log has the game's own line).
class HudReport : public FramePart {
 public:
  void AfterFrame() override;

 private:
  std::string count_;
  std::string nearMiss_;
  engine::Ref<ZeroTo100Calculator> timer_;
};
