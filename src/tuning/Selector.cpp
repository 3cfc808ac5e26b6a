/*
 * Converts a pointer position into an offset from the rectangle's position, then into a 0 to 1
 * point, with Interpolated as the way back.
 */
#include "tuning/Selector.h"

#include <algorithm>

#include "engine/ui/PointerEventData.h"

namespace ColorSelector {

namespace {

float Normalised(float value, float lo, float hi) {
  // A rectangle without extent would divide by zero.
  if (hi == lo) return 0;
  return std::clamp((value - lo) / (hi - lo), 0.0f, 1.0f);
}

}  // namespace

void Selector::Awake() { _rectTransform = engine::RectTransform::Ensure(gameObject()); }

void Selector::OnPointer(engine::PointerEventData& e) {
  engine::RectTransform* rect = _rectTransform.get();
  if (!rect) return;
  engine::Vector3 position = rect->position();
  engine::Vector3 scale = rect->transform()->lossyScale();
  engine::Vector2 offset = e.position - engine::Vector2(position.x, position.y);
  // Dividing by the scale brings the offset into the units of rect(); a zero scale gives 0.
  _anchorPos = {scale.x != 0 ? offset.x / scale.x : 0, scale.y != 0 ? offset.y / scale.y : 0};
  engine::Rect area = rect->rect();
  _crosshairPos = {Normalised(_anchorPos.x, area.xMin(), area.xMax()), Normalised(_anchorPos.y, area.yMin(), area.yMax())};
}

// With x from -50 to 50, 0.75 gives 25, which OnPointer's mapping turns back into 0.75.
engine::Vector2 Selector::Interpolated(const engine::Vector2& point) const {
  engine::Rect area = _rectTransform ? _rectTransform->rect() : engine::Rect();
  return {area.xMin() + (area.xMax() - area.xMin()) * point.x, area.yMin() + (area.yMax() - area.yMin()) * point.y};
}

}  // namespace ColorSelector
