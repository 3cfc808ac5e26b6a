/*
 * Drives the emission of a brake disc from its temperature. Awake makes one material copy and puts
 * it into the configured renderer slots, ApplyPreset fills the temperature range, gradient and
 * curve, and SetTemperature reads these to write one colour to the copy, so a single call changes
 * every slot that holds it. Until Awake has found a material to copy, SetTemperature does nothing.
 */
#include "vehicle/Kinemo_WheelGlow.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::Keyframe;

namespace {

struct PresetTable {
  float minVisible, max;
  std::vector<engine::GradientColorKey> colors;
  std::vector<Keyframe> intensity;
};

PresetTable Table(BrakeGlowPreset preset) {
  switch (preset) {
    case BrakeGlowPreset::Street:
      return {370, 620,
              {{Color(0.28f, 0.03f, 0.01f), 0}, {Color(0.75f, 0.12f, 0.02f), 0.4f},
               {Color(0.95f, 0.35f, 0.05f), 0.75f}, {Color(1, 0.6f, 0.15f), 1}},
              {{0, 0}, {0.35f, 1}, {0.7f, 1.4f}, {1, 1.6f}}};
    case BrakeGlowPreset::Track:
      return {260, 850,
              {{Color(0.18f, 0.02f, 0.01f), 0}, {Color(0.9f, 0.18f, 0.02f), 0.25f},
               {Color(1, 0.48f, 0.07f), 0.55f}, {Color(1, 0.72f, 0.22f), 1}},
              {{0, 0}, {0.2f, 1}, {0.5f, 1.2f}, {0.75f, 1.4f}, {1, 1.6f}}};
    // Performance has no case of its own and lands here; Custom does not, because ApplyPreset
    // returns before the lookup.
    default:
      return {320, 680,
              {{Color(0.22f, 0.025f, 0.01f), 0}, {Color(0.85f, 0.15f, 0.02f), 0.3f},
               {Color(1, 0.42f, 0.06f), 0.6f}, {Color(1, 0.68f, 0.18f), 1}},
              {{0, 0}, {0.25f, 1}, {0.55f, 1.2f}, {0.85f, 1.4f}, {1, 1.6f}}};
  }
}

}  // namespace

int Kinemo_WheelGlow::EmissionColor() {
  static const int id = engine::render::Material::PropertyToID("_EmissionColor");
  return id;
}

void Kinemo_WheelGlow::Awake() {
  for (BrakeMaterial& entry : materials) {
    engine::render::Renderer* renderer = entry.renderer.get();
    if (!renderer || entry.index < 0) continue;
    auto& slots = renderer->sharedMaterials;
    auto at = static_cast<size_t>(entry.index);
    // The first usable entry with a filled slot supplies the copy. Entries before it are skipped
    // and not revisited, so list order matters.
    if (!materialInstance_ && at < slots.size() && slots[at])
      materialInstance_ = std::make_shared<engine::render::Material>(*slots[at]);
    if (!materialInstance_) continue;
    // Once the copy exists, an index past the end grows the list: index 3 on one material gives
    // four slots, with 1 and 2 left empty.
    if (at >= slots.size()) slots.resize(at + 1);
    slots[at] = materialInstance_;
  }
  if (materialInstance_) materialInstance_->EnableKeyword("_EMISSION");
}

void Kinemo_WheelGlow::ApplyPreset(BrakeGlowPreset newPreset) {
  preset = newPreset;
  // Custom keeps the range, gradient and curve already set on the component.
  if (newPreset == BrakeGlowPreset::Custom) return;
  PresetTable table = Table(newPreset);
  minVisibleTemperature = table.minVisible;
  maxTemperature = table.max;
  emissionColor = engine::Gradient();
  emissionColor.SetKeys(std::move(table.colors), {{1, 0}, {1, 1}});
  emissionIntensity = engine::AnimationCurve(std::move(table.intensity));
}

void Kinemo_WheelGlow::SetTemperature(float temperature) {
  if (!materialInstance_) return;
  float span = maxTemperature - minVisibleTemperature;
  // With limits 370 and 620, 495 degrees gives 125 / 250 = 0.5. Equal limits give 0 instead of a
  // division by zero.
  float t = span != 0 ? (temperature - minVisibleTemperature) / span : 0.0f;
  // The test t > 0 also fails for NaN, which therefore ends up as 0.
  t = std::min(t > 0 ? t : 0.0f, 1.0f);
  Color c = emissionColor.Evaluate(t);
  float k = emissionIntensity.Evaluate(t);
  // The curve can push channels above 1: at the top of the Street preset, red 1 times 1.6 gives
  // 1.6.
  materialInstance_->SetColor(EmissionColor(), Color(c.r * k, c.g * k, c.b * k, c.a * k));
}
