#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine::render {

/// A light: only its intensity, range and colour are read headless.
class Light : public Behaviour {
 public:
  enum class RenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };
  RenderMode renderMode = RenderMode::Auto;
  float intensity = 1;
  float range = 10;
  Color color = Color::white();
};

}  // namespace engine::render
