/*
 * Caps the real frame time, so 0.1 s counts as 1/30 s.
 */
#include "ui/TweenTime.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace UITween {

float TweenTime::UnscaledStep() { return std::min(engine::Time::unscaledDeltaTime(), MaxStep); }

}  // namespace UITween
