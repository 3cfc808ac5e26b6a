/*
 * Records the preview's tap and replay, one mode per pass object, around the textures held in
 * DroneFilterPreviewLink. A tap pass reads the source camera's colour and depth and writes both
 * textures; a replay pass reads them back and writes the preview camera's targets. Both fill a
 * PassData and leave the drawing to the shared Execute, which binds whichever handles are valid.
 * The class doesn't itself compare cameras, so the caller has to enqueue each mode for the right
 * one.
 */
#include "filters/DroneFilterPreviewPass.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/CameraData.h"
#include "engine/render/RasterCommands.h"
#include "filters/DroneFilterPreviewLink.h"

using namespace engine::render;

namespace {

struct PreviewIds {
  int blitTexture = Material::PropertyToID("_BlitTexture");
  int blitScaleBias = Material::PropertyToID("_BlitScaleBias");
  int cameraDepthTexture = Material::PropertyToID("_CameraDepthTexture");
  int texelSize = Material::PropertyToID("_DF_TexelSize");
  int tapColor = Material::PropertyToID("_DF_TapColor");
  int tapDepth = Material::PropertyToID("_DF_TapDepth");
  int tapCrop = Material::PropertyToID("_DF_TapCrop");
  int tapStep = Material::PropertyToID("_DF_TapStep");
};

const PreviewIds& Ids() {
  static const PreviewIds ids;
  return ids;
}

// A reference can be set while its texture isn't created on the GPU, so both are checked before an
// import.
bool Live(const RenderTextureRef& texture) { return texture && texture->IsCreated(); }

}  // namespace

DroneFilterPreviewPass::DroneFilterPreviewPass(Mode mode, MaterialRef material)
    : _mode(mode), _material(std::move(material)) {
  if (mode == Mode::Tap) {
    profilingName = "Drone Filters Preview Tap";
    // One step before the HDR chain: the tap sees neither the looks nor post-processing.
    renderPassEvent = RenderPassEvent::BeforeRenderingPostProcessing - 1;
    requiresIntermediateTexture = true;
    ConfigureInput(PassInput::Depth);
  } else {
    profilingName = "Drone Filters Preview Replay";
    renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
  }
}

void DroneFilterPreviewPass::RecordRenderGraph(RenderGraph& graph, FrameResources& frame) {
  if (!_material) return;
  if (_mode == Mode::Tap)
    RecordTap(graph, frame);
  else
    RecordReplay(graph, frame);
}

void DroneFilterPreviewPass::RecordTap(RenderGraph& graph, FrameResources& frame) {
  if (!DroneFilterPreviewLink::TapReady()) return;
  const RenderTextureRef& tapColor = DroneFilterPreviewLink::TapColor;
  const RenderTextureRef& tapDepth = DroneFilterPreviewLink::TapDepth;
  if (!graph.IsValid(frame.cameraColor) || !graph.IsValid(frame.cameraDepth) || !Live(tapColor) || !Live(tapDepth))
    return;
  const TextureDesc& desc = graph.GetTextureDesc(frame.cameraColor);
  int w = desc.width, h = desc.height;
  if (desc.sizeMode != TextureSizeMode::Explicit && frame.cameraData)
    w = frame.cameraData->cameraTargetDescriptor.width, h = frame.cameraData->cameraTargetDescriptor.height;
  const float fw = static_cast<float>(std::max(1, w)), fh = static_cast<float>(std::max(1, h));
  const engine::Vector4 crop = DroneFilterPreviewLink::TapCrop;
  const PreviewIds& ids = Ids();
  _block.Clear();
  _block.SetVector(ids.texelSize, {1 / fw, 1 / fh, fw, fh});
  _block.SetVector(ids.tapCrop, crop);
  // A quarter of one tap texel, in source coordinates: a crop width of 0.5 and a 256-wide tap give
  // 0.5 * 0.25 / 256. The CPU preview program recovers the tap size from this value, so the 0.25
  // must match there.
  _block.SetVector(ids.tapStep, {crop.x * 0.25f / static_cast<float>(std::max(1, tapColor->width())),
                                 crop.y * 0.25f / static_cast<float>(std::max(1, tapColor->height())), 0, 0});
  const TextureHandle colorTarget = graph.ImportTexture(tapColor);
  const TextureHandle depthTarget = graph.ImportTexture(tapDepth);

  // The source is set and the tap handles stay empty, so Execute binds the camera colour alone.
  PassData colour{_material.get(), &_block, TapColourPass, frame.cameraColor, {}, {}, {}};
  auto first = graph.AddRasterRenderPass("Drone Filters Preview Tap Colour");
  first.UseTexture(frame.cameraColor, AccessFlags::Read);
  first.SetRenderAttachment(colorTarget, 0, AccessFlags::Write);
  // The target is an imported texture whose reader, the replay, isn't declared here; culling might
  // otherwise drop the pass as unused.
  first.AllowPassCulling(false);
  first.SetRenderFunc([colour](RasterCommands& commands) { Execute(colour, commands); });

  PassData depth{_material.get(), &_block, TapDepthPass, frame.cameraColor, frame.cameraDepth, {}, {}};
  auto second = graph.AddRasterRenderPass("Drone Filters Preview Tap Depth");
  // Execute binds the colour as the draw's source here too, so this read has to be declared along
  // with the depth's.
  second.UseTexture(frame.cameraColor, AccessFlags::Read);
  second.UseTexture(frame.cameraDepth, AccessFlags::Read);
  second.SetRenderAttachment(depthTarget, 0, AccessFlags::Write);
  second.AllowPassCulling(false);
  second.SetRenderFunc([depth](RasterCommands& commands) { Execute(depth, commands); });

  // Set once both passes are recorded; an early return above leaves the old frame number in place.
  DroneFilterPreviewLink::LastTapFrame = engine::Time::frameCount();
}

void DroneFilterPreviewPass::RecordReplay(RenderGraph& graph, FrameResources& frame) {
  const RenderTextureRef& tapColor = DroneFilterPreviewLink::TapColor;
  const RenderTextureRef& tapDepth = DroneFilterPreviewLink::TapDepth;
  // TapReady isn't asked: live textures are enough, so the last tap can still be replayed after
  // TapRequested goes false.
  if (!Live(tapColor) || !Live(tapDepth) || !graph.IsValid(frame.cameraColor) || !graph.IsValid(frame.cameraDepth))
    return;
  _block.Clear();
  const TextureHandle colorSource = graph.ImportTexture(tapColor);
  const TextureHandle depthSource = graph.ImportTexture(tapDepth);
  PassData replay{_material.get(), &_block, ReplayPass, {}, {}, colorSource, depthSource};
  auto builder = graph.AddRasterRenderPass("Drone Filters Preview Replay");
  builder.UseTexture(colorSource, AccessFlags::Read);
  builder.UseTexture(depthSource, AccessFlags::Read);
  builder.SetRenderAttachment(frame.cameraColor, 0, AccessFlags::Write);
  // Written together with the colour, so that depth-based looks on the preview camera see the
  // tapped scene's distances.
  builder.SetRenderAttachmentDepth(frame.cameraDepth, AccessFlags::Write);
  builder.AllowPassCulling(false);
  builder.SetRenderFunc([replay](RasterCommands& commands) { Execute(replay, commands); });
}

void DroneFilterPreviewPass::Execute(const PassData& data, RasterCommands& commands) {
  const PreviewIds& ids = Ids();
  MaterialPropertyBlock& block = *data.block;
  block.SetVector(ids.blitScaleBias, {1, 1, 0, 0});
  // Draws leave the handles they don't use invalid, which lets one function serve the three shader
  // passes.
  if (data.source.IsValid()) block.SetTexture(ids.blitTexture, data.source);
  if (data.depth.IsValid()) block.SetTexture(ids.cameraDepthTexture, data.depth);
  if (data.tapColor.IsValid()) block.SetTexture(ids.tapColor, data.tapColor);
  if (data.tapDepth.IsValid()) block.SetTexture(ids.tapDepth, data.tapDepth);
  commands.DrawProcedural(engine::Matrix4x4::identity(), *data.material, data.pass, MeshTopology::Triangles, 3, 1,
                          &block);
}
