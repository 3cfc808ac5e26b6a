#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "ui/CarouselScrollLayout.h"

namespace CarouselScroll {

class CarouselScrollView;

/// Lets a pad or the keys step the carousel on its own object: moves along its axis step one item,
/// anything else (across the axis, past an end) moves the focus away as any element would.
class CarouselNavigation : public engine::Selectable, public engine::ISubmitHandler {
 public:
  engine::UiEvent<> onSubmit;

  /// The carousel on this object, found on first use.
  CarouselScrollView* view();
  void SetView(CarouselScrollView* view);

  /// -1 for Up on a vertical carousel or Left on a horizontal one, +1 for Down or Right, else 0.
  static int StepFor(engine::MoveDirection direction, CarouselScrollAxis axis);

  void OnMove(engine::AxisEventData& e) override;
  /// Invokes onSubmit, then clicks the selected item.
  void OnSubmit(engine::BaseEventData& e) override;

 private:
  engine::Ref<CarouselScrollView> view_;
};

}  // namespace CarouselScroll
