#pragma once

#include <array>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"

class LN_PlayerHandler;

namespace Corvane::CarHaptics {

/// A continuous loop that follows the player car's engine speed and throttle (loop priority 0),
/// with a sharper feel on the rev limiter and a slow one while the starter cranks.
class EngineHaptics : public engine::MonoBehaviour {
 public:
  float strength = 1;
  engine::AnimationCurve rateHz = engine::AnimationCurve::Linear(0, 8, 1, 28);
  engine::AnimationCurve level = engine::AnimationCurve::Linear(0, 0.1f, 1, 0.3f);
  engine::AnimationCurve throttleLevel = engine::AnimationCurve::Linear(0, 0.25f, 1, 0.55f);
  engine::AnimationCurve sharpness = engine::AnimationCurve::Linear(0, 0.15f, 1, 0.6f);
  float maxLevel = 0.9f;
  /// Smoothing time constants, seconds, while the throttle opens and closes.
  float throttleRise = 0.08f;
  float throttleFall = 0.25f;
  float limiterHz = 12;
  float limiterLevel = 0.9f;
  float limiterSharpness = 0.8f;
  /// The limiter flag flickers; its feel is held this long after the last trigger.
  float limiterHold = 0.12f;
  /// Smoothed throttle above which the limiter can trigger, so a lift-off near the top is no stutter.
  float limiterThrottle = 0.3f;
  float crankHz = 5;
  float crankLevel = 0.4f;
  float crankSharpness = 0.2f;
  bool stopWhenPaused = true;

  float Throttle() const { return throttle_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnPaused() { paused_ = true; }
  void OnResumed() { paused_ = false; }
  void OnPlayerDied(LN_PlayerHandler*, const std::array<int, 4>&) { dead_ = true; }
  void OnPlayerSpawned(LN_PlayerHandler*) { dead_ = false; }

  float throttle_ = 0;
  float limiterUntil_ = 0;
  bool paused_ = false;
  bool dead_ = false;
};

}  // namespace Corvane::CarHaptics
