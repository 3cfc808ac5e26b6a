#include "camera/CustomPostRenderPass.h"

#include "camera/RadialBlurEffectVolumeComponent.h"
#include "engine/render/VolumeStack.h"

using namespace engine::render;

namespace {

const int kRadius = Material::PropertyToID("_Radius");

// Read when the pass draws, so the frame's own blur radius reaches the shader.
int RadialBlurValues(MaterialPropertyBlock& block) {
  if (auto blur = VolumeStack::Current<RadialBlurEffectVolumeComponent>()) block.SetFloat(kRadius, blur->radius.value);
  return 0;
}

}  // namespace

CustomPostRenderPass::CustomPostRenderPass(std::string passName, MaterialRef material)
    : CameraColorPostPass(std::move(passName), std::move(material), RadialBlurValues) {}
