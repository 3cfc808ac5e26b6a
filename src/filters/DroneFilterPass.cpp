/*
 * Records the draws for a list of looks that run one after another on the camera colour. Prepare
 * has to run first: it picks the active looks, stores their settings in them and asks for depth if
 * one needs it. RecordRenderGraph then chains them, each output becoming the next look's source,
 * and AddDraw turns a draw into a graph pass. Execute runs later, when the graph plays back, and
 * works from a PassData copy plus the material and property block that belong to the look.
 */
#include "filters/DroneFilterPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CameraData.h"
#include "engine/render/RasterCommands.h"
#include "filters/DroneFilterComponent.h"
#include "filters/DroneFilterPreviewLink.h"
#include "filters/FilterVolumeStack.h"

using namespace engine::render;
using engine::Vector4;

namespace {

struct PassIds {
  int blitTexture = Material::PropertyToID("_BlitTexture");
  int blitScaleBias = Material::PropertyToID("_BlitScaleBias");
  int cameraDepthTexture = Material::PropertyToID("_CameraDepthTexture");
  int texelSize = Material::PropertyToID("_DF_TexelSize");
  int projScale = Material::PropertyToID("_DF_ProjScale");
  int pixelScale = Material::PropertyToID("_DF_PixelScale");
  int depthTexelSize = Material::PropertyToID("_DF_DepthTexelSize");
  int blurTexture = Material::PropertyToID("_DF_BlurTexture");
  int blurDir = Material::PropertyToID("_DF_BlurDir");
  int blurTexel = Material::PropertyToID("_DF_BlurTexel");
};

// Built on the first call, not at program start, so the name lookups don't depend on the order in
// which files initialise their statics.
const PassIds& Ids() {
  static const PassIds ids;
  return ids;
}

}  // namespace

DroneFilterPass::DroneFilterPass(std::string name, RenderPassEvent event, std::vector<DroneFilterEffect*> effects)
    : _effects(std::move(effects)) {
  profilingName = std::move(name);
  renderPassEvent = event;
  // The chain samples the camera colour, never the back buffer.
  requiresIntermediateTexture = true;
}

// The shorter side counts, so portrait and landscape agree: 3840x2160 gives 2, and 1080x1920 gives
// 1.
float DroneFilterPass::PixelScale(int width, int height) {
  return static_cast<float>(std::min(width, height)) / ReferenceHeight;
}

// At scale 1 a radius of 32 gives 32 / (4 * 4) = 2 texels; a radius of 4 would give 0.25 and is
// raised to 0.5, which keeps the taps from collapsing onto one point.
float DroneFilterPass::BlurStep(float pixelScale, float radius) {
  return std::max(0.5f, pixelScale * radius / (static_cast<float>(BlurDownsample) * BlurTapsPerRadius));
}

bool DroneFilterPass::Prepare(FilterVolumeStack& stack) {
  _active.clear();
  _needsDepth = false;
  for (DroneFilterEffect* effect : _effects) {
    if (!effect->material) continue;
    const auto* component = dynamic_cast<const DroneFilterComponent*>(stack.Get(effect->componentType));
    if (!component || !component->IsActive()) continue;
    // Points at the stack's component without owning it, so that component has to live until
    // RecordRenderGraph has passed it to fill and blurRadius.
    effect->current = component;
    _active.push_back(effect);
    _needsDepth = _needsDepth || effect->needsDepth;
  }
  ConfigureInput(_needsDepth ? PassInput::Depth : PassInput::None);
  return !_active.empty();
}

void DroneFilterPass::RecordRenderGraph(RenderGraph& graph, FrameResources& frame) {
  if (_active.empty() || frame.isActiveTargetBackBuffer || !graph.IsValid(frame.cameraColor)) return;
  // Kept between frames: a fresh copy of a long name would allocate each frame.
  thread_local TextureDesc desc;
  desc = graph.GetTextureDesc(frame.cameraColor);
  desc.msaaSamples = 1;
  desc.depthStencilFormat = GraphicsFormat::None;
  desc.clearBuffer = false;
  desc.discardBuffer = false;
  int w = desc.width, h = desc.height;
  // With a relative size mode the pixel size comes from the camera's target instead, because the
  // texel and blur sizes below need real numbers.
  if (desc.sizeMode != TextureSizeMode::Explicit && frame.cameraData) {
    w = frame.cameraData->cameraTargetDescriptor.width;
    h = frame.cameraData->cameraTargetDescriptor.height;
  }
  w = std::max(1, w), h = std::max(1, h);
  desc.sizeMode = TextureSizeMode::Explicit;
  desc.width = w, desc.height = h;

  const TextureHandle depth = _needsDepth && graph.IsValid(frame.cameraDepth) ? frame.cameraDepth : TextureHandle{};
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const Vector4 texel{1 / fw, 1 / fh, fw, fh};
  // The reciprocals of the projection's diagonal turn clip-space x and y into view-space offsets
  // per unit of depth: a 90 degree vertical field of view has p(1, 1) = 1 and gives 1.
  Vector4 proj{1, 1, 0, 0};
  const Camera* camera = frame.cameraData ? frame.cameraData->camera : nullptr;
  if (camera) {
    const engine::Matrix4x4 p = camera->projectionMatrix();
    proj = {1 / p(0, 0), 1 / p(1, 1), 0, 0};
  }
  float pixelScale = PixelScale(w, h);
  if (camera && DroneFilterPreviewLink::PreviewCamera.get() == camera)
    pixelScale = std::max(pixelScale, DroneFilterPreviewLink::PreviewPixelScale);
  // Integer division: 1920 gives 480, while a width under 4 would give 0 and is held at 1.
  const int qw = std::max(1, w / BlurDownsample), qh = std::max(1, h / BlurDownsample);
  const PassIds& ids = Ids();

  TextureHandle source = frame.cameraColor;
  for (DroneFilterEffect* effect : _active) {
    TextureDesc outputDesc = desc;
    outputDesc.name = effect->name;
    const TextureHandle output = graph.CreateTexture(outputDesc);
    effect->block.Clear();
    effect->block.SetVector(ids.texelSize, texel);
    effect->block.SetVector(ids.projScale, proj);
    effect->block.SetFloat(ids.pixelScale, pixelScale);
    // Runs after the shared values are set, so a look can override them, and before the blur texel
    // size, which it can't.
    if (effect->fill) effect->fill(*effect->current, effect->block, *effect->material);
    if (!effect->IsBlurChain()) {
      AddDraw(graph, effect->name, *effect, 0, source, output, depth, {}, {});
    } else {
      TextureDesc blurDesc = desc;
      blurDesc.width = qw, blurDesc.height = qh;
      blurDesc.name = effect->name + " Blur A";
      const TextureHandle blurA = graph.CreateTexture(blurDesc);
      blurDesc.name = effect->name + " Blur B";
      const TextureHandle blurB = graph.CreateTexture(blurDesc);
      const float step = BlurStep(pixelScale, effect->blurRadius(*effect->current));
      const float fqw = static_cast<float>(qw), fqh = static_cast<float>(qh);
      effect->block.SetVector(ids.blurTexel, {1 / fqw, 1 / fqh, fqw, fqh});
      // Four draws over two quarter-size textures: prefilter into A, blur across into B, blur down
      // back into A, then composite A with the full-size source. Each blur needs a target other
      // than the texture it reads, hence B.
      AddDraw(graph, effect->name + " Prefilter", *effect, PrefilterPass, source, blurA, depth, {}, {});
      AddDraw(graph, effect->name + " Blur X", *effect, BlurPass, blurA, blurB, {}, {}, {step / fqw, 0, 0, 0});
      AddDraw(graph, effect->name + " Blur Y", *effect, BlurPass, blurB, blurA, {}, {}, {0, step / fqh, 0, 0});
      AddDraw(graph, effect->name + " Composite", *effect, CompositePass, source, output, depth, blurA, {});
    }
    frame.cameraColor = output;
    source = output;
  }
}

void DroneFilterPass::AddDraw(RenderGraph& graph, const std::string& name, DroneFilterEffect& effect, int pass,
                              const TextureHandle& source, const TextureHandle& destination,
                              const TextureHandle& depth, const TextureHandle& blur, const Vector4& blurDir) {
  // Captured by value below, since the render function runs after this call has returned; the
  // material and block stay raw pointers and must outlive the graph's execution.
  PassData data;
  data.material = effect.material.get();
  data.block = &effect.block;
  data.sampler = effect.sampler;
  data.pass = pass;
  data.source = source;
  data.blurDir = blurDir;
  auto builder = graph.AddRasterRenderPass(name);
  builder.UseTexture(source, AccessFlags::Read);
  if (graph.IsValid(depth)) {
    data.depth = depth;
    // The depth texture's own size is kept, since it need not match the colour's.
    const TextureSize size = graph.GetTextureSize(depth);
    data.depthWidth = size.width, data.depthHeight = size.height;
    builder.UseTexture(depth, AccessFlags::Read);
  }
  if (graph.IsValid(blur)) {
    data.blur = blur;
    builder.UseTexture(blur, AccessFlags::Read);
  }
  builder.SetRenderAttachment(destination, 0, AccessFlags::Write);
  builder.SetRenderFunc([data](RasterCommands& commands) { Execute(data, commands); });
}

void DroneFilterPass::Execute(const PassData& data, RasterCommands& commands) {
  const PassIds& ids = Ids();
  MaterialPropertyBlock& block = *data.block;
  // The chain's draws share the block: each sets its own inputs just before it draws.
  block.SetTexture(ids.blitTexture, data.source);
  block.SetVector(ids.blitScaleBias, {1, 1, 0, 0});
  block.SetVector(ids.blurDir, data.blurDir);
  if (data.depth.IsValid()) {
    block.SetTexture(ids.cameraDepthTexture, data.depth);
    const float dw = static_cast<float>(data.depthWidth), dh = static_cast<float>(data.depthHeight);
    block.SetVector(ids.depthTexelSize, {1 / dw, 1 / dh, dw, dh});
  }
  if (data.blur.IsValid()) block.SetTexture(ids.blurTexture, data.blur);
  commands.BeginSample(data.sampler);
  commands.DrawProcedural(engine::Matrix4x4::identity(), *data.material, data.pass, MeshTopology::Triangles, 3, 1,
                          &block);
  commands.EndSample();
}
