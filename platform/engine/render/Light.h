#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine::render {

class Texture2D;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

/// A light: its kind, intensity, range and colour are read headless. The processor rasterizer
/// lights the scene with the first directional one, shining along its object's forward.
class Light : public Behaviour {
 public:
  LightType type = LightType::Point;
  enum class RenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };
  RenderMode renderMode = RenderMode::Auto;
  float intensity = 1;
  float range = 10;
  Color color = Color::white();
  /// The light's projected pattern (headlight beams); null for none.
  std::shared_ptr<const Texture2D> cookie;
};

}  // namespace engine::render
