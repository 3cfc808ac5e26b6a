/*
 * Moves the slider to defaultValue clamped to its range, looking the slider up again if Awake has
 * not found it; without one nothing happens.
 */
#include "drone/SliderDefault.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Slider.h"

namespace Corvane::Drone {

void SliderDefault::Awake() { slider_ = gameObject()->GetComponent<engine::Slider>(); }

void SliderDefault::ResetToDefault() {
  if (!slider_) slider_ = gameObject()->GetComponent<engine::Slider>();
  if (!slider_) return;
  slider_->SetValue(engine::Mathf::Clamp(defaultValue, slider_->minValue(), slider_->maxValue()));
}

}  // namespace Corvane::Drone
