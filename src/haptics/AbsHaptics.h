#pragma once

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"

namespace Corvane::CarHaptics {

/// A brake pulsing loop while the anti-lock brakes work; its priority wins over the engine loop.
class AbsHaptics : public engine::MonoBehaviour {
 public:
  float strength = 1;
  /// About the rate of a real anti-lock pump.
  float rateHz = 14;
  float sharpness = 0.85f;
  /// Strength by brake input.
  engine::AnimationCurve levelByBrake = engine::AnimationCurve::Linear(0, 0.5f, 1, 0.9f);
  /// The judder is held this long after the ABS flag last said yes, so it does not chatter.
  float hold = 0.12f;
  float minBrake = 0.05f;
  /// km/h.
  float minSpeed = 8;
  std::int32_t priority = 10;

  bool Engaged() const;

  void Update() override;
  void OnDisable() override { Release(); }

 private:
  void Release();

  float until_ = 0;
  bool holding_ = false;
};

}  // namespace Corvane::CarHaptics
