/*
 * Works out, per axis, the shift that brings an item into view without pulling the content's edges
 * inside the view.
 */
#include "ui/UiScroll.h"

#include <algorithm>

engine::Vector2 UiScroll::ComputeOffset(bool horizontal, bool vertical, const engine::Rect& view,
                                        const engine::Rect& item, const engine::Rect& content) {
  return {horizontal ? Axis(view.xMin(), view.xMax(), item.xMin(), item.xMax(), content.xMin(), content.xMax()) : 0.0f,
          vertical ? Axis(view.yMin(), view.yMax(), item.yMin(), item.yMax(), content.yMin(), content.yMax()) : 0.0f};
}

float UiScroll::Axis(float viewMin, float viewMax, float itemMin, float itemMax, float contentMin, float contentMax) {
  if (contentMax - contentMin <= viewMax - viewMin + FitTolerance) return 0;
  float need = 0;
  if (itemMin < viewMin) {
    need = viewMin - itemMin;
  } else if (itemMax > viewMax) {
    need = viewMax - itemMax;
  }
  // With view 0..100 and content 0..300, an item at 150..180 gives -80; one reaching 320 needs
  // -220 but gets -200.
  return std::clamp(need, std::min(0.0f, viewMax - contentMax), std::max(0.0f, viewMin - contentMin));
}
