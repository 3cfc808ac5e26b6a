/*
 * Copies the surface's tuning fields into the compute shader and the raster material. Sizes are
 * stored as fractions of a cell and are scaled here by the largest cell size.
 */
#include <algorithm>

#include "rendering/WindshieldRain.h"
#include "rendering/WindshieldRainProperties.h"

namespace WindshieldEffects {

using detail::WindshieldRainProperties;

void WindshieldRain::UpdateShaderValues() {
  // Both targets are required; with either one missing, neither is updated.
  if (!m_ComputeShader || !m_FullScreenRasterMaterial) return;
  const auto& ids = WindshieldRainProperties::Get();
  auto& cs = *m_ComputeShader;
  auto& raster = *m_FullScreenRasterMaterial;
  const float cell = GetMaxCellSize();
  cs.SetFloat(ids.maxVelocity, m_MaxDropVelocity);
  cs.SetVector(ids.movementVector, {m_Movement.x, m_Movement.y, 0, 0});
  cs.SetFloat(ids.maxPossibleDropletSize, cell);
  raster.SetFloat(ids.maxPossibleDropletSize, cell);
  // With a cell size of 0.02 and a radius of 0.5, the shaders get 0.01.
  cs.SetFloat(ids.maxDropletSize, cell * m_MaxDropletRadius);
  raster.SetFloat(ids.maxDropletSize, cell * m_MaxDropletRadius);
  cs.SetFloat(ids.minDropletSize, cell * m_MinDropletRadius);
  cs.SetFloat(ids.spawnRate, m_SpawnRate);
  cs.SetFloat(ids.spawnThreshold, m_SpawnAmount);
  cs.SetFloat(ids.startVelocity, m_StartDropsVelocity);
  cs.SetFloat(ids.drag, m_Drag);
  cs.SetFloat(ids.speedMultiplier, m_SpeedMultiplier);
  // When turbulence is off these keep their last values; the keyword that switches it is set in
  // SetupBuffers.
  if (m_EnableTurbulance) {
    cs.SetFloat(ids.maxTurbulanceSpeedImpact, m_MaxTurbulanceSpeedImpact);
    cs.SetFloat(ids.turbulanceImpact, m_TurbulanceImpact);
    cs.SetFloat(ids.turbulanceSpeedImpact, m_TurbulanceSpeedImpactMultiplier);
    cs.SetVector(ids.turbulanceScale, {m_TurbulanceScale.x, m_TurbulanceScale.y, 0, 0});
  }
  // The clamped value is written back to the field, so MakeSimulationParams sees it as well.
  m_DropsInfluenceDistance = std::clamp(m_DropsInfluenceDistance, 0.0f, 1.0f);
  cs.SetFloat(ids.dropsInfluenceDistance,
              m_EnableDropsInfluence ? std::max(cell * m_DropsInfluenceDistance, 0.0f) : 0.0f);
  cs.SetFloat(ids.dropsInfluenceProportion, m_DropsInfluenceProportion);
  cs.SetFloat(ids.dropsInfluenceAddition, m_DropsInfluenceAddition);
  cs.SetFloat(ids.rainStreakDecayRate, m_RainStreakDecayRate);
  raster.SetFloat(ids.rainStreakDecayRate, m_RainStreakDecayRate);
  cs.SetFloat(ids.wipersThreshold, m_WipersThreshold);
  raster.SetFloat(ids.wipersThreshold, m_WipersThreshold);
  cs.SetFloat(ids.wipersSpeed, m_WipersSpeedMultiplier);
}

}  // namespace WindshieldEffects
