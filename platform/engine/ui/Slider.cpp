/*
 * Turns pointer positions and assigned values into one number within a range, and mirrors it in
 * the anchors of the fill and the handle. A press or drag becomes a fraction of the area's length,
 * then a value through SetNormalizedValue and SetValue, ending in Set. Set is where value_
 * changes, and it redraws before it raises onValueChanged, so listeners find the visuals up to
 * date. Changes to the range or rounding send the current value through Set again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
  // The bounds may be given in reverse, such as 10 to 0, but clamping needs them in order.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float clamped = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) clamped = std::nearbyint(clamped);
  return clamped;
}

void Slider::Set(float v, bool notify) {
  float next = ClampValue(v);
  // An unchanged value causes neither a redraw nor an event, so callers that alter the range
  // redraw themselves.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // The fraction can move while the value stays: 5 in 0..10 goes from 0.5 to 0.75 when the minimum
  // becomes -10. Set returns early then, so the redraw has to happen here.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal bounds leave no span to measure against, so the fraction is 0.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

// The interpolated value still passes through ClampValue: 0.26 of 0..10 is 2.6, or 3 with whole
// numbers.
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::stepSize() const { return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f; }

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = horizontal() ? 0 : 1;
  float n = normalizedValue();
  // Takes the anchor by value and replaces one coordinate, so the anchors across the slide axis
  // keep their layout.
  auto at = [axis](Vector2 v, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
  };
  if (fillRect_) {
    Vector2 lo = fillRect_->anchorMin(), hi = fillRect_->anchorMax();
    // A reversed fill grows from the far end: at n = 0.25 it spans 0.75 to 1 instead of 0 to 0.25.
    if (reversed()) {
      lo = at(lo, 1 - n);
      hi = at(hi, 1);
    } else {
      lo = at(lo, 0);
      hi = at(hi, n);
    }
    fillRect_->SetAnchorMin(lo);
    fillRect_->SetAnchorMax(hi);
  }
  if (handleRect_) {
    float p = reversed() ? 1 - n : n;
    handleRect_->SetAnchorMin(at(handleRect_->anchorMin(), p));
    handleRect_->SetAnchorMax(at(handleRect_->anchorMax(), p));
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The area the value maps onto: the handle's parent, else the fill's parent, else the slider itself.
  RectTransform* area = rectTransform();
  if (handleRect_ && handleRect_->parentRect())
    area = handleRect_->parentRect();
  else if (fillRect_ && fillRect_->parentRect())
    area = fillRect_->parentRect();
  Rect r = area->rect();
  float length = horizontal() ? r.width : r.height;
  if (!(length > 0)) return;  // a collapsed area maps no point to a value
  Vector2 local = area->WorldToLocal(e.position);
  // Measures from the rectangle's own start, which need not be 0: with r.x = -100, length 200 and
  // local.x = 50 the fraction is 0.75. Points outside the area hold the value at an end.
  float along = Mathf::Clamp01(horizontal() ? (local.x - r.x) / length : (local.y - r.y) / length);
  SetNormalizedValue(reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  Selectable::OnPointerDown(e);
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  // Checked on each drag event too, since the slider may be disabled after the press.
  if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(e);
}

}  // namespace engine
