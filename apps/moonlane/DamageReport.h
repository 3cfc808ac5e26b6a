#pragma once

#include "FramePart.h"

/// Prints a line whenever the player car's body takes a dent.
class DamageReport : public FramePart {
 public:
  /// Call after every frame.
  void Update();
  void AfterFrame() override { Update(); }

 private:
  int lastWrites_ = 0;
};
