/*
 * Feeds rain materials the direction in which drops run, from gravity and the object's own motion.
 * Initialize writes the same gravity direction to all four layers; FixedUpdate then measures
 * motion on each physics step and refreshes one layer at a time, timed by quarters of the
 * m_timeMod period. DirectionOf reads the stored _transformMatrix, so ComputeTransformMatrix must
 * run before it.
 */
#include "weather/SimpleRainManager.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace WindshieldEffects {
namespace {

// The layer indexes the array directly, so it must be 0 to 3.
int DirectionId(int layer) {
  static const int ids[SimpleRainManager::rain_layers_count] = {
      engine::render::Material::PropertyToID("_RainDirection_0"), engine::render::Material::PropertyToID("_RainDirection_1"),
      engine::render::Material::PropertyToID("_RainDirection_2"), engine::render::Material::PropertyToID("_RainDirection_3")};
  return ids[layer];
}
int MatrixId() {
  static const int id = engine::render::Material::PropertyToID("_TransformMatrix");
  return id;
}
int ModTimeId() {
  static const int id = engine::render::Material::PropertyToID("_ModTime");
  return id;
}

}  // namespace

void SimpleRainManager::ComputeTransformMatrix() {
  const engine::Transform* t = transform();
  _transformMatrix = engine::Matrix4x4::TRS(t->position(), engine::Quaternion::Euler(m_triplanarFacesRotation * -1.0f),
                                            t->lossyScale());
}

engine::Vector4 SimpleRainManager::DirectionOf(const engine::Vector3& acceleration) const {
  engine::Vector3 d = _transformMatrix.MultiplyVector(transform()->InverseTransformVector(acceleration));
  return {d.x, d.y, d.z, 0};
}

// The negated tests also catch NaN, and the cap keeps the result a valid layer. With a period of
// 8, time 13 is 5 into the period and 5 / 2 = 2.5, so quarter 2.
int SimpleRainManager::QuarterAt(float timeSinceLoad, float period) {
  if (!(period > 0)) return 0;
  float q = std::fmod(timeSinceLoad, period) / (period * 0.25f);
  if (!(q >= 0)) return 0;
  return q >= 3 ? 3 : static_cast<int>(q);
}

void SimpleRainManager::Initialize() {
  _lastPosition = transform()->position();
  _currentAcceleration = m_gravityVector;
  ComputeTransformMatrix();
  engine::Vector4 down = DirectionOf(m_gravityVector);
  for (const auto& material : m_rainMaterials) {
    if (!material) continue;
    for (int layer = 0; layer < rain_layers_count; ++layer) material->SetVector(DirectionId(layer), down);
    material->SetMatrix(MatrixId(), _transformMatrix);
    material->SetFloat(ModTimeId(), m_timeMod);
  }
}

void SimpleRainManager::UpdateTriplanarRotation() {
  ComputeTransformMatrix();
  for (const auto& material : m_rainMaterials)
    if (material) material->SetMatrix(MatrixId(), _transformMatrix);
}

void SimpleRainManager::CalculateCurrentPosVelAcc() {
  float h = engine::Time::fixedDeltaTime();
  engine::Vector3 x = transform()->position();
  engine::Vector3 v = (x - _lastPosition) / h;
  _lastPosition = x;
  // At steady speed only scaled gravity is left. Speeding up from 10 to 10.2 in a 0.02 step adds
  // 10 backwards, before scaling. _lastVelocity must still hold the previous step's value here.
  _currentAcceleration = (m_gravityVector - (v - _lastVelocity) / h) * m_accelerationScale * _accelerationScaleMultiplier;
  _lastVelocity = v;
}

void SimpleRainManager::FixedUpdate() {
  // Runs even on steps that return early, because velocity is a difference over one step.
  CalculateCurrentPosVelAcc();
  int quarter = QuarterAt(engine::Time::timeSinceLevelLoad(), m_timeMod);
  // A negative index starts at the current quarter. After a write the index moves on, and steps
  // return until the clock reaches that quarter: with a period of 8, layer 2 is written at 4
  // seconds and layer 3 waits until 6.
  if (index < 0)
    index = quarter;
  else if (index != quarter)
    return;
  engine::Vector3 term = m_SetAccelerationForcibly
                             ? m_ForcedAcceleration
                             : _currentAcceleration - _lastVelocity * m_addVelocityFactor * m_accelerationScale *
                                                          _accelerationScaleMultiplier;
  engine::Vector4 direction = DirectionOf(term);
  for (const auto& material : m_rainMaterials) {
    if (!material) continue;
    material->SetVector(DirectionId(index), direction);
    material->SetMatrix(MatrixId(), _transformMatrix);
  }
  index = (index + 1) % rain_layers_count;
}

}  // namespace WindshieldEffects
