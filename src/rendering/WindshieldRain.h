#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/LocalKeyword.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "rendering/DropsPhysicsSimulator.h"
#include "rendering/RainPostProcessProfile.h"
#include "rendering/WindshieldPlane.h"
#include "weather/WindshieldRainSurface.h"

namespace WindshieldEffects {

class Wipers;

/// Water droplets on one car's windshield: a grid of cells with fixed slots, stepped once per
/// scheduler tick (on the graphics processor, or on the job system where compute shaders may not
/// be used), drawn into a ping-pong droplet texture with fading trails that the glass reads as
/// its height map.
class WindshieldRain : public WindshieldRainSurface {
 public:
  static constexpr int MAX_DROPLETS_IN_CELL = 5;
  static constexpr int NUM_THREADS_PER_GROUP = 8;

  std::shared_ptr<WindshieldPlane> m_WindshieldPlane;
  engine::render::MaterialRef m_FullScreenRasterMaterial;
  Int2 m_Resolution{2048, 1024};
  Int2 m_GridDimensions{256, 128};
  int m_MaxDropletsInCell = MAX_DROPLETS_IN_CELL;
  engine::render::ComputeShaderRef m_ComputeShader;
  bool m_EnableTurbulance = true;
  std::shared_ptr<engine::render::Texture2D> m_TurbulanceTexture;
  engine::Vector2 m_TurbulanceScale{1, 1};
  float m_TurbulanceImpact = 0.7f;
  float m_TurbulanceSpeedImpactMultiplier = 1;
  float m_MaxTurbulanceSpeedImpact = 0.1f;
  float m_MaxDropletRadius = 0.2f;
  float m_MinDropletRadius = 0.5f;
  float m_MaxDropVelocity = 1;
  float m_Drag = 0.2f;
  float m_SpeedMultiplier = 1;
  float m_StartDropsVelocity = 1;
  float m_RainStreakDecayRate = 1;
  bool m_EnableDropsInfluence = true;
  float m_DropsInfluenceDistance = 1;
  float m_DropsInfluenceProportion = 0.5f;
  float m_DropsInfluenceAddition = 0.2f;
  bool m_WipersEnabled = true;
  engine::Ref<Wipers> m_WipersScript;
  float m_WipersThreshold = 0.9f;
  float m_WipersSpeedMultiplier = 2;
  bool m_SetRainMaterialTexture = true;
  std::shared_ptr<RainPostProcessProfile> m_RainPostProcessProfile;

  WindshieldRain();
  ~WindshieldRain() override;

  /// One step and one drawing; a tick due while the last one still runs is skipped and counted.
  engine::AsyncTask<void> UpdateLogic() override;
  /// Pushes the settings to the compute shader and the raster material.
  void UpdateShaderValues() override;
  bool IsInitialized() const override { return _isInitialized; }
  /// Rebuilds buffers, textures and the simulator; nothing before start.
  void ResetRain();
  /// Compute shaders are supported, and the platform is not Android or the API is Vulkan.
  static bool UseGPU();
  /// A cleared half-float droplet or wiper texture (float where half floats are missing, with a
  /// warning), point filtered, without depth.
  static engine::render::RenderTextureRef CreateRainTexture(Int2 resolution, bool randomWrite, const std::string& name);
  engine::Vector2 Movement() const { return m_Movement; }
  /// Also writes "_MovementVector" to the compute shader at once.
  void SetMovement(engine::Vector2 movement);
  /// The smaller side of a cell; makes the plane when missing.
  float GetMaxCellSize();
  /// The droplet texture drawn last.
  const engine::render::RenderTextureRef& GetCurrTexture() const { return textureSwap ? _renderTexture2 : _renderTexture1; }
  const engine::render::RenderTextureRef& GetPrevTexture() const { return textureSwap ? _renderTexture1 : _renderTexture2; }
  /// 0: the In droplets, 1 (or any other id): the Out droplets.
  const std::shared_ptr<engine::render::GraphicsBuffer>& GetBuffer(int id) const;
  const std::shared_ptr<engine::render::GraphicsBuffer>& GetCountBuffer(int id) const;
  const std::shared_ptr<engine::render::GraphicsBuffer>& wipersBuffer() const { return _wipersBuffer; }
  /// Null until the first reset.
  const DropsPhysicsSimulator* simulator() const { return _cpuDropsSimulator.get(); }
  bool bufferSwapped() const { return bufferSwap; }
  bool textureSwapped() const { return textureSwap; }
  /// Ticks that came while the previous one was still running.
  int skippedTicks() const { return _skippedTicks; }
  bool tickInFlight() const { return _tickInFlight; }
  /// The surface whose droplet texture is being drawn right now; null outside a drawing.
  static const WindshieldRain* Drawing();
  float lastDeltaTime() const { return _lastDeltaTime; }
  /// Droplets the surface holds now, as the processor path last wrote them (0 on the graphics path).
  int LiveDropletCount() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::AsyncTask<void> RunCPUDropletSimulation();
  SimulationParams MakeSimulationParams();
  /// Binds what the compute step needs; false when the wipers are not ready and the step is skipped.
  bool PrepareGpuStep(float now);
  void UpdateComputeTextureRaster();
  /// Runs the raster shader's processor program, when it has one, over the droplet textures.
  void RunRasterProgram(const engine::render::Material& raster);
  void SetupBuffers();
  void ReleaseResources();
  WindshieldPlane& Plane();
  /// The wipers have started (and so have their records, if they have arms).
  bool WipersReady() const;

  engine::Vector2 m_Movement;
  int _kernelInitIndex = -1, _kernelUpdateIndex = -1, _kernelToTexture = -1, _kernelInitTextures = -1;
  std::shared_ptr<engine::render::GraphicsBuffer> _rainGridBuffer, _rainGridBuffer2;
  std::shared_ptr<engine::render::GraphicsBuffer> _rainCountBuffer, _rainCountBuffer2;
  std::shared_ptr<engine::render::GraphicsBuffer> _wipersBuffer;
  engine::render::RenderTextureRef _renderTexture1, _renderTexture2;
  float _lastDeltaTime = 0;
  float _lastUpdateTime = 0;
  engine::render::LocalKeyword _enableTurbulanceKeyword, _wipersEnabledKeyword, _wipersEnabledKeywordRaster;
  bool _isInitialized = false;
  engine::CancellationTokenSource destroySource_;
  engine::CancellationToken tokenOnDestroy;
  std::unique_ptr<DropsPhysicsSimulator> _cpuDropsSimulator;
  bool bufferSwap = false;
  bool textureSwap = false;
  bool _tickInFlight = false;
  int _skippedTicks = 0;
};

}  // namespace WindshieldEffects
