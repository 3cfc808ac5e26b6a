#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

/// A selectable whose value runs along one axis (slider, scroll bar): with automatic navigation,
/// moves along that axis change the value instead of leaving for a neighbour.
class AxisSelectable : public Selectable {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Direction direction() const { return direction_; }
  /// A move along the axis steps the value (one step, the way the bar's direction runs).
  void OnMove(AxisEventData& e) override;
  Selectable* FindSelectableOnLeft() const override;
  Selectable* FindSelectableOnRight() const override;
  Selectable* FindSelectableOnUp() const override;
  Selectable* FindSelectableOnDown() const override;

 protected:
  /// True when the value runs left to right or right to left.
  bool horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
  /// True when the value grows right to left or top to bottom.
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  /// Moves the value by one step up (+1) or down (-1).
  virtual void Step(float sign) = 0;

  Direction direction_ = Direction::LeftToRight;

 private:
  bool KeepsMoves(bool horizontalMove) const {
    return navigation().mode == Navigation::Mode::Automatic && horizontal() == horizontalMove;
  }
};

}  // namespace engine
