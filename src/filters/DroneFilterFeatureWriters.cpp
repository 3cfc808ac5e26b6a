/*
 * Translates the settings of each look into what its shader reads. Every Fill function casts the
 * general component to its own look's type, writes numbers and vectors into the property block,
 * and switches keywords on the material where the look has variants. Colours pass through Linear
 * and angles through Direction, while the property ids come from one shared table. The casts are
 * unchecked, so a writer must only be given the component type its effect was registered with. The
 * grain look alone also depends on the clock or the frame count.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/render/ColorSpace.h"
#include "filters/CelFilter.h"
#include "filters/ClarityFilter.h"
#include "filters/DepthDispersionFilter.h"
#include "filters/DepthGradeFilter.h"
#include "filters/DepthHalftoneFilter.h"
#include "filters/DepthSliceFilter.h"
#include "filters/DroneFilterFeature.h"
#include "filters/GlowBoostFilter.h"
#include "filters/GrainFilter.h"
#include "filters/HalationFilter.h"
#include "filters/InkOutlineFilter.h"
#include "filters/LumaSplitFilter.h"
#include "filters/PaletteDitherFilter.h"
#include "filters/PosterFilter.h"

using namespace engine::render;
using engine::Color;
using engine::Vector4;

namespace {

// The shader values of the looks, resolved once.
struct Ids {
  // Several looks share an entry, such as the blend, distance, threshold and amount. That causes
  // no clash, because each effect has its own property block.
  int blend = Material::PropertyToID("_Blend");
  int distance = Material::PropertyToID("_Distance");
  int threshold = Material::PropertyToID("_Threshold");
  int gain = Material::PropertyToID("_Gain");
  int tint = Material::PropertyToID("_Tint");
  int clearWidth = Material::PropertyToID("_ClearWidth");
  int falloff = Material::PropertyToID("_Falloff");
  int amount = Material::PropertyToID("_Amount");
  int midtoneMask = Material::PropertyToID("_MidtoneMask");
  int invRangeSpan = Material::PropertyToID("_InvRangeSpan");
  int nearTint = Material::PropertyToID("_NearTint");
  int farTint = Material::PropertyToID("_FarTint");
  int nearSaturation = Material::PropertyToID("_NearSaturation");
  int farSaturation = Material::PropertyToID("_FarSaturation");
  int farLift = Material::PropertyToID("_FarLift");
  int feather = Material::PropertyToID("_Feather");
  int outsideColor = Material::PropertyToID("_OutsideColor");
  int direction = Material::PropertyToID("_Direction");
  int steps = Material::PropertyToID("_Steps");
  int shadowColor = Material::PropertyToID("_ShadowColor");
  int midColor = Material::PropertyToID("_MidColor");
  int highlightColor = Material::PropertyToID("_HighlightColor");
  int pixelSize = Material::PropertyToID("_PixelSize");
  int dither = Material::PropertyToID("_Dither");
  int minDot = Material::PropertyToID("_MinDot");
  int maxDot = Material::PropertyToID("_MaxDot");
  int rotation = Material::PropertyToID("_Rotation");
  int ink = Material::PropertyToID("_Ink");
  int paper = Material::PropertyToID("_Paper");
  int bands = Material::PropertyToID("_Bands");
  int softness = Material::PropertyToID("_Softness");
  int thickness = Material::PropertyToID("_Thickness");
  int depthSensitivity = Material::PropertyToID("_DepthSensitivity");
  int creaseSensitivity = Material::PropertyToID("_CreaseSensitivity");
  int paperBlend = Material::PropertyToID("_PaperBlend");
  int inkColor = Material::PropertyToID("_InkColor");
  int paperColor = Material::PropertyToID("_PaperColor");
  int size = Material::PropertyToID("_Size");
  int response = Material::PropertyToID("_Response");
  int colored = Material::PropertyToID("_Colored");
  int grainOffset = Material::PropertyToID("_GrainOffset");
};

// The table is built on the first call, not during static initialisation, and the language
// guarantees that this happens once even with several threads.
const Ids& ids() {
  static const Ids resolved;
  return resolved;
}

constexpr float DegreesToRadians = 0.017453292f;

// Unit vector for an angle, so the shader gets the cosine and sine ready made: 0 degrees gives (1,
// 0), 45 gives about (0.707, 0.707) and 90 about (0, 1).
Vector4 Direction(float degrees) {
  const float a = degrees * DegreesToRadians;
  return {std::cos(a), std::sin(a), 0, 0};
}

// Switches both ways on purpose. The material is reused from frame to frame, so a keyword that was
// only ever enabled would stay on after the setting is cleared.
void SetKeyword(Material& material, const char* keyword, bool on) {
  on ? material.EnableKeyword(keyword) : material.DisableKeyword(keyword);
}

// The standard sRGB decoding curve: 0.5 becomes about 0.214, while 0 and 1 stay put. Negative
// input takes the straight branch, which keeps a negative base out of pow for the values below the
// threshold.
float SrgbToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

Vector4 DroneFilterFeature::Linear(const Color& c) {
  // The colour space is asked for on every call, so nothing converted is kept from before a change
  // of it.
  if (activeColorSpace() != ColorSpace::Linear) return {c.r, c.g, c.b, c.a};
  return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b), c.a};
}

Vector4 DroneFilterFeature::GrainRoll(bool animated, float rate, double unscaledSeconds, int renderedFrames) {
  if (!animated) return {0, 0, 0, 0};
  uint32_t n = 0;
  if (rate > 0) {
    // A step count outside the unsigned range (negative or absurdly late) is held at its end.
    const double steps = std::floor(unscaledSeconds * static_cast<double>(rate));
    // Converting a double outside the range of the target type is undefined in C++, so both ends
    // are settled before the cast.
    n = steps <= 0 ? 0u : steps >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(steps);
  } else {
    // With a rate of 0 the offset changes with every rendered frame. A negative count is held at
    // 0, as it would otherwise wrap to a huge step.
    n = static_cast<uint32_t>(std::max(0, renderedFrames));
  }
  // Unsigned arithmetic wraps around by definition, so the hash gives the same result on every
  // platform. Neighbouring steps land far apart: step 1 gives about (455.4, 520.3), while step 0
  // hashes to 0 and so gives (0, 0), the same as grain that is not animated.
  uint32_t h = n * 374761393u;
  h = h ^ (h >> 13);
  h = h * 1274126177u;
  // The low half is mixed with the high half for x, and the high half alone gives y. Each is a
  // 16-bit number, so dividing by 65535 gives 0 to 1 and the product covers 0 to 1024, both ends
  // included.
  const float x = static_cast<float>((h & 0xFFFFu) ^ (h >> 16)) / 65535.0f * 1024.0f;
  const float y = static_cast<float>(h >> 16) / 65535.0f * 1024.0f;
  return {x, y, 0, 0};
}

// Takes time and frame count at the moment of the call, so two fills of the same settings can give
// different offsets.
Vector4 DroneFilterFeature::GrainRoll(const GrainFilter& grain) {
  return GrainRoll(grain.animated.value, grain.rate.Value(), engine::Time::unscaledTimeAsDouble(),
                   engine::Time::frameCount());
}

void DroneFilterFeature::FillGlowBoost(const VolumeComponent& component, MaterialPropertyBlock& block, Material&) {
  const auto& c = static_cast<const GlowBoostFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().distance, c.distance.Value());
  block.SetFloat(ids().threshold, c.threshold.Value());
  block.SetFloat(ids().gain, c.gain.Value());
}

// The radius is not written here; it reaches the pass through the effect's blurRadius function.
void DroneFilterFeature::FillHalation(const VolumeComponent& component, MaterialPropertyBlock& block, Material&) {
  const auto& c = static_cast<const HalationFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().threshold, c.threshold.Value());
  block.SetVector(ids().tint, Linear(c.tint.value));
}

void DroneFilterFeature::FillDepthDispersion(const VolumeComponent& component, MaterialPropertyBlock& block,
                                             Material& material) {
  const auto& c = static_cast<const DepthDispersionFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().distance, c.distance.Value());
  block.SetFloat(ids().clearWidth, c.clearWidth.Value());
  block.SetFloat(ids().falloff, c.falloff.Value());
  block.SetFloat(ids().amount, c.amount.Value());
  // The keyword lives on the material, not in the block, so it lasts until the next fill sets it
  // again.
  SetKeyword(material, KeywordRadial, c.radial.value);
}

// As with halation, the blur radius travels through the effect and not through the block.
void DroneFilterFeature::FillClarity(const VolumeComponent& component, MaterialPropertyBlock& block, Material&) {
  const auto& c = static_cast<const ClarityFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().amount, c.amount.Value());
  block.SetFloat(ids().midtoneMask, c.midtoneMask.Value());
}

void DroneFilterFeature::FillDepthGrade(const VolumeComponent& component, MaterialPropertyBlock& block, Material&) {
  const auto& c = static_cast<const DepthGradeFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().distance, c.distance.Value());
  // The hand-over runs from distance / range to distance * range, which is 2 * log2(range)
  // octaves; the shader gets the inverse and can multiply. Range 2 spans two octaves and gives
  // 0.5, range 8 spans six and gives about 0.167. The parameter's lower limit of 1.1 matters here:
  // a range of 1 would make the logarithm 0 and the division infinite.
  block.SetFloat(ids().invRangeSpan, 1.0f / (2.0f * std::log2(c.range.Value())));
  block.SetVector(ids().nearTint, Linear(c.nearTint.value));
  block.SetVector(ids().farTint, Linear(c.farTint.value));
  block.SetFloat(ids().nearSaturation, c.nearSaturation.Value());
  block.SetFloat(ids().farSaturation, c.farSaturation.Value());
  block.SetFloat(ids().farLift, c.farLift.Value());
}

void DroneFilterFeature::FillDepthSlice(const VolumeComponent& component, MaterialPropertyBlock& block,
                                        Material& material) {
  const auto& c = static_cast<const DepthSliceFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().distance, c.distance.Value());
  // The feather may be 0, which its parameter allows, and is passed on unchanged.
  block.SetFloat(ids().feather, c.feather.Value());
  block.SetVector(ids().outsideColor, Linear(c.outsideColor.value));
  // Silhouette is the variant without a keyword, so any stored value other than Desaturate ends up
  // there.
  SetKeyword(material, KeywordDesaturate, c.outside.value == DepthSliceOutside::Desaturate);
}

void DroneFilterFeature::FillLumaSplit(const VolumeComponent& component, MaterialPropertyBlock& block,
                                       Material& material) {
  const auto& c = static_cast<const LumaSplitFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().amount, c.amount.Value());
  block.SetFloat(ids().threshold, c.threshold.Value());
  // Written whether or not the radial keyword is on, so the block never holds a direction from an
  // earlier angle.
  block.SetVector(ids().direction, Direction(c.angle.Value()));
  SetKeyword(material, KeywordRadial, c.radial.value);
}

void DroneFilterFeature::FillPoster(const VolumeComponent& component, MaterialPropertyBlock& block, Material&) {
  const auto& c = static_cast<const PosterFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  // The step count is converted because the block takes it as a float.
  block.SetFloat(ids().steps, static_cast<float>(c.steps.Value()));
  block.SetVector(ids().shadowColor, Linear(c.shadowColor.value));
  block.SetVector(ids().midColor, Linear(c.midColor.value));
  block.SetVector(ids().highlightColor, Linear(c.highlightColor.value));
}

void DroneFilterFeature::FillPaletteDither(const VolumeComponent& component, MaterialPropertyBlock& block,
                                           Material& material) {
  const auto& c = static_cast<const PaletteDitherFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().pixelSize, static_cast<float>(c.pixelSize.Value()));
  block.SetFloat(ids().dither, c.dither.Value());
  // Damaged data may hold any number: the nearest end is taken, so exactly one keyword is on.
  const int palette = std::clamp(static_cast<int>(c.palette.value), 0, 3);
  // The enum value is the index into PaletteKeywords, so both must keep the same order. All four
  // are visited so that the previous palette is switched off: going from Pico8 to Cga disables
  // entry 1 and enables entry 2. A stored 7 is clamped to 3 and a -1 to 0.
  for (int k = 0; k < 4; ++k) SetKeyword(material, PaletteKeywords[k], k == palette);
}

void DroneFilterFeature::FillDepthHalftone(const VolumeComponent& component, MaterialPropertyBlock& block,
                                           Material& material) {
  const auto& c = static_cast<const DepthHalftoneFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().distance, c.distance.Value());
  block.SetFloat(ids().minDot, c.minDot.Value());
  block.SetFloat(ids().maxDot, c.maxDot.Value());
  // The grid angle goes over as a cosine and sine pair; the default of 45 degrees gives about
  // (0.707, 0.707).
  block.SetVector(ids().rotation, Direction(c.angle.Value()));
  block.SetVector(ids().ink, Linear(c.ink.value));
  block.SetVector(ids().paper, Linear(c.paper.value));
  SetKeyword(material, KeywordKeepColor, c.keepColor.value);
}

void DroneFilterFeature::FillCel(const VolumeComponent& component, MaterialPropertyBlock& block, Material&) {
  const auto& c = static_cast<const CelFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  // Like the poster steps, a count handed over as a float.
  block.SetFloat(ids().bands, static_cast<float>(c.bands.Value()));
  block.SetFloat(ids().softness, c.softness.Value());
}

void DroneFilterFeature::FillInkOutline(const VolumeComponent& component, MaterialPropertyBlock& block, Material&) {
  const auto& c = static_cast<const InkOutlineFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().thickness, c.thickness.Value());
  block.SetFloat(ids().depthSensitivity, c.depthSensitivity.Value());
  block.SetFloat(ids().creaseSensitivity, c.creaseSensitivity.Value());
  block.SetFloat(ids().paperBlend, c.paperBlend.Value());
  // These two properties are separate from the _Ink and _Paper of the halftone look; the names are
  // not interchangeable between the two shaders.
  block.SetVector(ids().inkColor, Linear(c.inkColor.value));
  block.SetVector(ids().paperColor, Linear(c.paperColor.value));
}

void DroneFilterFeature::FillGrain(const VolumeComponent& component, MaterialPropertyBlock& block, Material&) {
  const auto& c = static_cast<const GrainFilter&>(component);
  block.SetFloat(ids().blend, c.blend.Value());
  block.SetFloat(ids().size, c.size.Value());
  block.SetFloat(ids().response, c.response.Value());
  // This switch goes over as 0 or 1 in the block and not as a keyword, so the grain look has no
  // shader variants and leaves the material alone.
  block.SetFloat(ids().colored, c.colored.value ? 1.0f : 0.0f);
  // Worked out anew at each fill, so animated grain moves only as long as the writer runs again,
  // even when no setting has changed.
  block.SetVector(ids().grainOffset, GrainRoll(c));
}
