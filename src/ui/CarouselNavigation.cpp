/*
 * Turns directional input into one-item steps of the carousel, and a submit into a click on its
 * selected item. A move that gives no step or would not change the index goes on to the base
 * class, so the focus can leave the carousel.
 */
#include "ui/CarouselNavigation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/CarouselScrollView.h"

namespace CarouselScroll {

void CarouselNavigation::SetView(CarouselScrollView* view) { view_ = view; }

CarouselScrollView* CarouselNavigation::view() {
  if (!view_) view_ = GetComponent<CarouselScrollView>();
  return view_.get();
}

int CarouselNavigation::StepFor(engine::MoveDirection direction, CarouselScrollAxis axis) {
  using engine::MoveDirection;
  if (axis == CarouselScrollAxis::Vertical) {
    if (direction == MoveDirection::Up) return -1;
    if (direction == MoveDirection::Down) return 1;
  } else {
    if (direction == MoveDirection::Left) return -1;
    if (direction == MoveDirection::Right) return 1;
  }
  return 0;
}

void CarouselNavigation::OnMove(engine::AxisEventData& e) {
  CarouselScrollView* carousel = view();
  const int step = carousel ? StepFor(e.moveDir, carousel->Axis()) : 0;
  const int count = carousel ? carousel->ItemCount() : 0;
  if (step != 0 && count > 0) {
    // The focused item follows the scroll position, so a press during an animation steps from the
    // item now nearest the focus.
    const int current = carousel->FocusedIndex() >= 0 ? carousel->FocusedIndex() : carousel->SelectedIndex();
    // With 5 items, stepping on from 4 clamps 5 back to 4, which equals current and falls through
    // to the base class.
    const int target = std::clamp(current + step, 0, count - 1);
    if (target != current) {
      carousel->SnapTo(target, true);
      e.Use();
      return;
    }
  }
  Selectable::OnMove(e);
}

void CarouselNavigation::OnSubmit(engine::BaseEventData&) {
  onSubmit.Raise();
  CarouselScrollView* carousel = view();
  // Looked up after the event, so if a handler changes the selection, the new item gets the click.
  engine::RectTransform* item = carousel ? carousel->SelectedItem() : nullptr;
  if (!item) return;
  engine::PointerEventData click(engine::EventSystem::current());
  engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
      item->gameObject(), [&](engine::IPointerClickHandler& handler) { handler.OnPointerClick(click); });
}

}  // namespace CarouselScroll
