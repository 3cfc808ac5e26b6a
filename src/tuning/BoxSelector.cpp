/*
 * Keeps the saturation and value pair and its marker together, whether set by code or by pointer;
 * only pointer input raises OnChanged.
 */
#include "tuning/BoxSelector.h"

#include <algorithm>

namespace ColorSelector {

void BoxSelector::Set(float s, float v) {
  _s = s;
  _v = v;
  _crosshairPos = {s, v};
  PlaceCrosshair();
}

void BoxSelector::OnPointer(engine::PointerEventData& e) {
  Selector::OnPointer(e);
  _s = _crosshairPos.x;
  _v = _crosshairPos.y;
  PlaceCrosshair();
  OnChanged.Raise();
}

void BoxSelector::PlaceCrosshair() {
  if (!_crosshair) return;
  // Only the marker is held inside the square; _s and _v keep the values as given.
  engine::Vector2 point(std::clamp(_crosshairPos.x, 0.0f, 1.0f), std::clamp(_crosshairPos.y, 0.0f, 1.0f));
  _crosshair->SetAnchoredPosition(Interpolated(point));
}

}  // namespace ColorSelector
