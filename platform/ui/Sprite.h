#pragma once

#include <string>

#include "core/Rect.h"
#include "core/Vector2.h"
#include "core/Vector4.h"

namespace engine {

/// A picture for images: its pixel rectangle, pivot (fraction), pixels per unit and nine-slice border
/// (left, bottom, right, top in pixels).
struct Sprite {
  std::string name;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  Vector4 border;
};

}  // namespace engine
