#pragma once

#include "engine/core/Behaviour.h"

namespace engine::render {

/// A light: only its intensity is read headless.
class Light : public Behaviour {
 public:
  float intensity = 1;
  float range = 10;
};

}  // namespace engine::render
