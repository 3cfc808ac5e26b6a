#include "engine/render/FrameRenderer.h"

#include <algorithm>

#include "engine/core/Reset.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFeature.h"

namespace engine::render {
namespace {

std::vector<std::shared_ptr<RenderFeature>>& Features() {
  static std::vector<std::shared_ptr<RenderFeature>> features;
  return features;
}

const bool registered = OnReset([] { Features().clear(); });

}  // namespace

void FrameRenderer::AddFeature(std::shared_ptr<RenderFeature> feature) {
  if (!feature) return;
  feature->Create();
  Features().push_back(std::move(feature));
}

void FrameRenderer::RemoveFeature(const RenderFeature* feature) {
  auto& list = Features();
  auto it = std::find_if(list.begin(), list.end(), [feature](const auto& f) { return f.get() == feature; });
  if (it == list.end()) return;
  // Kept alive until disposed: the pipeline may hold the last reference.
  auto removed = *it;
  list.erase(it);
  removed->Dispose();
}

const std::vector<std::shared_ptr<RenderFeature>>& FrameRenderer::features() { return Features(); }

void FrameRenderer::EnqueuePass(RenderPass* pass) {
  if (pass) queue_.push_back(pass);
}

FrameRecord FrameRenderer::Render(const Camera& camera) {
  FrameRenderer renderer;
  // A copy: a feature may change the pipeline's list while it is asked.
  const auto features = Features();
  for (const auto& feature : features)
    if (feature->isActive) feature->AddRenderPasses(renderer, camera);
  std::stable_sort(renderer.queue_.begin(), renderer.queue_.end(),
                   [](const RenderPass* a, const RenderPass* b) { return a->renderPassEvent < b->renderPassEvent; });

  FrameRecord record;
  for (const RenderPass* pass : renderer.queue_) {
    record.enqueued.push_back({pass, pass->profilingName, pass->renderPassEvent, pass->input()});
    record.intermediateColor = record.intermediateColor || pass->requiresIntermediateTexture;
  }
  RenderGraph graph;
  FrameResources frame;
  TextureDesc color{camera.pixelWidth(), camera.pixelHeight(), RenderTexture::DefaultLDRColorFormat(),
                    GraphicsFormat::None, 1, record.intermediateColor ? IntermediateColorName : TargetColorName};
  frame.cameraColor = graph.CreateTexture(color);
  frame.cameraDepth = graph.CreateTexture({camera.pixelWidth(), camera.pixelHeight(), GraphicsFormat::None,
                                           RenderTexture::DefaultDepthStencilFormat(), 1, DepthName});
  for (RenderPass* pass : renderer.queue_) pass->RecordRenderGraph(graph, frame);
  graph.Execute();
  record.passes = graph.passes();
  record.cameraColor = frame.cameraColor.name;
  return record;
}

}  // namespace engine::render
