/*
 * Turns navigation moves along the control's own axis into value steps. OnMove asks the
 * FindSelectable overrides for a neighbour, and only a null answer lets the value step; other
 * moves go to Selectable::OnMove.
 */
#include "engine/ui/AxisSelectable.h"

namespace engine {

void AxisSelectable::OnMove(AxisEventData& e) {
  if (!IsActive() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  const bool h = horizontal();
  // For RightToLeft this is -1, so a Left move gives sign = -(-1) = +1 and raises the value.
  const float up = reversed() ? -1.0f : 1.0f;
  float sign = 0;
  switch (e.moveDir) {
    case MoveDirection::Left:
      if (h && !FindSelectableOnLeft()) sign = -up;
      break;
    case MoveDirection::Right:
      if (h && !FindSelectableOnRight()) sign = up;
      break;
    case MoveDirection::Up:
      if (!h && !FindSelectableOnUp()) sign = up;
      break;
    case MoveDirection::Down:
      if (!h && !FindSelectableOnDown()) sign = -up;
      break;
    case MoveDirection::None:
      break;
  }
  if (sign == 0) {
    Selectable::OnMove(e);
    return;
  }
  Step(sign);
  e.Use();
}

Selectable* AxisSelectable::FindSelectableOnLeft() const {
  // Outside automatic navigation the base lookup decides, so a neighbour found there takes
  // precedence over stepping.
  return KeepsMoves(true) ? nullptr : Selectable::FindSelectableOnLeft();
}
Selectable* AxisSelectable::FindSelectableOnRight() const {
  return KeepsMoves(true) ? nullptr : Selectable::FindSelectableOnRight();
}
Selectable* AxisSelectable::FindSelectableOnUp() const {
  return KeepsMoves(false) ? nullptr : Selectable::FindSelectableOnUp();
}
Selectable* AxisSelectable::FindSelectableOnDown() const {
  return KeepsMoves(false) ? nullptr : Selectable::FindSelectableOnDown();
}

}  // namespace engine
