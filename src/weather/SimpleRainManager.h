#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"

namespace WindshieldEffects {

/// Feeds the body's rain materials the direction water runs over the paint: each of four streak
/// layers takes the apparent gravity in the car's frame once per period, at the start of its
/// quarter, so streaks lean back under acceleration and forward under braking but never turn
/// while their layer shows.
class SimpleRainManager : public engine::MonoBehaviour {
 public:
  static constexpr int rain_layers_count = 4;
  static constexpr float _accelerationScaleMultiplier = 0.01f;

  float m_addVelocityFactor = 0.5f;
  float m_accelerationScale = 1;
  /// Set by the car's rain before Initialize.
  std::vector<engine::render::MaterialRef> m_rainMaterials;
  engine::Vector3 m_gravityVector{0, -9.8f, 0};
  /// Period of the streak animation, seconds.
  float m_timeMod = 4;
  /// Degrees.
  engine::Vector3 m_triplanarFacesRotation;
  bool m_SetAccelerationForcibly = false;
  /// World axes.
  engine::Vector3 m_ForcedAcceleration;

  /// Every layer's direction from gravity, the projection matrix and the period on every material.
  void Initialize();
  /// Recomputes the projection matrix from the pose now and writes it to every material.
  void UpdateTriplanarRotation();
  /// The per-step measurement of velocity and acceleration.
  void CalculateCurrentPosVelAcc();

  /// The vector a layer is given for an acceleration term (direction x, y, z and 0).
  engine::Vector4 DirectionOf(const engine::Vector3& acceleration) const;
  /// The quarter of the period running at that time (0..3); 0 for a period that is not positive.
  static int QuarterAt(float timeSinceLoad, float period);

  /// The layer refreshed next; -1 before the first refresh.
  int index = -1;
  const engine::Matrix4x4& transformMatrix() const { return _transformMatrix; }
  const engine::Vector3& currentAcceleration() const { return _currentAcceleration; }
  const engine::Vector3& lastVelocity() const { return _lastVelocity; }

  void FixedUpdate() override;

 private:
  void ComputeTransformMatrix();

  engine::Matrix4x4 _transformMatrix = engine::Matrix4x4::identity();
  engine::Vector3 _currentAcceleration;
  engine::Vector3 _lastPosition;
  engine::Vector3 _lastVelocity;
};

}  // namespace WindshieldEffects
