#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine::render {

/// A lens flare drawn around a light; headless it keeps its settings.
class LensFlare : public Behaviour {
 public:
  float intensity = 1;
  Color tint = Color::white();
  /// Whether the light's cone dims the flare off its axis.
  bool attenuationByLightShape = true;
};

}  // namespace engine::render
