#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine::render {

/// A camera's own sky: drawn instead of the scene's when the camera clears to the sky box.
class Skybox : public Behaviour {
 public:
  /// Null draws the scene's sky.
  MaterialRef material;
};

}  // namespace engine::render
