/*
 * Creates the buffers and textures of the rain surface and hands them to the shaders. ResetRain
 * drops the old resources, sizes new ones from the grid and the resolution, prepares the
 * processor-side simulator and then calls SetupBuffers, which binds the buffers and dispatches the
 * init kernel. Droplets, counts and textures come in pairs so that a tick can read one half and
 * write the other. ResetRain does nothing until the surface is initialized, and SetupBuffers
 * relies on the buffers having been made first.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/render/DeviceInfo.h"
#include "rendering/WindshieldRain.h"
#include "rendering/WindshieldRainProperties.h"
#include "rendering/Wipers.h"

namespace WindshieldEffects {

using detail::WindshieldRainProperties;
using engine::render::GraphicsBuffer;
using engine::render::GraphicsFormat;
using engine::render::RenderTexture;

namespace {

// The largest droplet buffer we make (elements); a bigger grid from scene data would not fit
// the device anyway and must not overflow the size arithmetic.
constexpr std::int64_t kMaxDroplets = std::int64_t{1} << 26;

std::shared_ptr<GraphicsBuffer> MakeBuffer(int count, int stride) {
  return std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, count, stride);
}

// Rounds up so that a partly filled last group is still dispatched: with groups of 8, say, 20
// threads give (20 + 7) / 8 = 3. A count of zero still yields one group.
int Groups(int threads) {
  return std::max(1, (threads + WindshieldRain::NUM_THREADS_PER_GROUP - 1) / WindshieldRain::NUM_THREADS_PER_GROUP);
}

const char* FormatName(GraphicsFormat format) {
  return format == GraphicsFormat::R16G16B16A16_SFloat ? "ARGBHalf" : "ARGBFloat";
}

}  // namespace

// Half floats are preferred; where the device lacks them, a warning is logged and full floats are
// used. Wipers makes its texture pair here too, so a change to these settings reaches both
// effects.
engine::render::RenderTextureRef WindshieldRain::CreateRainTexture(Int2 resolution, bool randomWrite, const std::string& name) {
  GraphicsFormat format = GraphicsFormat::R16G16B16A16_SFloat;
  if (!engine::render::DeviceInfo::IsFormatSupported(format)) {
    engine::Debug::LogWarning(engine::Format("[{0}] {1} not supported on this device. Falling back...", "WindshieldRain",
                                             FormatName(format)));
    format = GraphicsFormat::R32G32B32A32_SFloat;
  }
  auto texture = std::make_shared<RenderTexture>(resolution.x, resolution.y, format, GraphicsFormat::None);
  texture->enableRandomWrite = randomWrite;
  // Point filtering makes a lookup return one stored texel, not a blend of neighbours.
  texture->filterMode = engine::render::FilterMode::Point;
  texture->name = name;
  texture->Create();
  // Cleared by making it the active target, then giving the previous one back.
  auto previous = RenderTexture::active();
  RenderTexture::SetActive(texture);
  RenderTexture::SetActive(previous);
  return texture;
}

void WindshieldRain::ResetRain() {
  if (!_isInitialized) return;
  const auto& ids = WindshieldRainProperties::Get();
  for (auto* buffer : {&_rainGridBuffer, &_rainGridBuffer2, &_rainCountBuffer, &_rainCountBuffer2, &_wipersBuffer})
    if (*buffer) {
      (*buffer)->Release();
      buffer->reset();
    }

  // A dimension below 1 counts as 1, so the buffers hold at least one element. The first factor is
  // widened to 64 bits before multiplying, so the cell count is exact for two int dimensions.
  const std::int64_t cells = std::int64_t{std::max(m_GridDimensions.x, 1)} * std::max(m_GridDimensions.y, 1);
  // The limit itself still passes: 512 x 512 cells with 256 droplets each make 67,108,864, which
  // is exactly 2^26.
  if (cells * std::max(m_MaxDropletsInCell, 1) > kMaxDroplets) {
    engine::Debug::LogError("[WindshieldRain] The droplet grid is too large; the surface stays dry.");
    // The old buffers are already gone at this point; clearing the flag makes UpdateLogic and
    // later resets return before they touch them.
    _isInitialized = false;
    return;
  }
  // The check above keeps both products at or below 2^26, so they fit an int.
  const int cellCount = static_cast<int>(cells);
  const int dropletCount = cellCount * std::max(m_MaxDropletsInCell, 1);
  _rainGridBuffer = MakeBuffer(dropletCount, sizeof(Droplet));
  _rainGridBuffer2 = MakeBuffer(dropletCount, sizeof(Droplet));
  _rainCountBuffer = MakeBuffer(cellCount, sizeof(int));
  _rainCountBuffer2 = MakeBuffer(cellCount, sizeof(int));
  int wiperCount = 0;
  if (m_WipersEnabled && m_WipersScript && !m_WipersScript->wipers.empty()) {
    wiperCount = static_cast<int>(m_WipersScript->wipers.size());
    _wipersBuffer = MakeBuffer(wiperCount, sizeof(Wiper));
  }
  // Sent even when it is 0, so a count from an earlier reset does not outlive the arms it
  // described.
  if (m_ComputeShader) m_ComputeShader->SetInt(ids.wipersCount, wiperCount);

  const WindshieldPlane& plane = Plane();
  // The simulator object survives resets and is only initialized again with the new grid.
  if (!_cpuDropsSimulator) _cpuDropsSimulator = std::make_unique<DropsPhysicsSimulator>();
  _cpuDropsSimulator->Initialize(m_GridDimensions.x, m_GridDimensions.y, m_MaxDropletsInCell, plane.size());

  for (auto* texture : {&_renderTexture1, &_renderTexture2})
    if (*texture) {
      (*texture)->Release();
      texture->reset();
    }
  _renderTexture1 = CreateRainTexture(m_Resolution, UseGPU(), "RainRT1");
  _renderTexture2 = CreateRainTexture(m_Resolution, UseGPU(), "RainRT2");

  if (UseGPU() && m_ComputeShader) {
    m_ComputeShader->SetTexture(_kernelInitTextures, ids.result, _renderTexture1);
    m_ComputeShader->SetTexture(_kernelInitTextures, ids.prevState, _renderTexture2);
    m_ComputeShader->Dispatch(_kernelInitTextures, Groups(m_Resolution.x), Groups(m_Resolution.y), 1);
  }
  SetupBuffers();
  _cpuDropsSimulator->Reset();
}

void WindshieldRain::SetupBuffers() {
  const auto& ids = WindshieldRainProperties::Get();
  const WindshieldPlane& plane = Plane();
  const bool wipers = m_WipersEnabled && m_WipersScript;
  if (m_FullScreenRasterMaterial) {
    m_FullScreenRasterMaterial->SetKeyword(_wipersEnabledKeywordRaster, wipers);
    m_FullScreenRasterMaterial->SetInt(ids.maxDropletsInCell, m_MaxDropletsInCell);
    m_FullScreenRasterMaterial->SetVector(ids.windshieldPlaneSize, {plane.width, plane.height, 0, 0});
    m_FullScreenRasterMaterial->SetVector(
        ids.cellsCount2d, {static_cast<float>(m_GridDimensions.x), static_cast<float>(m_GridDimensions.y), 0, 0});
    // Radius is a fraction of a cell's width: 0.5 on a plane 2 wide with 100 columns gives 0.01.
    // UpdateComputeTextureRaster sets this property again before it draws.
    m_FullScreenRasterMaterial->SetFloat(ids.maxDropletSize,
                                         m_MaxDropletRadius * plane.width / static_cast<float>(m_GridDimensions.x));
  }
  if (!m_ComputeShader) return;
  m_ComputeShader->SetInt(ids.maxDropletsInCell, m_MaxDropletsInCell);
  m_ComputeShader->SetBuffer(_kernelInitIndex, ids.inBuffer, _rainGridBuffer);
  m_ComputeShader->SetBuffer(_kernelInitIndex, ids.outBuffer, _rainGridBuffer2);
  m_ComputeShader->SetBuffer(_kernelInitIndex, ids.countInBuffer, _rainCountBuffer);
  m_ComputeShader->SetBuffer(_kernelInitIndex, ids.countOutBuffer, _rainCountBuffer2);
  m_ComputeShader->SetInts(ids.resolution, {m_Resolution.x, m_Resolution.y});
  m_ComputeShader->SetVector(ids.windshieldPlaneSize, {plane.width, plane.height, 0, 0});
  m_ComputeShader->SetInts(ids.cellsCount2d, {m_GridDimensions.x, m_GridDimensions.y});
  // The flag alone is not enough: without a texture the keyword stays off and no texture size is
  // read.
  const bool turbulence = m_EnableTurbulance && m_TurbulanceTexture;
  m_ComputeShader->SetKeyword(_enableTurbulanceKeyword, turbulence);
  m_ComputeShader->SetKeyword(_wipersEnabledKeyword, wipers);
  if (turbulence)
    m_ComputeShader->SetInts(ids.turbulanceResolution, {m_TurbulanceTexture->width(), m_TurbulanceTexture->height()});
  m_ComputeShader->Dispatch(_kernelInitIndex, Groups(m_GridDimensions.x), Groups(m_GridDimensions.y), 1);
}

}  // namespace WindshieldEffects
