#pragma once

#include <functional>
#include <utility>

#include "engine/tasks/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "ui/TweenRun.h"

namespace UITween {

/// What the one-shot tweens share: their run and its scene-bound setters. `Tween` declares the
/// fields `_delay`, `_duration`, `_easingMode` and `_disableOnEnd` itself, in its own order.
template <class Tween>
class OneShotTween : public engine::MonoBehaviour {
 public:
  /// Only stores; the next run uses it.
  void SetDelay(float delay) { self()._delay = delay; }
  /// Only stores; the next run uses it.
  void SetDuration(float duration) { self()._duration = duration; }

 protected:
  /// Stops a run still in progress and, when the object is active, starts a new one: `apply` gets
  /// the eased progress each frame, then `finish` sets the final value and, with `_disableOnEnd`,
  /// the object is deactivated.
  void Restart(bool backwards, std::function<void(float k)> apply, std::function<void()> finish) {
    StopCoroutine(run_);
    if (!gameObject()->activeInHierarchy()) return;
    const Tween& tween = self();
    run_ = StartCoroutine(TweenRun(tween._delay, tween._duration, tween._easingMode, backwards, std::move(apply),
                                   [this, finish = std::move(finish)] {
                                     finish();
                                     if (self()._disableOnEnd) gameObject()->SetActive(false);
                                   }));
  }

 private:
  Tween& self() { return static_cast<Tween&>(*this); }
  engine::Coroutine run_;
};

}  // namespace UITween
