#pragma once

#include "engine/render/RenderTexture.h"

namespace engine::render {
class Camera;
}

namespace Corvane::Drone::PostFX {

/// Renders one camera, once, into a texture of the caller's.
class PhotoRender {
 public:
  /// The camera draws its view into `target` (pixels, rows bottom first, through every pass its
  /// renderer runs); its own target texture is given back afterwards, also on failure. Main
  /// thread only.
  static void ToTexture(engine::render::Camera& camera, const engine::render::RenderTextureRef& target);
};

}  // namespace Corvane::Drone::PostFX
