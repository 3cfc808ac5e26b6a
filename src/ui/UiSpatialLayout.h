#pragma once

#include <span>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

/// The spatial half of UI navigation: the rectangle ahead that is nearest, with sideways
/// distance counting double, inside a cone around the move's axis.
class UiSpatialLayout {
 public:
  static constexpr int None = -1;
  /// tan 45 degrees either side of the axis.
  static constexpr float NarrowCone = 1.0f;
  /// tan 60 degrees.
  static constexpr float WideCone = 1.732f;
  static constexpr float SidePenalty = 2.0f;

  /// The narrow cone first, the wide one only when the narrow finds nothing; None when neither does.
  static int Find(std::span<const engine::Rect> rects, const engine::Rect& origin, engine::Vector2 axis, int excluded);
  /// Lowest forward + 2 x lateral distance among the centres ahead within the cone; earlier wins ties.
  static int FindInCone(std::span<const engine::Rect> rects, const engine::Rect& origin, engine::Vector2 axis,
                        int excluded, float tangent);
  /// The same without a cone limit.
  static int FindInHalfPlane(std::span<const engine::Rect> rects, const engine::Rect& origin, engine::Vector2 axis,
                             int excluded);
  /// For a horizontal move the vertical ranges overlap (open intervals), for a vertical one the horizontal.
  static bool SharesLane(const engine::Rect& a, const engine::Rect& b, engine::Vector2 axis);
};
