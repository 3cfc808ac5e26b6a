#pragma once

namespace UITween {

/// Easing curves of the interface tweens; each runs from 0 at t = 0 to 1 at t = 1.
class Easing {
 public:
  enum class EasingMode {
    Linear = 0,
    QuadraticIn = 1,
    QuadraticOut = 2,
    QuadraticInOut = 3,
    CubicIn = 4,
    CubicOut = 5,
    CubicInOut = 6,
    QuarticIn = 7,
    QuarticOut = 8,
    QuarticInOut = 9,
    QuinticIn = 10,
    QuinticOut = 11,
    QuinticInOut = 12,
  };

  /// The eased value of t (expected in 0..1); an unknown mode gives t unchanged.
  static float EaseValue(float t, EasingMode mode);
};

}  // namespace UITween
