#pragma once

namespace engine {
class GameObject;
}

/// Gives a copied hierarchy the baked light-map slots of the one it was copied from.
class LN_SetLightmapsManually {
 public:
  /// Renderer i of `target` takes the light-map index and scale-offset of renderer i of
  /// `reference`, both walked in hierarchy order; extra renderers of either side are left alone.
  static void AlignLightmaps(const engine::GameObject* reference, engine::GameObject* target);
};
