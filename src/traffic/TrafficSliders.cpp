/*
 * Converts between float sliders and whole traffic settings, and stores the run values.
 */
#include "traffic/TrafficSliders.h"

#include <cmath>

#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"

namespace TrafficSliders {

int WholeValue(const engine::Ref<engine::Slider>& slider) {
  if (!slider) return 0;
  float v = std::trunc(slider->value());
  // Casting NaN or infinity to int is undefined, and a clamp need not remove NaN.
  if (!std::isfinite(v)) return 0;
  // The upper bound is the largest float below 2^31; 2147483647 would round up to 2^31 and
  // overflow the cast.
  return static_cast<int>(engine::Mathf::Clamp(v, -2147483648.0f, 2147483520.0f));
}

void Show(const engine::Ref<engine::Slider>& slider, int value) {
  if (slider) slider->SetValueWithoutNotify(static_cast<float>(value));
}

void WriteRunValues(int amount, int speed, int agression) {
  engine::PlayerPrefs::SetInt(TrafficSliders::AmountRunKey, amount);
  engine::PlayerPrefs::SetInt(TrafficSliders::SpeedRunKey, speed);
  engine::PlayerPrefs::SetInt(TrafficSliders::AgressionRunKey, agression);
}

}  // namespace TrafficSliders
