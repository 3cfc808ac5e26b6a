#pragma once

#include <functional>

#include "engine/tasks/Routine.h"
#include "ui/Easing.h"

namespace UITween {

/// The run shared by the one-shot tweens: waits `delay` seconds of real time (at least one frame),
/// then each frame applies the eased progress k (0..1; mirrored when `backwards`) until `duration`
/// seconds of capped real time have passed, then calls `finish`.
engine::Routine TweenRun(float delay, float duration, Easing::EasingMode mode, bool backwards,
                         std::function<void(float k)> apply, std::function<void()> finish);

}  // namespace UITween
