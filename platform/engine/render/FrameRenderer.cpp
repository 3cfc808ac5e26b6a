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

// The latest frame's records, kept with their storage: a frame of the same shape as the one
// before writes into the same strings and lists. Entries past `count` are stale until read.
struct Frames {
  int frame = -1;
  size_t count = 0;
  std::vector<FrameRecord> records;
};

Frames& LastFrame() {
  static Frames frames;
  return frames;
}

// What one render works in, kept between frames. One per depth: a feature or handler may
// render another camera from inside a render.
struct Workspace {
  std::vector<std::shared_ptr<RenderFeature>> features;
  FrameRenderer renderer;
  RenderGraph graph;
  FrameResources frame;
  FrameRecord record;
  TextureDesc color, depth;
};

struct Workspaces {
  std::vector<std::unique_ptr<Workspace>> byDepth;
  size_t depth = 0;
};

Workspaces& Kept() {
  static Workspaces kept;
  return kept;
}

// The i-th entry of a list being rewritten in place, made when the list is too short.
template <class T>
T& Slot(std::vector<T>& list, size_t i) {
  if (i >= list.size()) list.resize(i + 1);
  return list[i];
}

const bool registered = OnReset([] {
  LastFrame() = Frames{};
  Kept() = Workspaces{};
});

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

const std::vector<FrameRecord>& FrameRenderer::lastFrame() {
  auto& frames = LastFrame();
  frames.records.resize(frames.count);
  return frames.records;
}

void FrameRenderer::Record(const FrameRecord& frame) {
  auto& frames = LastFrame();
  if (frames.frame != Time::frameCount()) {
    frames.frame = Time::frameCount();
    frames.count = 0;
  }
  // Assigned, not pushed: the entry keeps the storage of the record it held last frame.
  Slot(frames.records, frames.count++) = frame;
}

FrameRecord FrameRenderer::Render(const Camera& camera) { return RenderInFrame(camera, -1); }

FrameRecord FrameRenderer::RenderFace(const Camera& camera, int face) { return RenderInFrame(camera, face); }

const FrameRecord& FrameRenderer::RenderInFrame(const Camera& camera, int face) {
  Workspaces& kept = Kept();
  if (kept.depth == kept.byDepth.size()) kept.byDepth.push_back(std::make_unique<Workspace>());
  Workspace& work = *kept.byDepth[kept.depth];
  struct Depth {
    size_t& depth;
    ~Depth() { --depth; }
  } nested{++kept.depth};
  // Held for the whole render: a handler or feature may swap the active asset.
  auto asset = RenderPipelineAsset::current();
  FrameRenderer& renderer = work.renderer;
  renderer.queue_.clear();
  renderer.cameraData_ = CameraData::Resolve(camera, asset.get());
  renderer.cameraData_.cubemapFace = face;
  RenderPipelineManager::beginCameraRendering.Raise(camera);
  if (RendererData* data = asset ? asset->GetRenderer(renderer.cameraData_.rendererIndex) : nullptr) {
    // A copy: a feature may change the renderer's list while it is asked.
    auto& features = work.features;
    features = data->rendererFeatures;
    for (const auto& feature : features)
      if (feature->isActive) feature->AddRenderPasses(renderer, camera);
    // The renderer's list holds them; the copy keeps none alive past the render.
    features.clear();
  }
  // By event, equal events as enqueued: an insertion sort is stable without the buffer a
  // stable sort asks for, and a camera has a handful of passes.
  auto& queue = renderer.queue_;
  for (size_t i = 1; i < queue.size(); ++i)
    for (size_t j = i; j > 0 && queue[j]->renderPassEvent < queue[j - 1]->renderPassEvent; --j)
      std::swap(queue[j], queue[j - 1]);

  FrameRecord& record = work.record;
  record.cameraData = renderer.cameraData_;
  record.intermediateColor = false;
  size_t enqueued = 0;
  for (const RenderPass* pass : renderer.queue_) {
    EnqueuedPass& entry = Slot(record.enqueued, enqueued++);
    entry.pass = pass;
    entry.name = pass->profilingName;
    entry.event = pass->renderPassEvent;
    entry.input = pass->input();
    record.intermediateColor = record.intermediateColor || pass->requiresIntermediateTexture;
  }
  record.enqueued.resize(enqueued);
  const TextureDesc& target = renderer.cameraData_.cameraTargetDescriptor;
  RenderGraph& graph = work.graph;
  graph.Begin(target.width, target.height);
  // Every field is set again below; the frame data was dropped when the last render ended.
  FrameResources& frame = work.frame;
  frame.cameraData = &renderer.cameraData_;
  frame.isActiveTargetBackBuffer = !record.intermediateColor && !renderer.cameraData_.targetTexture;
  // The camera's own targets exist before the frame and outlive it.
  TextureDesc& color = work.color;
  color = target;
  color.depthStencilFormat = GraphicsFormat::None;
  color.name = record.intermediateColor ? IntermediateColorName : TargetColorName;
  frame.cameraColor = graph.ImportTexture(color);
  TextureDesc& depth = work.depth;
  depth = target;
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
  size_t buffers = 0;
  for (const auto& [event, buffer] : camera.commandBuffers()) {
    Graphics::ExecuteCommandBuffer(*buffer);
    Slot(record.commandBuffers, buffers++) = buffer->name;
  }
  record.commandBuffers.resize(buffers);
  Record(record);
  RenderPipelineManager::endCameraRendering.Raise(camera);
  // The camera's frame ends here: what its passes shared goes (and a deleter given with it runs).
  frame.frameData = FrameData{};
  return record;
}

}  // namespace engine::render
