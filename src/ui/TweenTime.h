#pragma once

namespace UITween {

/// The frame step of interface motion: real (unscaled) time, capped so a long frame moves a tween
/// by at most a thirtieth of a second instead of skipping it.
class TweenTime {
 public:
  static constexpr float MaxStep = 1.0f / 30.0f;
  /// The frame's unscaled delta time, at most MaxStep.
  static float UnscaledStep();
};

}  // namespace UITween
