#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class ParticleSystem;
}

namespace Weather {

class RainOcclusion;

/// Falling rain around the camera: slanted, emitting with the curved rain, thinned by cover.
class RainParticles : public engine::MonoBehaviour {
 public:
  /// Optional: without one the rain is never covered.
  engine::Ref<RainOcclusion> rainOcclusion;
  /// Particles per second at full emission.
  float maxParticlesAmount = 1000;
  engine::Ref<engine::render::ParticleSystem> rainParticles;

  /// The rain the emission was last set for; -1 before the first.
  float lastRainAmount() const { return _lastRainAmount; }

  void Start() override;
  void LateUpdate() override;
  // After the camera and its probe have moved for the frame.
  int ExecutionOrder() const override { return 850; }

 private:
  void Apply(float rain);

  float _lastRainAmount = -1;
};

}  // namespace Weather
