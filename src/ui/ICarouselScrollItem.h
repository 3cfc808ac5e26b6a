#pragma once

namespace CarouselScroll {

/// An item component that wants to know, every frame it is placed, where it sits on the carousel.
class ICarouselScrollItem {
 public:
  virtual ~ICarouselScrollItem() = default;
  /// `distanceFromFocus`: its index minus the scroll position, in items.
  virtual void OnCarouselScrollUpdate(float curvePosition, float distanceFromFocus) = 0;
};

}  // namespace CarouselScroll
