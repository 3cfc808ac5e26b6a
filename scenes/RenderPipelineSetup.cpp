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
#include "rendering/RainDropsCpuPrograms.h"
#include "rendering/RainDropsEffectRendererFeature.h"
#include "rendering/RainDropsNormalMapFeature.h"
#include "rendering/SharpenEffectRendererFeature.h"
#include "rendering/SharpenProgram.h"
#include "rendering/WindshieldBlurFeature.h"
#include "rendering/WindshieldBlurPrograms.h"
#include "rendering/WindshieldGlassCpuPrograms.h"
#include "rendering/WindshieldMeshRendererFeature.h"
#include "rendering/WindshieldRainCpuPrograms.h"

namespace {

bool Listed(const char* name) {
  const auto& features = engine::render::FrameRenderer::features();
  return std::any_of(features.begin(), features.end(), [name](const auto& f) { return f->name == name; });
}

// The lens drops' look, as the screen material's asset holds it.
constexpr float kLensDistortion = 0.04f;
constexpr float kLensLighten = 0.15f;

void AddLensDrops() {
  using engine::render::FrameRenderer;
  using engine::render::Material;
  using engine::render::Shader;
  // The drops go over the picture the speed blur has already smeared.
  auto normalMap = std::make_shared<RainDropsNormalMapFeature>();
  normalMap->name = RenderPipelineSetup::RainDropsNormalMapFeatureName;
  FrameRenderer::AddFeature(std::move(normalMap));
  auto screen = std::make_shared<RainDropsEffectRendererFeature>();
  screen->name = RenderPipelineSetup::RainDropsEffectFeatureName;
  screen->m_Material = std::make_shared<Material>(Shader::Add(RainDropsCpuPrograms::ScreenShader));
  screen->m_Material->name = "Lens Rain Drops";
  screen->m_Material->SetFloat(Material::PropertyToID("_Distortion_Intensity"), kLensDistortion);
  screen->m_Material->SetFloat(Material::PropertyToID("_Lighten"), kLensLighten);
  // Blurred: each drop shows the glass blur's picture of the frame, which the feature asks for.
  screen->m_BlurredShader = Shader::Add(RainDropsCpuPrograms::BlurredScreenShader);
  FrameRenderer::AddFeature(std::move(screen));
  Shader::Add(RainDropsCpuPrograms::DropShader);
  Shader::Add(RainDropsCpuPrograms::DecayShader);
  RainDropsCpuPrograms::Register();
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
  if (!Listed(RainDropsEffectFeatureName)) AddLensDrops();
  if (!Listed(SharpenFeatureName)) {
    // The sharpen runs after every post-processing pass, the speed blur's included.
    SharpenProgram::Register();
    auto sharpen = std::make_shared<SharpenEffectRendererFeature>();
    sharpen->name = SharpenFeatureName;
    sharpen->m_Material = engine::render::Material::CreateHidden(
        engine::render::Shader::Add(SharpenEffectRendererFeature::ShaderName, {}, 3));
    FrameRenderer::AddFeature(std::move(sharpen));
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
    // Pixel frames show the droplets: drawn into each glass's height map, then on the glass.
    WindshieldRainCpuPrograms::Register();
    WindshieldGlassCpuPrograms::Register();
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

engine::render::MaterialRef RenderPipelineSetup::LensDropsMaterial() {
  for (const auto& feature : engine::render::FrameRenderer::features())
    if (feature->name == RainDropsEffectFeatureName)
      if (auto* screen = dynamic_cast<RainDropsEffectRendererFeature*>(feature.get())) return screen->m_Material;
  return nullptr;
}

std::optional<float> RenderPipelineSetup::DrawnBlurRadius(const engine::render::FrameRecord& frame) {
  using engine::render::Material;
  for (const auto& pass : frame.passes)
    if (pass.name == RadialBlurFeatureName && !pass.draws.empty())
      if (const float* radius = pass.draws.front().properties.GetFloat(Material::PropertyToID("_Radius")))
        return *radius;
  return std::nullopt;
}
