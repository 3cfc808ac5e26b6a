/*
 * Runs a tween as a coroutine, passing eased progress to `apply` once per frame.
 */
#include "ui/TweenRun.h"

#include "engine/math/Mathf.h"
#include "engine/tasks/YieldInstructions.h"
#include "ui/TweenTime.h"

namespace UITween {

engine::Routine TweenRun(float delay, float duration, Easing::EasingMode mode, bool backwards,
                         std::function<void(float k)> apply, std::function<void()> finish) {
  co_yield engine::WaitForSecondsRealtime(delay);
  float elapsed = 0;
  while (elapsed < duration) {
    float p = engine::Mathf::Clamp01(elapsed / duration);
    if (backwards) p = 1 - p;
    apply(engine::Mathf::Clamp01(Easing::EaseValue(p, mode)));
    co_yield nullptr;
    elapsed += TweenTime::UnscaledStep();
  }
  // The loop stops before progress is complete, so the exact final value is set here; a duration
  // of 0 comes straight here after the delay.
  finish();
}

}  // namespace UITween
