/*
 * Chooses, for the camera being rendered, between a plain and a blurred full-screen drop pass and
 * queues it. Create builds the pass, and AddRenderPasses copies the current settings into it and
 * picks its place in the frame. When the graph is recorded, the plain form is left to the base
 * class, while RecordBlurred declares the textures and ExecuteBlurredPass later issues the draw.
 * The blurred form depends on the glass blur having stored its result in the same frame's data
 * before this pass is recorded.
 */
#include "rendering/RainDropsEffectRendererFeature.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/VolumeStack.h"
#include "rendering/RainDropsEffectVolumeComponent.h"
#include "rendering/RainDropsSimulator.h"
#include "rendering/WindshieldBlurFeature.h"

using namespace engine::render;

namespace {

const int kBlitScaleBias = Material::PropertyToID("_BlitScaleBias");
const int kNormalMap = Material::PropertyToID("_NormalMap");
const int kDistortionIntensity = Material::PropertyToID("_Distortion_Intensity");
const int kLighten = Material::PropertyToID("_Lighten");
const int kRainDropsBlurTexture = Material::PropertyToID("_RainDropsBlurTexture");
const int kDropOpacityEdge = Material::PropertyToID("_DropOpacityEdge");

using WindshieldEffects::WindshieldBlurFeature;

}  // namespace

// The blurred material may be null; AddRenderPasses then keeps to the plain form.
RainDropsEffectRendererFeature::CustomPostRenderPass::CustomPostRenderPass(std::string passName, MaterialRef material,
                                                                           MaterialRef blurredMaterial)
    : CameraColorPostPass(std::move(passName), std::move(material)), m_BlurredMaterial(std::move(blurredMaterial)) {}

void RainDropsEffectRendererFeature::Create() {
  m_BlurredMaterial = m_BlurredShader ? Material::CreateHidden(m_BlurredShader) : nullptr;
  m_FullScreenPass = m_Material ? std::make_unique<CustomPostRenderPass>(name, m_Material, m_BlurredMaterial) : nullptr;
}

void RainDropsEffectRendererFeature::Dispose() {
  m_BlurredMaterial = nullptr;
  // The pass holds its own reference, so it has to be cleared too. The pass itself stays and falls
  // back to the plain form.
  if (m_FullScreenPass) m_FullScreenPass->m_BlurredMaterial = nullptr;
}

void RainDropsEffectRendererFeature::AddRenderPasses(FrameRenderer& renderer, const Camera& camera) {
  if (!m_Material || !m_FullScreenPass) return;
  if (camera.cameraType == CameraType::Preview || camera.cameraType == CameraType::Reflection) return;
  auto effect = VolumeStack::Current<RainDropsEffectVolumeComponent>();
  if (!effect || !effect->IsActive()) return;
  CustomPostRenderPass& pass = *m_FullScreenPass;
  pass.dropOpacityEdge = m_DropOpacityEdge;
  // Set again on each call, because the same pass object serves all cameras and the settings may
  // have changed.
  pass.blurred = m_BlurredScreen && m_BlurredMaterial;
  if (pass.blurred) {
    // Asks for the blur only when a simulator exists, since without one there are no drops to show
    // it in.
    if (RainDropsSimulator::Instance()) WindshieldBlurFeature::RequestForRainDrops();
    pass.renderPassEvent = RenderPassEvent::BeforeRenderingPostProcessing;
  } else {
    pass.renderPassEvent = RenderPassEvent::AfterRenderingPostProcessing;
  }
  pass.ConfigureInput(PassInput::None);
  renderer.EnqueuePass(&pass);
}

void RainDropsEffectRendererFeature::CustomPostRenderPass::RecordRenderGraph(RenderGraph& graph,
                                                                             FrameResources& frame) {
  if (blurred)
    RecordBlurred(graph, frame);
  else
    CameraColorPostPass::RecordRenderGraph(graph, frame);
}

void RainDropsEffectRendererFeature::CustomPostRenderPass::RecordBlurred(RenderGraph& graph, FrameResources& frame) {
  // The glass blur's last level of this frame; without it no drops are drawn this frame.
  const auto* blurData = frame.frameData.Get<WindshieldBlurFeature::BlurData>();
  if (!blurData || !graph.IsValid(blurData->texture)) return;
  const TextureHandle blur = blurData->texture;
  RenderGraph::RasterPassBuilder builder = graph.AddRasterRenderPass(profilingName);
  // Gathers what the draw needs by value; the normal map's handle stays invalid unless the
  // material has one.
  BlurredPassData data{m_BlurredMaterial, m_Material, blur, dropOpacityEdge, {}};
  builder.UseTexture(blur, AccessFlags::Read);
  if (RenderTextureRef normalMap = m_Material->GetTexture(kNormalMap)) {
    data.normalMap = graph.ImportTexture(normalMap);
    builder.UseTexture(data.normalMap, AccessFlags::Read);
  }
  // ReadWrite keeps the frame's existing colour, which has to survive where no drop covers it.
  builder.SetRenderAttachment(frame.cameraColor, 0, AccessFlags::ReadWrite);
  // Captured by copy, because the function runs after this method has returned and its locals are
  // gone.
  builder.SetRenderFunc([data](RasterCommands& commands) { ExecuteBlurredPass(commands, data); });
}

void RainDropsEffectRendererFeature::CustomPostRenderPass::ExecuteBlurredPass(RasterCommands& commands,
                                                                              const BlurredPassData& data) {
  // The source material had no normal map: the simulator has let its textures go.
  if (!data.normalMap.IsValid()) return;
  // The block is shared, so it is cleared first; otherwise values from an earlier draw would carry
  // over into this one.
  MaterialPropertyBlock& block = SharedPropertyBlock();
  block.Clear();
  block.SetVector(kBlitScaleBias, {1, 1, 0, 0});
  block.SetTexture(kNormalMap, data.normalMap);
  // The look is read from the source material at draw time, so a change there reaches both forms.
  block.SetFloat(kDistortionIntensity, data.sourceMaterial->GetFloat(kDistortionIntensity));
  block.SetFloat(kLighten, data.sourceMaterial->GetFloat(kLighten));
  block.SetTexture(kRainDropsBlurTexture, data.blurTexture);
  block.SetFloat(kDropOpacityEdge, data.dropOpacityEdge);
  // Three vertices make one triangle that covers the screen, with no mesh needed.
  commands.DrawProcedural(engine::Matrix4x4::identity(), *data.material, 0, MeshTopology::Triangles, 3, 1, &block);
}
