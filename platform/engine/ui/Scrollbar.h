#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/ui/AxisSelectable.h"

namespace engine {

/// A scroll bar: a value 0..1 (snapped to `numberOfSteps` when above 1), changed by navigation moves
/// along its axis unless an explicit neighbour lies that way.
class Scrollbar : public AxisSelectable {
 public:

  float value() const { return value_; }
  /// Clamps (and snaps) the value, then raises `onValueChanged` when it changed.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The handle's share of the bar, 0..1 (clamped).
  float size() const { return size_; }
  void SetSize(float size);
  /// 0 or 1 for a continuous bar.
  int numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int steps);
  void SetDirection(Direction d) { direction_ = d; }
  /// 1 / (steps - 1) with more than one step, else a tenth.
  float stepSize() const;

  UiEvent<float> onValueChanged;

 protected:
  void Step(float sign) override { SetValue(value_ + sign * stepSize()); }

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);

  float value_ = 0;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
};

}  // namespace engine
