#pragma once

#include <limits>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "haptics/HapticEffect.h"

namespace engine {
class Collision;
namespace vehicle {
class VehicleController;
}
}  // namespace engine

namespace Corvane::CarHaptics {

/// A thud scaled by the crash impulse when the player car hits something.
class CollisionHaptics : public engine::MonoBehaviour {
 public:
  HapticSpec impact = HapticSpec::Global(Haptics::Effect::Thud);
  float strength = 1;
  /// 0 at the smallest impulse worth feeling, 1 at a full-force crash.
  engine::AnimationCurve strengthByForce = engine::AnimationCurve::Linear(0, 0.3f, 1, 1);
  /// N·s; a resting or scraping car reports small impulses every physics step.
  float minImpulse = 800;
  float maxImpulse = 20000;
  /// Seconds; the event repeats while a car scrapes along something.
  float minInterval = 0.5f;

  void OnEnable() override;
  void OnDisable() override;
  void OnVehicleCollision(engine::vehicle::VehicleController* car, const engine::Collision& collision);

 private:
  float lastImpact_ = -std::numeric_limits<float>::infinity();
};

}  // namespace Corvane::CarHaptics
