#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace render {
class Texture2D;
}

/// A picture for images: its pixel rectangle, pivot (fraction), pixels per unit and nine-slice border
/// (left, bottom, right, top in pixels).
struct Sprite {
  std::string name;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  Vector4 border;
  /// The texture it shows; none for a sprite without pixels.
  std::shared_ptr<const render::Texture2D> texture;
};

}  // namespace engine
