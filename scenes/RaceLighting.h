#pragma once

#include <vector>

namespace engine {
class GameObject;
}

/// The race scene's baked-lighting helpers: the light-probe manager, the static reflection probe
/// that steps along the road, and the chunk length the road's tiled anchors fold into.
class RaceLighting {
 public:
  /// `roadCycle`: the length after which the road templates repeat.
  static void Build(float roadCycle);
  /// Folds the probe point of a road chunk's renderers into the first chunk.
  static void AnchorChunk(engine::GameObject& chunk);
};
