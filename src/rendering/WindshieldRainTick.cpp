/*
 * Runs one rain tick: move the droplets, draw them into the current texture, sweep the wipers,
 * publish the result and swap the pairs. UpdateLogic is a coroutine that moves droplets either by
 * a compute dispatch or by the processor simulator, and both write to the buffers at index 1. The
 * drawing step reads those buffers together with the previous texture. Because a tick can be
 * suspended midway, a flag keeps a second one from starting, and the swaps come after the last use
 * of the pairs.
 */
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/CpuPrograms.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Graphics.h"
#include "rendering/RenderWaitExtensions.h"
#include "rendering/WindshieldRain.h"
#include "rendering/WindshieldRainProperties.h"
#include "rendering/Wipers.h"

namespace WindshieldEffects {

using detail::WindshieldRainProperties;

namespace {

int Groups(int threads) {
  return std::max(1, (threads + WindshieldRain::NUM_THREADS_PER_GROUP - 1) / WindshieldRain::NUM_THREADS_PER_GROUP);
}

// Marks a tick as running for as long as its frame lives, however it ends.
struct InFlight {
  // The flag is held by reference, so its owner must outlive this guard.
  explicit InFlight(bool& flag) : flag_(flag) { flag_ = true; }
  ~InFlight() { flag_ = false; }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
  bool& flag_;
};

// The surface being drawn, set only while a raster program runs. It passes the surface to
// DrawDroplets, whose context has no field for it.
const WindshieldRain* drawing = nullptr;

}  // namespace

const WindshieldRain* WindshieldRain::Drawing() { return drawing; }

engine::AsyncTask<void> WindshieldRain::UpdateLogic() {
  if (!_isInitialized) co_return;
  // A tick still waiting for its camera owns the buffers and the simulator's arrays; a second
  // one would pile its wait on top and run jobs over arrays in use.
  if (_tickInFlight) {
    ++_skippedTicks;
    co_return;
  }
  InFlight inFlight(_tickInFlight);
  const float now = engine::Time::time();
  // Skipped ticks return before reaching this, so their time goes to the next tick that runs:
  // after a tick at 1.00 and a skipped one at 1.02, a tick at 1.04 gets 0.04.
  _lastDeltaTime = now - _lastUpdateTime;
  _lastUpdateTime = now;

  if (UseGPU()) {
    if (PrepareGpuStep(now))
      m_ComputeShader->Dispatch(_kernelUpdateIndex, Groups(m_GridDimensions.x), Groups(m_GridDimensions.y), 1);
    // The wait happens even when no step was dispatched, so drawing on this path still follows the
    // camera wait.
    co_await RenderWaitExtensions::WaitForBeginCameraRendering(tokenOnDestroy);
  } else {
    co_await RunCPUDropletSimulation();
  }

  UpdateComputeTextureRaster();
  // Follows the droplet drawing and precedes the swap, because the wiper pass reads this surface's
  // current texture as its droplet input.
  if (m_WipersEnabled && WipersReady()) m_WipersScript->UpdateWipersRaster(_lastDeltaTime);

  engine::render::RenderTextureRef result = GetCurrTexture();
  if (m_RainPostProcessProfile) result = m_RainPostProcessProfile->UpdatePostProcesses(result);
  if (m_SetRainMaterialTexture && m_RainMaterial) m_RainMaterial->SetTexture(WindshieldRainProperties::Get().heightMap, result);
  // Swapped last, so that everything above agrees on which half is current; what was written now
  // becomes the input of the next tick.
  bufferSwap = !bufferSwap;
  textureSwap = !textureSwap;
}

// Returns whether the update kernel may be dispatched. It refuses without a compute shader, and
// also while wipers are enabled but not ready.
bool WindshieldRain::PrepareGpuStep(float now) {
  if (!m_ComputeShader) return false;
  const auto& ids = WindshieldRainProperties::Get();
  auto& cs = *m_ComputeShader;
  cs.SetFloat(ids.time, now);
  cs.SetFloat(ids.deltaTime, _lastDeltaTime);
  // Bound anew each time, since the swap at the end of a tick exchanges input and output.
  cs.SetBuffer(_kernelUpdateIndex, ids.inBuffer, GetBuffer(0));
  cs.SetBuffer(_kernelUpdateIndex, ids.outBuffer, GetBuffer(1));
  cs.SetBuffer(_kernelUpdateIndex, ids.countInBuffer, GetCountBuffer(0));
  cs.SetBuffer(_kernelUpdateIndex, ids.countOutBuffer, GetCountBuffer(1));
  if (!m_WipersEnabled) return true;
  if (!WipersReady()) return false;
  // Wipers without arms have no records and never will: the step runs without them rather than
  // leaving the droplets frozen.
  const std::vector<Wiper>* records = m_WipersScript->GetWipersData();
  if (!_wipersBuffer || !records) {
    cs.SetInt(ids.wipersCount, 0);
    return true;
  }
  cs.SetTexture(_kernelUpdateIndex, ids.wipersTextureCompute, m_WipersScript->getCurrTexture());
  // The records normally date from the wiper update at the end of the previous tick, so this step
  // sees the blades as they stood then.
  _wipersBuffer->SetData(*records);
  cs.SetBuffer(_kernelUpdateIndex, ids.wipers, _wipersBuffer);
  return true;
}

// Gathers for the processor simulator what the graphics path receives as shader values, with the
// same scaling of radii and influence distance by the cell size.
SimulationParams WindshieldRain::MakeSimulationParams() {
  const float cell = GetMaxCellSize();
  SimulationParams p;
  p.deltaTime = _lastDeltaTime;
  p.time = engine::Time::time();
  p.movement = m_Movement;
  p.drag = m_Drag;
  p.speedMultiplier = m_SpeedMultiplier;
  p.startVelocity = m_StartDropsVelocity;
  p.maxVelocity = m_MaxDropVelocity;
  p.minDropletSize = m_MinDropletRadius * cell;
  p.maxDropletSize = m_MaxDropletRadius * cell;
  p.spawnRate = m_SpawnRate;
  p.spawnThreshold = m_SpawnAmount;
  p.enableDropsInfluence = m_EnableDropsInfluence;
  p.dropsInfluenceDistance = m_DropsInfluenceDistance * cell;
  p.dropsInfluenceProportion = m_DropsInfluenceProportion;
  p.dropsInfluenceAddition = m_DropsInfluenceAddition;
  p.enableTurbulance = m_EnableTurbulance;
  p.turbulanceTexture = m_TurbulanceTexture;
  p.turbulanceScale = m_TurbulanceScale;
  p.turbulanceImpact = m_TurbulanceImpact;
  p.turbulanceSpeedImpact = m_TurbulanceSpeedImpactMultiplier;
  p.maxTurbulanceSpeedImpact = m_MaxTurbulanceSpeedImpact;
  p.wipers = WipersReady() ? m_WipersScript->GetWipersData() : nullptr;
  // Enabled wipers still count as off when there are no records, so this flag implies that records
  // are present.
  p.wipersEnabled = m_WipersEnabled && p.wipers;
  p.wipersThreshold = m_WipersThreshold;
  p.wipersSpeed = m_WipersSpeedMultiplier;
  return p;
}

engine::AsyncTask<void> WindshieldRain::RunCPUDropletSimulation() {
  // With no simulator ready nothing is copied, and the output buffers keep what they held.
  if (!_cpuDropsSimulator || !_cpuDropsSimulator->IsInitialized()) co_return;
  co_await _cpuDropsSimulator->Simulate(MakeSimulationParams(), tokenOnDestroy);
  // Copied after the simulation has finished and before the swap, into the side that the drawing
  // reads.
  _cpuDropsSimulator->CopyDropletsTo(GetBuffer(1).get());
  _cpuDropsSimulator->CopyCountsTo(GetCountBuffer(1).get());
}

// Draws from the previous texture into the current one, so the shader can carry old trails over
// and fade them. The tick goes on after the error for a missing material, including the swaps.
void WindshieldRain::UpdateComputeTextureRaster() {
  if (!m_FullScreenRasterMaterial) {
    engine::Debug::LogError("m_FullScreenRasterMaterial is null.");
    return;
  }
  const auto& ids = WindshieldRainProperties::Get();
  auto cmd = engine::render::CommandBufferPool::Get("Rain FullScreen Compute-to-Raster");
  auto& raster = *m_FullScreenRasterMaterial;
  if (m_WipersEnabled && WipersReady() && _wipersBuffer) {
    raster.SetTexture(ids.wipersTextureRaster, m_WipersScript->getCurrTexture());
    raster.SetFloat(ids.wipersThreshold, m_WipersThreshold);
  }
  const WindshieldPlane& plane = Plane();
  raster.SetBuffer(ids.outBuffer, GetBuffer(1));
  raster.SetVector(ids.cellsCount2d,
                   {static_cast<float>(m_GridDimensions.x), static_cast<float>(m_GridDimensions.y), 0, 0});
  raster.SetVector(ids.windshieldPlaneSize, {plane.width, plane.height, 0, 0});
  raster.SetFloat(ids.maxDropletSize, GetMaxCellSize() * m_MaxDropletRadius);
  raster.SetInt(ids.maxDropletsInCell, m_MaxDropletsInCell);
  raster.SetFloat(ids.rainStreakDecayRate, m_RainStreakDecayRate);
  raster.SetFloat(ids.deltaTime, _lastDeltaTime);
  cmd->Blit(GetPrevTexture(), GetCurrTexture(), &raster);
  engine::render::Graphics::ExecuteCommandBuffer(*cmd);
  engine::render::CommandBufferPool::Release(cmd);
  RunRasterProgram(raster);
}

// Runs the registered processor version of the raster shader and stores its pixels in the current
// texture, replacing what that texture's pixel data held after the blit. A shader with no
// registered program is skipped.
void WindshieldRain::RunRasterProgram(const engine::render::Material& raster) {
  using engine::render::PixelBuffer;
  // On the graphics path the droplets live on the graphics processor: none reach this drawing.
  if (UseGPU()) return;
  const engine::render::CpuProgram* program = raster.shader ? engine::render::CpuPrograms::Find(raster.shader->name) : nullptr;
  const auto& current = GetCurrTexture();
  const auto& previous = GetPrevTexture();
  if (!program || !current || !previous) return;
  // Four bytes per pixel: 512 x 256 gives 524,288. The factors are widened first so that the
  // product is not computed in int.
  const size_t bytes = static_cast<size_t>(current->width()) * static_cast<size_t>(current->height()) * 4;
  PixelBuffer source(previous->width(), previous->height());
  // The copy needs equal byte counts on both sides; otherwise the source stays as constructed.
  if (previous->pixelData().size() == bytes && source.rgba().size() == bytes)
    std::copy(previous->pixelData().begin(), previous->pixelData().end(), source.rgba().begin());
  PixelBuffer target(current->width(), current->height());
  engine::render::RecordedPass pass;
  pass.name = "Rain FullScreen Compute-to-Raster";
  pass.reads = {previous->name};
  pass.colorAttachments = {current->name};
  engine::render::DrawCall draw;
  draw.material = raster.name;
  // A program was found above, which is possible only with a shader present, so this dereference
  // is valid.
  draw.shader = raster.shader->name;
  drawing = this;
  (*program)(engine::render::CpuProgramContext{pass, draw, &source, target});
  drawing = nullptr;
  current->pixelData().assign(target.rgba().begin(), target.rgba().end());
}

}  // namespace WindshieldEffects
