/*
 * Queues a full-screen sharpen pass for the cameras that pass its checks. Create builds the pass
 * from the material, AddRenderPasses decides per camera whether to enqueue it, and SharpenValues
 * fills the property block and picks the shader pass at draw time.
 */
#include "rendering/SharpenEffectRendererFeature.h"

#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/VolumeStack.h"
#include "rendering/SharpenEffectVolumeComponent.h"

using namespace engine::render;

namespace {

const int kSharpenAmount = Material::PropertyToID("_SharpenAmount");
const int kSharpClamp = Material::PropertyToID("sharp_clamp");
const int kOffsetBias = Material::PropertyToID("offset_bias");

// Read when the pass draws, so the frame's own volume values reach the shader.
int SharpenValues(MaterialPropertyBlock& block) {
  auto sharpen = VolumeStack::Current<SharpenEffectVolumeComponent>();
  // Without a sharpen component the block stays untouched and shader pass 0 is returned.
  if (!sharpen) return 0;
  block.SetFloat(kSharpenAmount, sharpen->Amount());
  block.SetFloat(kSharpClamp, sharpen->MaximumSharpness());
  block.SetFloat(kOffsetBias, sharpen->Radius());
  return static_cast<int>(sharpen->sharpenType.value);
}

}  // namespace

void SharpenEffectRendererFeature::Create() {
  // The pass exists only while there is a material, so calling Create again after clearing the
  // material drops the old pass.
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
  // The renderer gets a raw pointer while the feature keeps ownership, so m_FullScreenPass must
  // not be reset while it is queued.
  renderer.EnqueuePass(m_FullScreenPass.get());
}

SharpenEffectRendererFeature::CustomPostRenderPass::CustomPostRenderPass(std::string passName, MaterialRef material)
    : CameraColorPostPass(std::move(passName), std::move(material), SharpenValues) {}
