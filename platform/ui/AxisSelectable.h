#pragma once

#include "ui/Selectable.h"

namespace engine {

/// A selectable whose value runs along one axis (slider, scroll bar): with automatic navigation,
/// moves along that axis change the value instead of leaving for a neighbour.
class AxisSelectable : public Selectable {
 public:
  /// A move along the axis steps the value (one step, the way the bar's direction runs).
  void OnMove(AxisEventData& e) override;
  Selectable* FindSelectableOnLeft() const override;
  Selectable* FindSelectableOnRight() const override;
  Selectable* FindSelectableOnUp() const override;
  Selectable* FindSelectableOnDown() const override;

 protected:
  /// True when the value runs left to right or right to left.
  virtual bool IsHorizontal() const = 0;
  /// True when the value grows right to left or top to bottom.
  virtual bool IsReversed() const = 0;
  /// Moves the value by one step up (+1) or down (-1).
  virtual void Step(float sign) = 0;

 private:
  bool KeepsMoves(bool horizontalMove) const {
    return navigation().mode == Navigation::Mode::Automatic && IsHorizontal() == horizontalMove;
  }
};

}  // namespace engine
