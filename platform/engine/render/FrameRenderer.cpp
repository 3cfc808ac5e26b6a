#include "engine/render/FrameRenderer.h"

#include <algorithm>

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderPipelineManager.h"

namespace engine::render {
namespace {

struct Frames {
  int frame = -1;
  std::vector<FrameRecord> records;
};

Frames& LastFrame() {
  static Frames frames;
  return frames;
}

const bool registered = OnReset([] { LastFrame() = Frames{}; });

}  // namespace

void FrameRenderer::AddFeature(std::shared_ptr<RenderFeature> feature, int rendererIndex) {
  auto asset = RenderPipelineAsset::current();
  RendererData* renderer = asset ? asset->GetRenderer(rendererIndex) : nullptr;
  if (!feature || !renderer) return;
  feature->Create();
  renderer->rendererFeatures.push_back(std::move(feature));
}

void FrameRenderer::RemoveFeature(const RenderFeature* feature) {
  auto asset = RenderPipelineAsset::current();
  if (!asset || !feature) return;
  // Kept alive until disposed: the renderer may hold the last reference.
  std::shared_ptr<RenderFeature> removed;
  for (auto& renderer : asset->rendererDataList) {
    auto& list = renderer->rendererFeatures;
    auto it = std::find_if(list.begin(), list.end(), [feature](const auto& f) { return f.get() == feature; });
    if (it == list.end()) continue;
    removed = *it;
    list.erase(it);
  }
  if (removed) removed->Dispose();
}

const std::vector<std::shared_ptr<RenderFeature>>& FrameRenderer::features() {
  static const std::vector<std::shared_ptr<RenderFeature>> none;
  auto asset = RenderPipelineAsset::current();
  RendererData* renderer = asset ? asset->GetRenderer(-1) : nullptr;
  return renderer ? renderer->rendererFeatures : none;
}

void FrameRenderer::EnqueuePass(RenderPass* pass) {
  if (pass) queue_.push_back(pass);
}

const std::vector<FrameRecord>& FrameRenderer::lastFrame() { return LastFrame().records; }

void FrameRenderer::Record(const FrameRecord& frame) {
  auto& frames = LastFrame();
  if (frames.frame != Time::frameCount()) {
    frames.frame = Time::frameCount();
    frames.records.clear();
  }
  frames.records.push_back(frame);
}

FrameRecord FrameRenderer::Render(const Camera& camera) { return Render(camera, -1); }

FrameRecord FrameRenderer::RenderFace(const Camera& camera, int face) { return Render(camera, face); }

FrameRecord FrameRenderer::Render(const Camera& camera, int face) {
  // Held for the whole render: a handler or feature may swap the active asset.
  auto asset = RenderPipelineAsset::current();
  FrameRenderer renderer;
  renderer.cameraData_ = CameraData::Resolve(camera, asset.get());
  renderer.cameraData_.cubemapFace = face;
  RenderPipelineManager::beginCameraRendering.Raise(camera);
  if (RendererData* data = asset ? asset->GetRenderer(renderer.cameraData_.rendererIndex) : nullptr) {
    // A copy: a feature may change the renderer's list while it is asked.
    const auto features = data->rendererFeatures;
    for (const auto& feature : features)
      if (feature->isActive) feature->AddRenderPasses(renderer, camera);
  }
  std::stable_sort(renderer.queue_.begin(), renderer.queue_.end(),
                   [](const RenderPass* a, const RenderPass* b) { return a->renderPassEvent < b->renderPassEvent; });

  FrameRecord record;
  record.cameraData = renderer.cameraData_;
  for (const RenderPass* pass : renderer.queue_) {
    record.enqueued.push_back({pass, pass->profilingName, pass->renderPassEvent, pass->input()});
    record.intermediateColor = record.intermediateColor || pass->requiresIntermediateTexture;
  }
  const TextureDesc& target = renderer.cameraData_.cameraTargetDescriptor;
  RenderGraph graph(target.width, target.height);
  FrameResources frame;
  frame.cameraData = &renderer.cameraData_;
  frame.isActiveTargetBackBuffer = !record.intermediateColor && !renderer.cameraData_.targetTexture;
  // The camera's own targets exist before the frame and outlive it.
  TextureDesc color = target;
  color.depthStencilFormat = GraphicsFormat::None;
  color.name = record.intermediateColor ? IntermediateColorName : TargetColorName;
  frame.cameraColor = graph.ImportTexture(color);
  TextureDesc depth = target;
  depth.colorFormat = GraphicsFormat::None;
  depth.name = DepthName;
  frame.cameraDepth = graph.ImportTexture(depth);
  for (RenderPass* pass : renderer.queue_) pass->RecordRenderGraph(graph, frame);
  graph.MarkOutput(frame.cameraColor);
  graph.Execute();
  record.passes = graph.passes();
  const Matrix4x4 view = camera.worldToCameraMatrix(), projection = camera.projectionMatrix();
  for (RecordedPass& pass : record.passes) {
    pass.viewMatrix = view;
    pass.projectionMatrix = projection;
  }
  record.cameraColor = frame.cameraColor.name;
  for (const auto& [event, buffer] : camera.commandBuffers()) {
    Graphics::ExecuteCommandBuffer(*buffer);
    record.commandBuffers.push_back(buffer->name);
  }
  Record(record);
  RenderPipelineManager::endCameraRendering.Raise(camera);
  return record;
}

}  // namespace engine::render
