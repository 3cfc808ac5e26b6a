/*
 * Passes value changes through Set, which clamps and snaps before comparing, so input landing on
 * the current step raises nothing.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Scrollbar::ClampValue(float v) const {
  float clamped = Mathf::Clamp01(v);
  if (numberOfSteps_ > 1) {
    float steps = static_cast<float>(numberOfSteps_ - 1);
    // With 5 steps, 0.6 is 2.4 of 4, rounds to 2 and gives 0.5.
    clamped = std::nearbyint(clamped * steps) / steps;
  }
  return clamped;
}

void Scrollbar::Set(float v, bool notify) {
  float next = ClampValue(v);
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.Raise(value_);
}

void Scrollbar::SetSize(float size) { size_ = Mathf::Clamp01(size); }

void Scrollbar::SetNumberOfSteps(int steps) {
  numberOfSteps_ = std::max(steps, 0);
  // The old value may lie between the new steps, so it is snapped again.
  Set(value_, true);
}

float Scrollbar::stepSize() const {
  return numberOfSteps_ > 1 ? 1.0f / static_cast<float>(numberOfSteps_ - 1) : 0.1f;
}

}  // namespace engine
