/*
 * Computes the shifted second colour and writes paint values into material properties, whose names
 * are resolved to ids once. The main colour has its own writer, so a caller can set it and leave
 * the finish alone.
 */
#include "tuning/PaintFinish.h"

#include <cmath>

namespace {

using engine::render::Material;

const int kColor = Material::PropertyToID("_Color");
const int kColor2 = Material::PropertyToID("_Color2");
const int kDarken = Material::PropertyToID("_Darken");
const int kSmoothness = Material::PropertyToID("_Smoothness");
const int kCoatSmoothness = Material::PropertyToID("_CoatSmoothness");
const int kMetallic = Material::PropertyToID("_Metallic");

}  // namespace

engine::Color PaintFinish::Shifted(const engine::Color& color) {
  float h = 0, s = 0, v = 0;
  engine::Color::RGBToHSV(color, h, s, v);
  // The remainder wraps the hue: 0.9 + 0.2 gives 1.1, which becomes 0.1. Saturation and value are
  // kept, so a grey, having no saturation, stays the same grey.
  engine::Color turned = engine::Color::HSVToRGB(std::fmod(h + 0.2f, 1.0f), s, v);
  turned.a = 1;
  return turned;
}

void PaintFinish::WriteColor(Material& material, const engine::Color& color) { material.SetColor(kColor, color); }

void PaintFinish::WriteFinish(Material& material, const engine::Color& color2, const PaintType& type) {
  material.SetColor(kColor2, color2);
  material.SetFloat(kDarken, type.Darken);
  material.SetFloat(kSmoothness, type.Smoothness);
  material.SetFloat(kCoatSmoothness, type.ClearcoatSmoothness);
  material.SetFloat(kMetallic, type.Metallic);
}
