/*
 * Picks the rectangle a directional UI move should land on, comparing centres along the move's
 * axis. Both public searches end in FindInCone, which differs only by the tangent it is given.
 * Nothing is stored between calls, and the result is an index into the caller's span.
 */
#include "ui/UiSpatialLayout.h"

#include <cmath>
#include <limits>

using engine::Rect;
using engine::Vector2;

int UiSpatialLayout::Find(std::span<const Rect> rects, const Rect& origin, Vector2 axis, int excluded) {
  const int narrow = FindInCone(rects, origin, axis, excluded, NarrowCone);
  return narrow != None ? narrow : FindInCone(rects, origin, axis, excluded, WideCone);
}

int UiSpatialLayout::FindInHalfPlane(std::span<const Rect> rects, const Rect& origin, Vector2 axis, int excluded) {
  return FindInCone(rects, origin, axis, excluded, std::numeric_limits<float>::infinity());
}

int UiSpatialLayout::FindInCone(std::span<const Rect> rects, const Rect& origin, Vector2 axis, int excluded,
                                float tangent) {
  const Vector2 from = origin.center();
  int best = None;
  float bestScore = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < rects.size(); ++i) {
    if (static_cast<int>(i) == excluded) continue;
    const Vector2 delta = rects[i].center() - from;
    const float forward = axis.x * delta.x + axis.y * delta.y;
    if (forward <= 0) continue;
    // A candidate in the same lane counts as straight ahead. Otherwise 50 forward and 60 sideways
    // fails the narrow cone (60 > 50), passes the wide one (60 < 86.6) and scores 50 + 2 * 60 =
    // 170.
    const float lateral = SharesLane(origin, rects[i], axis) ? 0.0f : std::fabs(axis.y * delta.x - axis.x * delta.y);
    if (lateral > forward * tangent) continue;
    const float score = forward + SidePenalty * lateral;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool UiSpatialLayout::SharesLane(const Rect& a, const Rect& b, Vector2 axis) {
  if (axis.x != 0) return a.yMin() < b.yMax() && b.yMin() < a.yMax();
  return a.xMin() < b.xMax() && b.xMin() < a.xMax();
}
