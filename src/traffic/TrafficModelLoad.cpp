/*
 * Paints a traffic car by picking a variant, looking its paint type up in the shared table and
 * writing both into a material of the car's own. That material is made on the first paint and
 * reused afterwards, so repainting a pooled car only changes its properties. PrepareMaterial can
 * set the copy aside earlier, and MakeMaterial then takes it over.
 */
#include "traffic/TrafficModelLoad.h"

#include <cmath>

#include "engine/math/Random.h"
#include "traffic/TrafficPaints.h"

namespace {

struct PropertyIds {
  int color = engine::render::Material::PropertyToID("_Color");
  int color2 = engine::render::Material::PropertyToID("_Color2");
  int darken = engine::render::Material::PropertyToID("_Darken");
  int smoothness = engine::render::Material::PropertyToID("_Smoothness");
  int coatSmoothness = engine::render::Material::PropertyToID("_CoatSmoothness");
  int metallic = engine::render::Material::PropertyToID("_Metallic");
};

// Looked up on first use and then shared by all cars, so painting needs no lookups by name.
const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

void Paint(engine::render::Material& material, const TrafficModelLoad::PaintVariant& variant,
           const TrafficPaintType& type) {
  const PropertyIds& ids = Ids();
  material.SetColor(ids.color, variant.color);
  material.SetColor(ids.color2,
                    TrafficModelLoad::SecondColor(variant.color, type.Distortion == TrafficPaintType::ColorDistortion::Shift));
  material.SetFloat(ids.darken, type.Darken);
  material.SetFloat(ids.smoothness, type.Smoothness);
  material.SetFloat(ids.coatSmoothness, type.ClearcoatSmoothness);
  material.SetFloat(ids.metallic, type.Metallic);
}

}  // namespace

std::uint8_t TrafficModelLoad::SetRandomColor() {
  std::uint8_t index = 0;
  // The cap keeps the index within a byte: of 300 variants, those from 256 on are never drawn.
  // With no variants the result is 0 and nothing is painted.
  if (!variants.empty()) index = static_cast<std::uint8_t>(engine::Random::Range(0, static_cast<int>(std::min<size_t>(variants.size(), 256))));
  SetColor(index);
  return index;
}

void TrafficModelLoad::SetMesh(std::uint8_t index) { SetColor(index); }

engine::Color TrafficModelLoad::SecondColor(const engine::Color& color, bool shift) {
  if (!shift) return color;
  float h, s, v;
  engine::Color::RGBToHSV(color, h, s, v);
  // Hue wraps around the color circle: 0.9 + 0.2 becomes 0.1.
  engine::Color turned = engine::Color::HSVToRGB(std::fmod(h + 0.2f, 1.0f), s, v);
  turned.a = 1;
  return turned;
}

void TrafficModelLoad::SetColor(std::uint8_t index) {
  if (variants.empty()) return;
  // An index past the end takes the last variant, so 9 of 4 variants gives 3. It is stored before
  // the table is checked, so spawn records carry it even when the car stays unpainted.
  selectedIndex = static_cast<std::uint8_t>(std::min<size_t>(index, variants.size() - 1));
  const PaintVariant& variant = variants[selectedIndex];
  auto table = TrafficPaints::Instance();
  // A paint type outside the table is a fault of the model's data: leave the car unpainted.
  if (!table || variant.paintType < 0 || variant.paintType >= static_cast<int>(table->Types.size())) return;
  if (!material) MakeMaterial();
  if (!material) return;
  const TrafficPaintType& type = table->Types[static_cast<size_t>(variant.paintType)];
  Paint(*material, variant, type);
}

// Does nothing once a material or a spare exists, so it can be called repeatedly.
void TrafficModelLoad::PrepareMaterial() {
  if (material || spare_) return;
  const engine::render::Material* current = FirstPainted();
  spare_ = std::make_shared<engine::render::Material>(current ? *current : engine::render::Material("Paint"));
  // The paint's own properties too, so the list has room for them once the copy is taken.
  auto table = TrafficPaints::Instance();
  if (table && !table->Types.empty() && !variants.empty()) Paint(*spare_, variants.front(), table->Types.front());
}

// Stops at the first slot with a renderer and a valid index, even if that index lies past the
// material list, because MakeMaterial bases its copy on that same slot.
engine::render::Material* TrafficModelLoad::FirstPainted() const {
  for (const PaintMaterial& slot : paints) {
    engine::render::Renderer* renderer = slot.renderer.get();
    if (!renderer || slot.index < 0) continue;
    const auto& materials = renderer->sharedMaterials;
    return static_cast<size_t>(slot.index) < materials.size() ? materials[static_cast<size_t>(slot.index)].get() : nullptr;
  }
  return nullptr;
}

void TrafficModelLoad::MakeMaterial() {
  // Every painted slot gets the one painted copy, so the whole body shows the paint. The copy
  // goes into the storage set aside when the car was made, where there is one.
  engine::render::MaterialRef copy;
  for (const PaintMaterial& slot : paints) {
    engine::render::Renderer* renderer = slot.renderer.get();
    if (!renderer || slot.index < 0) continue;
    auto& materials = renderer->sharedMaterials;
    // The index may lie past the list, so it is extended, with empty entries in between.
    if (static_cast<size_t>(slot.index) >= materials.size()) materials.resize(static_cast<size_t>(slot.index) + 1);
    auto& current = materials[static_cast<size_t>(slot.index)];
    if (!copy && spare_) {
      copy = std::move(spare_);
      // Overwrites the spare with the slot's present material, which may have changed since the
      // spare was made.
      if (current) *copy = *current;
      else *copy = engine::render::Material("Paint");
    }
    if (!copy) copy = std::make_shared<engine::render::Material>(current ? *current : engine::render::Material("Paint"));
    current = copy;
  }
  // Stays null when no slot was usable; SetColor then gives up and tries again at the next paint.
  material = copy;
}
