#include "RenderPipelineSetup.h"

#include <algorithm>
#include <memory>

#include "camera/RadialBlurEffectRendererFeature.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "filters/DroneFilterFeature.h"
#include "filters/DroneFilterPrograms.h"
#include "rendering/WindshieldBlurFeature.h"
#include "rendering/WindshieldBlurPrograms.h"
#include "rendering/WindshieldMeshRendererFeature.h"

namespace {

bool Listed(const char* name) {
  const auto& features = engine::render::FrameRenderer::features();
  return std::any_of(features.begin(), features.end(), [name](const auto& f) { return f->name == name; });
}

}  // namespace

void RenderPipelineSetup::Install() {
  using engine::render::FrameRenderer;
  using WindshieldEffects::WindshieldBlurFeature;
  // The reflection probes' convolution shaders.
  for (const char* shader : {"Hidden/CubeBlur", "Hidden/CubeCopy"})
    if (!engine::render::Shader::Find(shader)) engine::render::Shader::Add(shader);
  if (!Listed(RadialBlurFeatureName)) {
    auto blur = std::make_shared<RadialBlurEffectRendererFeature>();
    blur->name = RadialBlurFeatureName;
    blur->m_Material = std::make_shared<engine::render::Material>("Radial Blur");
    FrameRenderer::AddFeature(std::move(blur));
  }
  if (!Listed(DroneFilterFeature::FeatureName)) {
    // The photo looks, with every look's shader and the preview's, and their processor stand-ins.
    auto filters = std::make_shared<DroneFilterFeature>();
    filters->AssignBuildShaders();
    FrameRenderer::AddFeature(std::move(filters));
    DroneFilterPrograms::Register();
  }
  if (!Listed(GlassBlurFeatureName)) {
    // The blur shader ships with the build; its passes also run on the processor for pixel frames.
    engine::render::Shader::Add(WindshieldBlurFeature::BlurShaderName, {}, 3);
    WindshieldEffects::WindshieldBlurPrograms::Register();
    auto glass = std::make_shared<WindshieldBlurFeature>();
    glass->name = GlassBlurFeatureName;
    FrameRenderer::AddFeature(std::move(glass));
  }
  // After the blur: at the same frame point the grab must see the scene without the glass.
  if (!Listed(WindshieldMeshFeatureName)) {
    auto meshes = std::make_shared<WindshieldEffects::WindshieldMeshRendererFeature>();
    meshes->name = WindshieldMeshFeatureName;
    FrameRenderer::AddFeature(std::move(meshes));
  }
}

int RenderPipelineSetup::DrawnGlassBlurLevels(const engine::render::FrameRecord& frame) {
  int levels = 0;
  for (const auto& pass : frame.passes)
    if (!pass.culled && pass.name.ends_with(" Vertical") && !pass.draws.empty() &&
        pass.draws.front().shader == WindshieldEffects::WindshieldBlurFeature::BlurShaderName)
      ++levels;
  return levels;
}

std::optional<float> RenderPipelineSetup::DrawnBlurRadius(const engine::render::FrameRecord& frame) {
  using engine::render::Material;
  for (const auto& pass : frame.passes)
    if (pass.name == RadialBlurFeatureName && !pass.draws.empty())
      if (const float* radius = pass.draws.front().properties.GetFloat(Material::PropertyToID("_Radius")))
        return *radius;
  return std::nullopt;
}
