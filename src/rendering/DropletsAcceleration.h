#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace WindshieldEffects {

class WindshieldRain;

/// Measures the glass's acceleration every physics step and hands it to the surface as its
/// `Movement`, the outside acceleration every droplet feels.
class DropletsAcceleration : public engine::MonoBehaviour {
 public:
  static constexpr float _accelerationScaleMultiplier = 0.01f;

  engine::Ref<WindshieldRain> m_RainScript;
  float m_AccelerationScale = 1;
  float m_AddVelocityFactor = 0.5f;
  engine::Vector3 m_GravityForce{0, -1, 0};
  engine::Vector3 m_LastPosition;
  engine::Vector3 m_LastVelocity;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace WindshieldEffects
