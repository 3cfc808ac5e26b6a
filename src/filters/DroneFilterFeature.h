#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/Shader.h"
#include "engine/render/VolumeComponent.h"
#include "filters/DroneFilterEffect.h"
#include "filters/DroneFilterPass.h"
#include "filters/DroneFilterPreviewPass.h"
#include "filters/EffectSlot.h"
#include "filters/FilterVolumeStack.h"

class GrainFilter;

/// The photo looks on a renderer: per camera it reads the blended volumes, and draws the active
/// looks as an HDR chain just before post-processing and an LDR chain just after it. It also
/// queues the preview tap and replay on the cameras the preview hand-off names.
class DroneFilterFeature : public engine::render::RenderFeature {
 public:
  static constexpr const char* FeatureName = "Drone Filters";
  static constexpr const char* KeywordDesaturate = "_DESATURATE";
  static constexpr const char* KeywordKeepColor = "_KEEP_COLOR";
  static constexpr const char* KeywordRadial = "_RADIAL";
  static constexpr const char* PaletteKeywords[4] = {"_PALETTE_GAMEBOY", "_PALETTE_PICO8", "_PALETTE_CGA",
                                                     "_PALETTE_GREY4"};
  static constexpr const char* PreviewShaderName = "Hidden/DroneFilters/Preview";

  DroneFilterFeature() { name = FeatureName; }

  // Depth looks
  EffectSlot _depthGrade, _depthSlice, _glowBoost, _depthHalftone;
  // Colour looks
  EffectSlot _poster, _paletteDither, _lumaSplit;
  // Stylize
  EffectSlot _inkOutline, _cel, _depthDispersion;
  // Film
  EffectSlot _clarity, _halation, _grain;
  // Preview: empty on a renderer that draws no preview tiles.
  engine::render::ShaderRef _previewShader;

  /// Every slot given the build's shader of its look ("Hidden/DroneFilters/<look>"), and the
  /// preview shader; the shaders are added to the build when missing.
  void AssignBuildShaders();

  void Create() override;
  void AddRenderPasses(engine::render::FrameRenderer& renderer, const engine::render::Camera& camera) override;
  void Dispose() override;

  const DroneFilterPass* hdrPass() const { return _hdrPass.get(); }
  const DroneFilterPass* ldrPass() const { return _ldrPass.get(); }
  const DroneFilterPreviewPass* tapPass() const { return _tapPass.get(); }
  const DroneFilterPreviewPass* replayPass() const { return _replayPass.get(); }
  const std::vector<engine::render::MaterialRef>& materials() const { return _materials; }
  /// The created looks of each chain, in drawing order.
  std::vector<const DroneFilterEffect*> hdrEffects() const;
  std::vector<const DroneFilterEffect*> ldrEffects() const;

  // The property writers: each writes its look's shader values and sets its keywords.
  static void FillGlowBoost(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                            engine::render::Material&);
  static void FillHalation(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                           engine::render::Material&);
  static void FillDepthDispersion(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                                  engine::render::Material&);
  static void FillClarity(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                          engine::render::Material&);
  static void FillDepthGrade(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                             engine::render::Material&);
  static void FillDepthSlice(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                             engine::render::Material&);
  static void FillLumaSplit(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                            engine::render::Material&);
  static void FillPoster(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                         engine::render::Material&);
  static void FillPaletteDither(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                                engine::render::Material&);
  static void FillDepthHalftone(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                                engine::render::Material&);
  static void FillCel(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                      engine::render::Material&);
  static void FillInkOutline(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                             engine::render::Material&);
  static void FillGrain(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                        engine::render::Material&);

  /// A colour as the shaders take it: through the sRGB-to-linear curve in linear colour space
  /// (alpha unchanged), as it is in gamma space.
  static engine::Vector4 Linear(const engine::Color& color);
  /// The grain offset of the component now (unscaled time, rendered frames).
  static engine::Vector4 GrainRoll(const GrainFilter& grain);
  /// The grain offset for a step: (x, y, 0, 0) with x and y in 0..1024; zero when not animated.
  /// `rate` above 0 steps with the seconds, 0 with the rendered frames.
  static engine::Vector4 GrainRoll(bool animated, float rate, double unscaledSeconds, int renderedFrames);

 private:
  void AddEffect(std::vector<std::unique_ptr<DroneFilterEffect>>& list, const EffectSlot& slot, const char* look,
                 std::type_index type, bool needsDepth, DroneFilterEffect::Writer fill,
                 DroneFilterEffect::RadiusOf blurRadius = {});
  void DestroyMaterials();

  std::vector<std::unique_ptr<DroneFilterEffect>> _hdrEffects, _ldrEffects;
  std::unique_ptr<DroneFilterPass> _hdrPass, _ldrPass;
  std::unique_ptr<DroneFilterPreviewPass> _tapPass, _replayPass;
  std::vector<engine::render::MaterialRef> _materials;
  FilterVolumeStack _stack;
};
