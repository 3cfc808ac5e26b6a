#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// Keeps its rectangle at a width-to-height ratio (the layout is not computed headless).
class AspectRatioFitter : public Behaviour {
 public:
  float aspectRatio = 1;
};

}  // namespace engine
