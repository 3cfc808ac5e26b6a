/*
 * Forwards the shared sample count to whichever pipeline asset is active at the time of the call,
 * and renders one camera on request by lending it the caller's texture as its target for a single
 * frame.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderPipelineAsset.h"

namespace engine::render {

int RenderPipeline::msaaSampleCount() {
  auto asset = RenderPipelineAsset::current();
  return asset ? asset->msaaSampleCount() : 1;
}

void RenderPipeline::SetMsaaSampleCount(int samples) {
  if (auto asset = RenderPipelineAsset::current()) asset->SetMsaaSampleCount(samples);
}

bool RenderPipeline::SupportsRenderRequest(const Camera&, const SingleCameraRequest& request) {
  return RenderPipelineAsset::current() && request.destination;
}

std::optional<FrameRecord> RenderPipeline::SubmitRenderRequest(Camera& camera, const SingleCameraRequest& request) {
  if (!SupportsRenderRequest(camera, request)) return std::nullopt;
  // This shared reference keeps the old target alive while the camera points at the destination.
  RenderTextureRef previous = camera.targetTexture();
  camera.SetTargetTexture(request.destination);
  FrameRecord frame = FrameRenderer::Render(camera);
  camera.SetTargetTexture(std::move(previous));
  return frame;
}

}  // namespace engine::render
