/*
 * Builds one full-screen pass from the blur material and queues it for each camera whose volume
 * settings have the blur active. Preview and reflection cameras are skipped.
 */
#include "camera/RadialBlurEffectRendererFeature.h"

#include "camera/RadialBlurEffectVolumeComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/VolumeStack.h"

using namespace engine::render;

void RadialBlurEffectRendererFeature::Create() {
  // Without a material no pass exists, and AddRenderPasses then leaves early.
  if (m_Material) m_FullScreenPass = std::make_unique<CustomPostRenderPass>(name, m_Material);
}

void RadialBlurEffectRendererFeature::AddRenderPasses(FrameRenderer& renderer, const Camera& camera) {
  if (!m_Material || !m_FullScreenPass) return;
  if (camera.cameraType == CameraType::Preview || camera.cameraType == CameraType::Reflection) return;
  auto blur = VolumeStack::Current<RadialBlurEffectVolumeComponent>();
  if (!blur || !blur->IsActive()) return;
  m_FullScreenPass->renderPassEvent = RenderPassEvent::AfterRenderingPostProcessing;
  m_FullScreenPass->ConfigureInput(PassInput::None);
  // The renderer gets a raw pointer; this feature keeps ownership of the pass.
  renderer.EnqueuePass(m_FullScreenPass.get());
}
