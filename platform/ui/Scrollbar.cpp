/*
 * Keeps a scroll bar's value within 0..1, snapped to steps if there are any, and turns directional
 * moves into value changes. The Find overrides return null along the bar's own axis under
 * automatic navigation, and OnMove reads that null as leave to change the value. In other modes a
 * neighbour on that axis takes the move instead.
 */
#include "ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "core/Mathf.h"

namespace engine {

float Scrollbar::ClampValue(float v) const {
  float clamped = Mathf::Clamp01(v);
  if (numberOfSteps_ > 1) {
    float steps = static_cast<float>(numberOfSteps_ - 1);
    // Five steps make four intervals: 0.6 * 4 = 2.4 rounds to 2, giving 0.5. With 0 or 1 steps the
    // value stays continuous.
    clamped = std::nearbyint(clamped * steps) / steps;
  }
  return clamped;
}

void Scrollbar::Set(float v, bool notify) {
  float next = ClampValue(v);
  // Compared after snapping, so a small drag that lands on the same step raises no event.
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.Raise(value_);
}

void Scrollbar::SetSize(float size) { size_ = Mathf::Clamp01(size); }

void Scrollbar::SetNumberOfSteps(int steps) {
  numberOfSteps_ = std::max(steps, 0);
  // Snaps the present value to the new grid and notifies listeners if that moves it.
  Set(value_, true);
}

float Scrollbar::stepSize() const {
  // Matches the snapping grid: five steps give 0.25. A continuous bar moves by 0.1.
  return numberOfSteps_ > 1 ? 1.0f / static_cast<float>(numberOfSteps_ - 1) : 0.1f;
}

void Scrollbar::OnMove(AxisEventData& e) {
  if (!IsActive() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  bool h = horizontal();
  float sign = 0;
  switch (e.moveDir) {
    case MoveDirection::Left:
      if (h && !FindSelectableOnLeft()) sign = reversed() ? 1 : -1;
      break;
    case MoveDirection::Right:
      if (h && !FindSelectableOnRight()) sign = reversed() ? -1 : 1;
      break;
    case MoveDirection::Up:
      if (!h && !FindSelectableOnUp()) sign = reversed() ? -1 : 1;
      break;
    case MoveDirection::Down:
      if (!h && !FindSelectableOnDown()) sign = reversed() ? 1 : -1;
      break;
    case MoveDirection::None:
      break;
  }
  // Zero means the move is across the bar or has a neighbour to go to, so it is handled as
  // ordinary navigation.
  if (sign == 0) {
    Selectable::OnMove(e);
    return;
  }
  SetValue(value_ + sign * stepSize());
  // Marks the event as used because the bar has taken the move, even at an end where the value
  // can't change.
  e.Use();
}

// Along its own axis an automatic bar keeps the press for its value.
Selectable* Scrollbar::FindSelectableOnLeft() const {
  if (navigation().mode == Navigation::Mode::Automatic && horizontal()) return nullptr;
  return Selectable::FindSelectableOnLeft();
}
Selectable* Scrollbar::FindSelectableOnRight() const {
  if (navigation().mode == Navigation::Mode::Automatic && horizontal()) return nullptr;
  return Selectable::FindSelectableOnRight();
}
Selectable* Scrollbar::FindSelectableOnUp() const {
  if (navigation().mode == Navigation::Mode::Automatic && !horizontal()) return nullptr;
  return Selectable::FindSelectableOnUp();
}
Selectable* Scrollbar::FindSelectableOnDown() const {
  if (navigation().mode == Navigation::Mode::Automatic && !horizontal()) return nullptr;
  return Selectable::FindSelectableOnDown();
}

}  // namespace engine
