/*
 * Builds the looks from their shader slots and queues the passes that draw them.
 * AssignBuildShaders fills the slots, and has to run before Create when nothing else fills them,
 * because a slot without a shader yields no effect. Create makes the effects with their materials
 * and hands plain pointers to the HDR and LDR passes. AddRenderPasses then evaluates the volumes
 * for one camera and enqueues what that camera needs. The effect lists own what the passes point
 * to, so the two are always rebuilt or dropped together.
 */
#include "filters/DroneFilterFeature.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/CameraData.h"
#include "engine/render/FrameRenderer.h"
#include "filters/CelFilter.h"
#include "filters/ClarityFilter.h"
#include "filters/DepthDispersionFilter.h"
#include "filters/DepthGradeFilter.h"
#include "filters/DepthHalftoneFilter.h"
#include "filters/DepthSliceFilter.h"
#include "filters/DroneFilterPreviewLink.h"
#include "filters/DroneFilterTypes.h"
#include "filters/GlowBoostFilter.h"
#include "filters/GrainFilter.h"
#include "filters/HalationFilter.h"
#include "filters/InkOutlineFilter.h"
#include "filters/LumaSplitFilter.h"
#include "filters/PaletteDitherFilter.h"
#include "filters/PosterFilter.h"

using namespace engine::render;

namespace {

std::type_index TypeOf(const std::type_info& info) { return std::type_index(info); }

// A shader already registered under the name is returned as it is, and the keywords and pass count
// given here are then ignored. Repeated calls therefore add nothing twice.
ShaderRef BuildShader(const std::string& name, std::vector<std::string> keywords, int passes) {
  if (ShaderRef found = Shader::Find(name)) return found;
  return Shader::Add(name, std::move(keywords), passes);
}

// Drops the spaces of the display name: "Glow Boost" gives "Hidden/DroneFilters/GlowBoost".
std::string LookShaderName(const char* look) {
  std::string name = "Hidden/DroneFilters/";
  for (const char* c = look; *c; ++c)
    if (*c != ' ') name += *c;
  return name;
}

}  // namespace

// The keywords declared here are the ones the property writers switch, so a keyword added to a
// writer belongs in this list as well. The two looks with three passes are the ones Create gives a
// blur radius.
void DroneFilterFeature::AssignBuildShaders() {
  const std::vector<std::string> none;
  const std::vector<std::string> palettes(std::begin(PaletteKeywords), std::end(PaletteKeywords));
  _glowBoost.shader = BuildShader(LookShaderName("Glow Boost"), none, 1);
  _halation.shader = BuildShader(LookShaderName("Halation"), none, 3);
  _depthDispersion.shader = BuildShader(LookShaderName("Depth Dispersion"), {KeywordRadial}, 1);
  _clarity.shader = BuildShader(LookShaderName("Clarity"), none, 3);
  _depthGrade.shader = BuildShader(LookShaderName("Depth Grade"), none, 1);
  _depthSlice.shader = BuildShader(LookShaderName("Depth Slice"), {KeywordDesaturate}, 1);
  _lumaSplit.shader = BuildShader(LookShaderName("Luma Split"), {KeywordRadial}, 1);
  _poster.shader = BuildShader(LookShaderName("Poster"), none, 1);
  _paletteDither.shader = BuildShader(LookShaderName("Palette Dither"), palettes, 1);
  _depthHalftone.shader = BuildShader(LookShaderName("Depth Halftone"), {KeywordKeepColor}, 1);
  _cel.shader = BuildShader(LookShaderName("Cel"), none, 1);
  _inkOutline.shader = BuildShader(LookShaderName("Ink Outline"), none, 1);
  _grain.shader = BuildShader(LookShaderName("Grain"), none, 1);
  _previewShader = BuildShader(PreviewShaderName, none, 3);
}

void DroneFilterFeature::DestroyMaterials() {
  _materials.clear();
}

// Appends one look to a chain. The type must be the one that the writer and the radius function
// cast to, since neither checks it.
void DroneFilterFeature::AddEffect(std::vector<std::unique_ptr<DroneFilterEffect>>& list, const EffectSlot& slot,
                                   const char* look, std::type_index type, bool needsDepth,
                                   DroneFilterEffect::Writer fill, DroneFilterEffect::RadiusOf blurRadius) {
  // A look that is not allowed or has no shader is left out, so the position of a look in its list
  // is not fixed.
  if (!slot.allow || !slot.shader) return;
  auto effect = std::make_unique<DroneFilterEffect>();
  effect->name = look;
  effect->componentType = type;
  effect->needsDepth = needsDepth;
  effect->material = Material::CreateHidden(slot.shader);
  // Nothing has been stored yet, so a failed material leaves neither a half-made effect nor a
  // stray entry in the material list.
  if (!effect->material) return;
  effect->sampler = std::string("Drone Filter ") + look;
  effect->fill = std::move(fill);
  effect->blurRadius = std::move(blurRadius);
  _materials.push_back(effect->material);
  list.push_back(std::move(effect));
}

void DroneFilterFeature::Create() {
  RegisterDroneFilterTypes();
  // A second creation replaces the first: its materials go first.
  DestroyMaterials();
  // The passes hold plain pointers into the effect lists and are released before the lists are
  // cleared.
  _hdrPass.reset();
  _ldrPass.reset();
  _hdrEffects.clear();
  _ldrEffects.clear();

  // The order of these calls is the drawing order within each chain, so moving a line changes the
  // picture when several looks are active.
  AddEffect(_hdrEffects, _glowBoost, "Glow Boost", TypeOf(typeid(GlowBoostFilter)), true, FillGlowBoost);
  // Passing a radius function is what makes IsBlurChain() true for this look; the looks without
  // one leave it empty.
  AddEffect(_hdrEffects, _halation, "Halation", TypeOf(typeid(HalationFilter)), false, FillHalation,
            [](const VolumeComponent& c) { return static_cast<const HalationFilter&>(c).radius.Value(); });
  AddEffect(_hdrEffects, _depthDispersion, "Depth Dispersion", TypeOf(typeid(DepthDispersionFilter)), true,
            FillDepthDispersion);
  AddEffect(_ldrEffects, _clarity, "Clarity", TypeOf(typeid(ClarityFilter)), false, FillClarity,
            [](const VolumeComponent& c) { return static_cast<const ClarityFilter&>(c).radius.Value(); });
  AddEffect(_ldrEffects, _depthGrade, "Depth Grade", TypeOf(typeid(DepthGradeFilter)), true, FillDepthGrade);
  AddEffect(_ldrEffects, _depthSlice, "Depth Slice", TypeOf(typeid(DepthSliceFilter)), true, FillDepthSlice);
  AddEffect(_ldrEffects, _lumaSplit, "Luma Split", TypeOf(typeid(LumaSplitFilter)), false, FillLumaSplit);
  AddEffect(_ldrEffects, _poster, "Poster", TypeOf(typeid(PosterFilter)), false, FillPoster);
  AddEffect(_ldrEffects, _paletteDither, "Palette Dither", TypeOf(typeid(PaletteDitherFilter)), false,
            FillPaletteDither);
  AddEffect(_ldrEffects, _depthHalftone, "Depth Halftone", TypeOf(typeid(DepthHalftoneFilter)), true,
            FillDepthHalftone);
  AddEffect(_ldrEffects, _cel, "Cel", TypeOf(typeid(CelFilter)), false, FillCel);
  AddEffect(_ldrEffects, _inkOutline, "Ink Outline", TypeOf(typeid(InkOutlineFilter)), true, FillInkOutline);
  AddEffect(_ldrEffects, _grain, "Grain", TypeOf(typeid(GrainFilter)), false, FillGrain);

  // The pointers stay good because each effect sits in its own heap allocation. The result is a
  // snapshot, though: an effect added to a list after this point would not reach the pass.
  auto raw = [](const std::vector<std::unique_ptr<DroneFilterEffect>>& list) {
    std::vector<DroneFilterEffect*> out;
    for (const auto& e : list) out.push_back(e.get());
    return out;
  };
  _hdrPass = std::make_unique<DroneFilterPass>("Drone Filters (HDR)", RenderPassEvent::BeforeRenderingPostProcessing,
                                               raw(_hdrEffects));
  _ldrPass = std::make_unique<DroneFilterPass>("Drone Filters (LDR)", RenderPassEvent::AfterRenderingPostProcessing,
                                               raw(_ldrEffects));

  // Reset outside the condition, so that creating again without a preview shader leaves no preview
  // pass from the earlier creation.
  _tapPass.reset();
  _replayPass.reset();
  if (_previewShader) {
    if (MaterialRef preview = Material::CreateHidden(_previewShader)) {
      // Tap and replay share this one material, which joins the list so that it is released along
      // with those of the looks.
      _materials.push_back(preview);
      _tapPass = std::make_unique<DroneFilterPreviewPass>(DroneFilterPreviewPass::Mode::Tap, preview);
      _replayPass = std::make_unique<DroneFilterPreviewPass>(DroneFilterPreviewPass::Mode::Replay, preview);
    }
  }
}

void DroneFilterFeature::AddRenderPasses(FrameRenderer& renderer, const Camera& camera) {
  // Both are null before Create and after Dispose.
  if (!_hdrPass || !_ldrPass) return;
  const CameraData& data = renderer.cameraData();
  // Only base game and scene view cameras with post-processing on get past this check. It also
  // holds for the preview passes below, so a preview camera with post-processing off replays
  // nothing.
  const bool gameCamera = data.cameraType == CameraType::Game || data.cameraType == CameraType::SceneView;
  if (!gameCamera || data.renderType != CameraRenderType::Base || data.isRenderingOffscreenDepth ||
      !data.postProcessEnabled)
    return;
  // The camera's view of the volumes, evaluated afresh for each camera.
  _stack.Update(FilterVolumeStack::LayerMaskOf(camera));
  // Both chains read the stack just updated for this camera. A chain whose Prepare returns false
  // is not enqueued.
  if (_hdrPass->Prepare(_stack)) renderer.EnqueuePass(_hdrPass.get());
  if (_ldrPass->Prepare(_stack)) renderer.EnqueuePass(_ldrPass.get());
  // Cameras are matched by address, so a copy of the source camera with equal settings does not
  // count.
  if (_tapPass && DroneFilterPreviewLink::SourceCamera.get() == &camera && DroneFilterPreviewLink::TapReady())
    renderer.EnqueuePass(_tapPass.get());
  if (_replayPass && DroneFilterPreviewLink::PreviewCamera.get() == &camera) renderer.EnqueuePass(_replayPass.get());
}

// Follows the same order as Create: passes first, then the effects they point to, then the
// materials. The slots keep their shaders, so Create can be called again.
void DroneFilterFeature::Dispose() {
  _hdrPass.reset();
  _ldrPass.reset();
  _tapPass.reset();
  _replayPass.reset();
  _hdrEffects.clear();
  _ldrEffects.clear();
  DestroyMaterials();
}

// The pointers are borrowed and dangle after the next Create or Dispose.
std::vector<const DroneFilterEffect*> DroneFilterFeature::hdrEffects() const {
  std::vector<const DroneFilterEffect*> out;
  for (const auto& e : _hdrEffects) out.push_back(e.get());
  return out;
}

std::vector<const DroneFilterEffect*> DroneFilterFeature::ldrEffects() const {
  std::vector<const DroneFilterEffect*> out;
  for (const auto& e : _ldrEffects) out.push_back(e.get());
  return out;
}
