#include "camera/CustomPostRenderPass.h"

#include "camera/RadialBlurEffectVolumeComponent.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/VolumeStack.h"

using namespace engine::render;

namespace {

// One block for every draw of the pass: it is cleared before each use.
MaterialPropertyBlock& SharedPropertyBlock() {
  static MaterialPropertyBlock block;
  return block;
}

const int kBlitTexture = Material::PropertyToID("_BlitTexture");
const int kBlitScaleBias = Material::PropertyToID("_BlitScaleBias");
const int kRadius = Material::PropertyToID("_Radius");

}  // namespace

CustomPostRenderPass::CustomPostRenderPass(std::string passName, MaterialRef material)
    : m_Material(std::move(material)) {
  profilingName = std::move(passName);
  requiresIntermediateTexture = kSampleActiveColor;
}

void CustomPostRenderPass::RecordRenderGraph(RenderGraph& graph, FrameResources& frame) {
  RenderGraph::RasterPassBuilder builder = graph.AddRasterRenderPass(profilingName);
  MainPassData data{m_Material, frame.cameraColor};
  TextureDesc desc = graph.GetTextureDesc(frame.cameraColor);
  desc.name = OutputName;
  desc.depthStencilFormat = GraphicsFormat::None;
  TextureHandle destination = graph.CreateTexture(desc);
  builder.UseTexture(data.inputTexture, AccessFlags::Read);
  builder.SetRenderAttachment(destination, 0, AccessFlags::Write);
  builder.SetRenderFunc([data](RasterCommands& commands) { ExecuteMainPass(commands, data); });
  frame.cameraColor = destination;
}

void CustomPostRenderPass::ExecuteMainPass(RasterCommands& commands, const MainPassData& data) {
  MaterialPropertyBlock& block = SharedPropertyBlock();
  block.Clear();
  if (data.inputTexture.IsValid()) block.SetTexture(kBlitTexture, data.inputTexture);
  block.SetVector(kBlitScaleBias, {1, 1, 0, 0});
  if (auto blur = VolumeStack::Current<RadialBlurEffectVolumeComponent>()) block.SetFloat(kRadius, blur->radius.value);
  commands.DrawProcedural(engine::Matrix4x4::identity(), *data.material, 0, MeshTopology::Triangles, 3, 1, &block);
}
