#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "tuning/PaintType.h"

/// Writes paint colours and a finish onto a car paint material.
struct PaintFinish {
  /// The main colour with its hue turned a fifth of a turn, alpha 1.
  static engine::Color Shifted(const engine::Color& color);
  static void WriteColor(engine::render::Material& material, const engine::Color& color);
  /// The second colour and the type's finish values.
  static void WriteFinish(engine::render::Material& material, const engine::Color& color2, const PaintType& type);
};
