/*
 * Turns the transform's motion into a two-component acceleration along its right and up axes, by
 * differencing positions and then velocities between physics steps.
 */
#include "rendering/DropletsAcceleration.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "rendering/WindshieldRain.h"

namespace WindshieldEffects {

void DropletsAcceleration::Start() { m_LastPosition = transform()->position(); }

void DropletsAcceleration::FixedUpdate() {
  const float h = engine::Time::fixedDeltaTime();
  if (!(h > 0)) return;
  const engine::Vector3 x = transform()->position();
  const engine::Vector3 vNew = (x - m_LastPosition) / h;
  m_LastPosition = x;
  // The change of velocity enters negated, so going from 0 to 1 along x within a 0.02 s step adds
  // -50 on x before the scales apply.
  const engine::Vector3 f = (m_GravityForce - (vNew - m_LastVelocity) / h - m_LastVelocity * m_AddVelocityFactor) *
                            m_AccelerationScale * _accelerationScaleMultiplier;
  m_LastVelocity = vNew;
  if (!m_RainScript) return;
  m_RainScript->SetMovement(
      {engine::Vector3::Dot(f, transform()->right()), engine::Vector3::Dot(f, transform()->up())});
}

}  // namespace WindshieldEffects
