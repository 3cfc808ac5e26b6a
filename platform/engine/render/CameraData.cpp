/*
 * Combines a camera, its optional PipelineCameraData and an optional pipeline asset into the
 * single CameraData that a frame works from. Resolve copies the settings first, then settles the
 * renderer index, HDR and render scale, and lastly fills the target descriptor, which depends on
 * that scale.
 */
#include "engine/render/CameraData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipelineAsset.h"

namespace engine::render {
namespace {

int Scaled(int pixels, float scale) {
  // Rounds to the nearest whole pixel, with halves going to the even number in the default
  // rounding mode: 5 at 0.5 is 2.5 and gives 2.
  float scaled = std::nearbyint(static_cast<float>(pixels) * scale);
  // Guarded: a size is never below one pixel nor beyond what an int holds.
  return scaled < 1 ? 1 : scaled > 1e9f ? 1000000000 : static_cast<int>(scaled);
}

}  // namespace

CameraData CameraData::Resolve(const Camera& camera, const RenderPipelineAsset* asset) {
  CameraData data;
  data.camera = &camera;
  data.cameraType = camera.cameraType;
  data.targetTexture = camera.targetTexture();
  // Borrowed pointer; data.targetTexture keeps the texture alive.
  const RenderTexture* target = data.targetTexture.get();
  data.isRenderingOffscreenDepth =
      target && target->graphicsFormat() == GraphicsFormat::None && target->depthStencilFormat() != GraphicsFormat::None;
  if (const auto* extra = camera.GetComponent<PipelineCameraData>()) {
    data.renderType = extra->renderType;
    data.postProcessEnabled = extra->renderPostProcessing;
    data.antialiasing = extra->antialiasing;
    data.antialiasingQuality = extra->antialiasingQuality;
    data.requiresDepthTexture = extra->requiresDepthTexture;
    data.requiresOpaqueTexture = extra->requiresColorTexture;
    data.renderShadows = extra->renderShadows;
    data.rendererIndex = extra->rendererIndex();
  } else {
    // Without pipeline data the other fields keep their CameraData defaults. The -1 picks the
    // asset's default renderer below, and stays -1 when there is no asset.
    data.rendererIndex = -1;
  }
  // An index the asset does not list falls back to its default renderer.
  if (asset && (data.rendererIndex == -1 || !asset->GetRenderer(data.rendererIndex)))
    data.rendererIndex = asset->defaultRendererIndex;
  data.isHdrEnabled = camera.allowHDR && (!asset || asset->supportsHDR);
  // Only a game camera drawing to the screen is scaled: 1920x1080 at 0.5 becomes 960x540, while a
  // target texture keeps its own size.
  data.renderScale = asset && !target && camera.cameraType == CameraType::Game ? asset->renderScale() : 1;

  TextureDesc& desc = data.cameraTargetDescriptor;
  desc.width = Scaled(camera.pixelWidth(), data.renderScale);
  desc.height = Scaled(camera.pixelHeight(), data.renderScale);
  desc.colorFormat = RenderTexture::DefaultLDRColorFormat();
  desc.depthStencilFormat = RenderTexture::DefaultDepthStencilFormat();
  // The target's sample count wins over the asset's; a camera that disallows MSAA gets 1 either
  // way.
  int samples = target ? target->antiAliasing : asset ? asset->msaaSampleCount() : 1;
  desc.msaaSamples = camera.allowMSAA ? std::max(samples, 1) : 1;
  return data;
}

}  // namespace engine::render
