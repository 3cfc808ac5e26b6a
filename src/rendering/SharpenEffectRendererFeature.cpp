#include "rendering/SharpenEffectRendererFeature.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RasterCommands.h"
#include "engine/render/RenderGraph.h"
#include "engine/render/VolumeStack.h"
#include "rendering/SharpenEffectVolumeComponent.h"

using namespace engine::render;

namespace {

// One block for every draw of the pass: it is cleared before each use.
MaterialPropertyBlock& SharedPropertyBlock() {
  static MaterialPropertyBlock block;
  return block;
}

const int kBlitTexture = Material::PropertyToID("_BlitTexture");
const int kBlitScaleBias = Material::PropertyToID("_BlitScaleBias");
const int kSharpenAmount = Material::PropertyToID("_SharpenAmount");
const int kSharpClamp = Material::PropertyToID("sharp_clamp");
const int kOffsetBias = Material::PropertyToID("offset_bias");

}  // namespace

void SharpenEffectRendererFeature::Create() {
  if (m_Material) m_FullScreenPass = std::make_unique<CustomPostRenderPass>(name, m_Material);
  else m_FullScreenPass.reset();
}

void SharpenEffectRendererFeature::AddRenderPasses(FrameRenderer& renderer, const Camera& camera) {
  if (!m_Material || !m_FullScreenPass) return;
  if (camera.cameraType == CameraType::Preview || camera.cameraType == CameraType::Reflection) return;
  auto sharpen = VolumeStack::Current<SharpenEffectVolumeComponent>();
  if (!sharpen || !sharpen->IsActive()) return;
  m_FullScreenPass->ConfigureInput(PassInput::None);
  m_FullScreenPass->renderPassEvent = RenderPassEvent::AfterRenderingPostProcessing;
  renderer.EnqueuePass(m_FullScreenPass.get());
}

SharpenEffectRendererFeature::CustomPostRenderPass::CustomPostRenderPass(std::string passName, MaterialRef material)
    : m_Material(std::move(material)) {
  profilingName = std::move(passName);
  requiresIntermediateTexture = kSampleActiveColor;
}

void SharpenEffectRendererFeature::CustomPostRenderPass::RecordRenderGraph(RenderGraph& graph, FrameResources& frame) {
  RenderGraph::RasterPassBuilder builder = graph.AddRasterRenderPass(profilingName);
  MainPassData data{m_Material, frame.cameraColor};
  TextureDesc desc = graph.GetTextureDesc(frame.cameraColor);
  desc.name = OutputName;
  desc.depthStencilFormat = GraphicsFormat::None;
  desc.clearBuffer = false;
  TextureHandle destination = graph.CreateTexture(desc);
  builder.UseTexture(data.inputTexture, AccessFlags::Read);
  builder.SetRenderAttachment(destination, 0, AccessFlags::Write);
  builder.SetRenderFunc([data](RasterCommands& commands) { ExecuteMainPass(commands, data); });
  // Everything after this pass, the final blit included, sees the sharpened image.
  frame.cameraColor = destination;
}

void SharpenEffectRendererFeature::CustomPostRenderPass::ExecuteMainPass(RasterCommands& commands,
                                                                         const MainPassData& data) {
  MaterialPropertyBlock& block = SharedPropertyBlock();
  block.Clear();
  if (data.inputTexture.IsValid()) block.SetTexture(kBlitTexture, data.inputTexture);
  block.SetVector(kBlitScaleBias, {1, 1, 0, 0});
  int pass = 0;
  if (auto sharpen = VolumeStack::Current<SharpenEffectVolumeComponent>()) {
    block.SetFloat(kSharpenAmount, sharpen->Amount());
    block.SetFloat(kSharpClamp, sharpen->MaximumSharpness());
    block.SetFloat(kOffsetBias, sharpen->Radius());
    pass = static_cast<int>(sharpen->sharpenType.value);
  }
  commands.DrawProcedural(engine::Matrix4x4::identity(), *data.material, pass, MeshTopology::Triangles, 3, 1, &block);
}
