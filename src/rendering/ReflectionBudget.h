#pragma once

#include "engine/core/Event.h"

/// How many cube faces a reflection probe may render in one frame, for the whole run.
class ReflectionBudget {
 public:
  /// 0..6, 2 at start. Written only through SetMaxFacesPerFrame.
  static int MaxFacesPerFrame();
  /// Clamps to 0..6; raises Changed only when the stored value changes.
  static void SetMaxFacesPerFrame(int value);
  /// Raised after the budget took a new value.
  static engine::StaticEvent<> Changed;
};
