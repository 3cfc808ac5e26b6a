#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Selectable;

/// How a selectable element finds its neighbour for a navigation move.
struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

  Mode mode = Mode::Automatic;
  bool wrapAround = false;
  /// Neighbours of the Explicit mode (each may be empty).
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
};

}  // namespace engine
