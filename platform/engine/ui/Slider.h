#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/AxisSelectable.h"

namespace engine {

/// A value between a minimum and a maximum, set by pressing or dragging along it or by navigation
/// moves along its axis. The value is always clamped to the range and, with whole numbers, rounded
/// (halves to even).
class Slider : public AxisSelectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  float value() const { return value_; }
  /// Clamps (and rounds) the value, then raises `onValueChanged` when it changed.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  void SetDirection(Direction d);
  /// 1 with whole numbers, else a tenth of the range.
  float stepSize() const;

  /// The fill spans from the start anchor to the value; the handle's anchors sit at the value.
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);

  UiEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

 protected:
  void Step(float sign) override { SetValue(value_ + sign * stepSize()); }

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateDrag(const PointerEventData& e);
  void UpdateVisuals();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
