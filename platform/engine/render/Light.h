#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine::render {

/// A light: only its intensity, range and colour are read headless.
class Light : public Behaviour {
 public:
  float intensity = 1;
  float range = 10;
  Color color = Color::white();
};

}  // namespace engine::render
