/*
 * Records a command list that blurs the camera image at several sizes, and keeps it attached to
 * the camera until the screen size changes or the component is disabled. A non-null _CommandBuffer
 * is the mark of being set up: Initialize returns early when it is set, and Cleanup when it is
 * not. Before its own camera renders, the component drops an outdated list and calls Initialize,
 * which also retries a setup that failed earlier.
 */
#include "rendering/CommandBufferBlur.h"

#include "engine/core/Debug.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/RenderPipelineManager.h"

using namespace engine::render;

namespace WindshieldEffects {
namespace {

const int kScreenCopy = Material::PropertyToID("_ScreenCopyTexture");
const int kOffsets = Material::PropertyToID("offsets");

}  // namespace

std::vector<engine::Vector2> CommandBufferBlur::LevelSizes(int width, int height, int iterations) {
  std::vector<engine::Vector2> sizes;
  int f = 2;
  for (int i = 0; i < iterations; ++i) {
    // For 1920 x 1080 the levels are 960 x 540, 480 x 270 and so on down to 30 x 16, which repeats
    // because 1080 / 128 is only 8.
    sizes.push_back({static_cast<float>(width / f), static_cast<float>(height / f)});
    // Stop halving once the next level would be 10 pixels or less on a side; the cap keeps f from overflowing.
    if (f < (1 << 29) && width / (2 * f) > _minResolution && height / (2 * f) > _minResolution) f *= 2;
  }
  return sizes;
}

void CommandBufferBlur::Initialize() {
  if (_CommandBuffer) return;
  if (!_Shader) _Shader = Shader::Find(ShaderName);
  if (!_Shader) {
    // Logged once, not every frame; the next frame looks again.
    if (!_WarnedMissingShader)
      engine::Debug::LogError(std::string("Unable to find required shader \"") + ShaderName + "\"");
    _WarnedMissingShader = true;
    return;
  }
  _WarnedMissingShader = false;
  if (!_Material) {
    _Material = std::make_shared<Material>(_Shader);
    _Material->hideFlags = HiddenAndNeverSaved;
  }
  _Camera = GetComponent<Camera>();
  if (!_Camera) return;
  GraphicsFormat format = _TextureFormat;
  // HDR needs both the camera setting and device support; otherwise the configured format stays.
  if (_Camera->allowHDR && DeviceInfo::IsFormatSupported(RenderTexture::DefaultHDRColorFormat()))
    format = RenderTexture::DefaultHDRColorFormat();

  const int width = _Camera->pixelWidth(), height = _Camera->pixelHeight();
  auto buffer = std::make_shared<CommandBuffer>("Blur screen");
  const std::vector<engine::Vector2> sizes = LevelSizes(width, height, m_Iterations);
  for (size_t i = 0; i < sizes.size(); ++i) {
    const std::string level = std::to_string(i);
    const int temp1 = Material::PropertyToID("_Grab" + level + "_Temp1");
    const int temp2 = Material::PropertyToID("_Grab" + level + "_Temp2");
    const engine::Vector2 size = sizes[i];
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    buffer->GetTemporaryRT(kScreenCopy, width, height, format);
    // Each level starts from a fresh full-size copy, not from the level before it, so levels do
    // not build on each other's blur.
    buffer->Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier(kScreenCopy));
    buffer->GetTemporaryRT(temp1, w, h, format);
    buffer->GetTemporaryRT(temp2, w, h, format);
    buffer->Blit(RenderTargetIdentifier(kScreenCopy), RenderTargetIdentifier(temp1));
    buffer->ReleaseTemporaryRT(kScreenCopy);
    // A screen under 2 pixels gives 0-pixel levels; the offsets divide by at least one texel.
    const float texelsX = w < 1 ? 1.0f : size.x, texelsY = h < 1 ? 1.0f : size.y;
    // Strength and sizes are baked in while recording; a changed m_BlurStrength or m_Iterations
    // shows only after Cleanup and a new Initialize.
    buffer->SetGlobalVector(kOffsets, {m_BlurStrength / texelsX, 0, 0, 0});
    buffer->Blit(RenderTargetIdentifier(temp1), RenderTargetIdentifier(temp2), _Material.get());
    buffer->SetGlobalVector(kOffsets, {0, m_BlurStrength / texelsY, 0, 0});
    buffer->Blit(RenderTargetIdentifier(temp2), RenderTargetIdentifier(temp1), _Material.get());
    // The second blur pass writes back to temp1, so that one holds the finished level.
    buffer->SetGlobalTexture(Material::PropertyToID("_GrabBlurTexture_" + level), RenderTargetIdentifier(temp1));
  }
  _Camera->AddCommandBuffer(CameraEvent::BeforeForwardAlpha, buffer);
  _CommandBuffer = std::move(buffer);
  // BeforeCameraRenders compares against this size to notice that the list is outdated.
  _ScreenResolution = {static_cast<float>(width), static_cast<float>(height)};
}

void CommandBufferBlur::Cleanup() {
  if (!_CommandBuffer) return;
  // The camera is given the same list that was added, so this has to come before the reset.
  if (_Camera) _Camera->RemoveCommandBuffer(CameraEvent::BeforeForwardAlpha, _CommandBuffer);
  _CommandBuffer.reset();
  _Material.reset();
}

void CommandBufferBlur::OnEnable() {
  Cleanup();
  Initialize();
  RenderPipelineManager::beginCameraRendering.Add(this, &CommandBufferBlur::BeforeCameraRenders);
}

void CommandBufferBlur::OnDisable() {
  // Unsubscribing comes first, so no camera callback can rebuild the list after Cleanup.
  RenderPipelineManager::beginCameraRendering.Remove(this, &CommandBufferBlur::BeforeCameraRenders);
  Cleanup();
}

void CommandBufferBlur::BeforeCameraRenders(const Camera& camera) {
  // The event is raised for other cameras too, whose sizes must not trigger a rebuild here.
  if (&camera != GetComponent<Camera>()) return;
  const engine::Vector2 screen{static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight())};
  // Sizes are whole pixels, so a change of one pixel already gives 1, far above the tolerance.
  if ((screen - _ScreenResolution).sqrMagnitude() >= 1e-5f * 1e-5f) Cleanup();
  Initialize();
}

}  // namespace WindshieldEffects
