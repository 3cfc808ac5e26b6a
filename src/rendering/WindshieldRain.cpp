/*
 * Sets up and tears down one windshield's droplet simulation and answers questions about its
 * state. Start makes private copies of the assets, looks up kernels and keywords in them, and then
 * builds the resources and pushes the settings. Two swap flags decide which buffer or texture of a
 * pair is current, so a step changes roles without copying data. Teardown can run from both
 * OnDestroy and the destructor.
 */
#include "rendering/WindshieldRain.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/DeviceInfo.h"
#include "rendering/Wipers.h"
#include "rendering/WindshieldRainProperties.h"

namespace WindshieldEffects {

using detail::WindshieldRainProperties;

WindshieldRain::WindshieldRain() : tokenOnDestroy(destroySource_.Token()) {}

WindshieldRain::~WindshieldRain() { ReleaseResources(); }

bool WindshieldRain::UseGPU() {
  using engine::render::DeviceInfo;
  // Android with compute support but an API other than Vulkan gives false; on other platforms
  // compute support alone decides.
  return DeviceInfo::supportsComputeShaders() &&
         (DeviceInfo::platformName() != "Android" || DeviceInfo::graphicsDeviceType() == "Vulkan");
}

void WindshieldRain::Start() {
  if (m_EnableTurbulance && !m_TurbulanceTexture)
    engine::Debug::LogError("Turbulance is enabled, but TurbulanceTexture is not set");
  if (m_WipersEnabled && !m_WipersScript) engine::Debug::LogError("Wipers are enabled, but WipersScript is not set");

  // The copy keeps values written for this windshield out of the material it was assigned. The
  // copies come before the lookups below, so kernels and keywords are taken from the objects
  // really used.
  if (m_FullScreenRasterMaterial)
    m_FullScreenRasterMaterial = std::make_shared<engine::render::Material>(*m_FullScreenRasterMaterial);
  if (m_ComputeShader) m_ComputeShader = m_ComputeShader->Instantiate();
  if (m_RainPostProcessProfile) m_RainPostProcessProfile = m_RainPostProcessProfile->Instantiate();

  if (m_ComputeShader) {
    _kernelInitIndex = m_ComputeShader->FindKernel("CSInit");
    _kernelUpdateIndex = m_ComputeShader->FindKernel("CSUpdatePhysics");
    _kernelToTexture = m_ComputeShader->FindKernel("CSToTexture");
    _kernelInitTextures = m_ComputeShader->FindKernel("CSInitTextures");
    _enableTurbulanceKeyword = m_ComputeShader->keywordSpace().FindKeyword("TURBULANCE_ENABLED");
    _wipersEnabledKeyword = m_ComputeShader->keywordSpace().FindKeyword("WIPERS_ENABLED");
  }
  // Without a material or shader there is no keyword space to search, so the keyword is built from
  // its name alone.
  if (m_FullScreenRasterMaterial && m_FullScreenRasterMaterial->shader)
    _wipersEnabledKeywordRaster = m_FullScreenRasterMaterial->shader->keywordSpace().FindKeyword("WIPERS_ENABLED");
  else
    _wipersEnabledKeywordRaster = {"WIPERS_ENABLED", false};

  // Must be set before ResetRain, which does nothing until the surface counts as started.
  _isInitialized = true;
  ResetRain();
  if (m_RainPostProcessProfile) m_RainPostProcessProfile->InitPostProcesses(m_Resolution);
  UpdateShaderValues();
  // The first tick steps from here, not from the start of the game: a step as long as the whole
  // loading would carry every droplet off the glass at once.
  _lastUpdateTime = engine::Time::time();
}

void WindshieldRain::OnDestroy() {
  // Cancelling first lets a waiting tick finish its jobs while the simulator still exists.
  destroySource_.Cancel();
  // The destructor calls this again, which is harmless because released members are left null.
  ReleaseResources();
}

void WindshieldRain::ReleaseResources() {
  for (auto* buffer : {&_rainGridBuffer, &_rainGridBuffer2, &_rainCountBuffer, &_rainCountBuffer2, &_wipersBuffer})
    if (*buffer) {
      (*buffer)->Release();
      // Clearing the member itself, through its address, is what makes a repeated release skip it.
      buffer->reset();
    }
  for (auto* texture : {&_renderTexture1, &_renderTexture2})
    if (*texture) {
      (*texture)->Release();
      texture->reset();
    }
  if (_cpuDropsSimulator) {
    _cpuDropsSimulator->Dispose();
    _cpuDropsSimulator.reset();
  }
}

void WindshieldRain::SetMovement(engine::Vector2 movement) {
  m_Movement = movement;
  // The value is stored even without a compute shader, so Movement() returns it on either path.
  if (m_ComputeShader)
    m_ComputeShader->SetVector(WindshieldRainProperties::Get().movementVector, {movement.x, movement.y, 0, 0});
}

WindshieldPlane& WindshieldRain::Plane() {
  if (!m_WindshieldPlane) m_WindshieldPlane = std::make_shared<WindshieldPlane>();
  // Written on every call because the plane is a public member and may have been replaced. Without
  // the back pointer the plane would take world points as already local.
  m_WindshieldPlane->m_WindshieldRain = this;
  return *m_WindshieldPlane;
}

float WindshieldRain::GetMaxCellSize() {
  const WindshieldPlane& plane = Plane();
  // At least one cell is assumed per axis, which avoids dividing by zero. A 1 by 1 plane with a
  // 256 by 128 grid has cells of about 0.0039 by 0.0078, so the result is 0.0039.
  const float cellX = plane.width / static_cast<float>(std::max(m_GridDimensions.x, 1));
  const float cellY = plane.height / static_cast<float>(std::max(m_GridDimensions.y, 1));
  return std::min(cellX, cellY);
}

const std::shared_ptr<engine::render::GraphicsBuffer>& WindshieldRain::GetBuffer(int id) const {
  // With bufferSwap set, id 0 gives the second buffer and id 1 the first. GetCountBuffer follows
  // the same flag, so droplets and their counts stay paired.
  if (id == 0) return bufferSwap ? _rainGridBuffer2 : _rainGridBuffer;
  return bufferSwap ? _rainGridBuffer : _rainGridBuffer2;
}

const std::shared_ptr<engine::render::GraphicsBuffer>& WindshieldRain::GetCountBuffer(int id) const {
  if (id == 0) return bufferSwap ? _rainCountBuffer2 : _rainCountBuffer;
  return bufferSwap ? _rainCountBuffer : _rainCountBuffer2;
}

bool WindshieldRain::WipersReady() const { return m_WipersScript && m_WipersScript->IsInitialized(); }

int WindshieldRain::LiveDropletCount() const {
  // Also 0 before a simulator exists.
  return _cpuDropsSimulator && !UseGPU() ? _cpuDropsSimulator->LiveDropletCount() : 0;
}

}  // namespace WindshieldEffects
