#include "RenderPipelineSetup.h"

#include <algorithm>
#include <memory>

#include "camera/RadialBlurEffectRendererFeature.h"
#include "camera/RadialBlurEffectVolumeComponent.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/VolumeComponentTypes.h"
#include "filters/DroneFilterFeature.h"
#include "filters/DroneFilterPrograms.h"

namespace {

bool Listed(const char* name) {
  const auto& features = engine::render::FrameRenderer::features();
  return std::any_of(features.begin(), features.end(), [name](const auto& f) { return f->name == name; });
}

}  // namespace

void RenderPipelineSetup::Install() {
  using engine::render::FrameRenderer;
  // The reflection probes' convolution shaders.
  for (const char* shader : {"Hidden/CubeBlur", "Hidden/CubeCopy"})
    if (!engine::render::Shader::Find(shader)) engine::render::Shader::Add(shader);
  if (!Listed(RadialBlurFeatureName)) {
    auto blur = std::make_shared<RadialBlurEffectRendererFeature>();
    blur->name = RadialBlurFeatureName;
    blur->m_Material = std::make_shared<engine::render::Material>("Radial Blur");
    FrameRenderer::AddFeature(std::move(blur));
  }
  // Known by name, so the look previews can switch the speed blur off for their tiles.
  engine::render::VolumeComponentTypes::Register<RadialBlurEffectVolumeComponent>("RadialBlurEffectVolumeComponent",
                                                                                 {"enabled", "radius"});
  if (!Listed(DroneFilterFeature::FeatureName)) {
    // The photo looks, with every look's shader and the preview's, and their processor stand-ins.
    auto filters = std::make_shared<DroneFilterFeature>();
    filters->AssignBuildShaders();
    FrameRenderer::AddFeature(std::move(filters));
    DroneFilterPrograms::Register();
  }
}

std::optional<float> RenderPipelineSetup::DrawnBlurRadius(const engine::render::FrameRecord& frame) {
  using engine::render::Material;
  for (const auto& pass : frame.passes)
    if (pass.name == RadialBlurFeatureName && !pass.draws.empty())
      if (const float* radius = pass.draws.front().properties.GetFloat(Material::PropertyToID("_Radius")))
        return *radius;
  return std::nullopt;
}
