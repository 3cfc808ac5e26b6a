#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

/// What both traffic settings panels do with their three sliders.
namespace TrafficSliders {

/// The next run's traffic as the sliders and a joined room leave it; each reader keeps its own
/// default.
inline constexpr const char* AmountRunKey = "TrafAmountRun";
inline constexpr const char* SpeedRunKey = "TrafSpeedRun";
inline constexpr const char* AgressionRunKey = "TrafAgressionRun";

/// A slider's value truncated toward zero; 0 for a missing slider.
int WholeValue(const engine::Ref<engine::Slider>& slider);
void Show(const engine::Ref<engine::Slider>& slider, int value);
void WriteRunValues(int amount, int speed, int agression);

template <class C>
void Subscribe(C* owner, bool on, engine::Ref<engine::Slider>& a, engine::Ref<engine::Slider>& b,
               engine::Ref<engine::Slider>& c) {
  for (auto* slider : {a.get(), b.get(), c.get()}) {
    if (!slider) continue;
    if (on)
      slider->onValueChanged.Add(owner, &C::SaveValues);
    else
      slider->onValueChanged.Remove(owner, &C::SaveValues);
  }
}

}  // namespace TrafficSliders
