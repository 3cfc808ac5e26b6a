#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

/// How far a scroll view's content must move so an item shows whole, never past the content's ends.
class UiScroll {
 public:
  /// Content this much longer than its view still counts as fitting.
  static constexpr float FitTolerance = 0.5f;

  /// Per allowed axis Axis, 0 for the other.
  static engine::Vector2 ComputeOffset(bool horizontal, bool vertical, const engine::Rect& view,
                                       const engine::Rect& item, const engine::Rect& content);
  /// One coordinate of the offset.
  static float Axis(float viewMin, float viewMax, float itemMin, float itemMax, float contentMin, float contentMax);
};
