/*
 * Maps the shader property names of the rain surface to integer ids, so that the per-tick code
 * passes ids and does no name lookups. The strings must match the names the shaders declare, while
 * the member names are free to change. The same ids serve both the compute shader and the raster
 * material.
 */
#pragma once

#include "engine/render/Material.h"

namespace WindshieldEffects::detail {

/// The shader properties of the windshield surface, looked up once by name.
struct WindshieldRainProperties {
  int maxVelocity = Id("_MaxVelocity");
  int movementVector = Id("_MovementVector");
  int maxPossibleDropletSize = Id("_MaxPossibleDropletSize");
  int maxDropletSize = Id("_MaxDropletSize");
  int minDropletSize = Id("_MinDropletSize");
  int spawnRate = Id("_SpawnRate");
  int spawnThreshold = Id("_SpawnThreshold");
  int startVelocity = Id("_StartVelocity");
  int drag = Id("_Drag");
  int speedMultiplier = Id("_SpeedMultiplier");
  int maxTurbulanceSpeedImpact = Id("_MaxTurbulanceSpeedImpact");
  int turbulanceImpact = Id("_TurbulanceImpact");
  int turbulanceSpeedImpact = Id("_TurbulanceSpeedImpact");
  int turbulanceScale = Id("_TurbulanceScale");
  int turbulanceTexture = Id("_TurbulanceTexture");
  int turbulanceResolution = Id("_TurbulanceResolution");
  int dropsInfluenceDistance = Id("_DropsInfluenceDistance");
  int dropsInfluenceProportion = Id("_DropsInfluenceProportion");
  int dropsInfluenceAddition = Id("_DropsInfluenceAddition");
  int rainStreakDecayRate = Id("_RainStreakDecayRate");
  int wipersThreshold = Id("_WipersThreshold");
  int wipersSpeed = Id("_WipersSpeed");
  int wipersCount = Id("_WipersCount");
  int maxDropletsInCell = Id("_MaxDropletsInCell");
  int resolution = Id("_Resolution");
  int windshieldPlaneSize = Id("_WindshieldPlaneSize");
  int cellsCount2d = Id("_CellsCount2d");
  int time = Id("_Time");
  int deltaTime = Id("_DeltaTime");
  // The droplet pair is bound again under these two names on each prepared graphics step, because
  // the buffers trade roles between ticks.
  int inBuffer = Id("InBuffer");
  int outBuffer = Id("OutBuffer");
  int countInBuffer = Id("_CountInBuffer");
  int countOutBuffer = Id("_CountOutBuffer");
  int wipers = Id("_Wipers");
  // The wiper texture has two names, differing by the underscore: this one is for the compute
  // shader, the next for the raster material.
  int wipersTextureCompute = Id("WipersTexture");
  int wipersTextureRaster = Id("_WipersTexture");
  int result = Id("Result");
  int prevState = Id("PrevState");
  int heightMap = Id("_HeightMap");

  static const WindshieldRainProperties& Get() {
    // Built on the first call and shared from then on; C++ makes this initialization thread-safe.
    static const WindshieldRainProperties properties;
    return properties;
  }

 private:
  static int Id(const char* name) { return engine::render::Material::PropertyToID(name); }
};

}  // namespace WindshieldEffects::detail
