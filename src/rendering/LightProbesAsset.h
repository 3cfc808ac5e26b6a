#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/LightProbes.h"

/// A scene's low-quality light probes: one set of coefficients per probe of the scene's baked
/// set, in the same order.
class LightProbesAsset {
 public:
  std::vector<engine::render::SphericalHarmonicsL2> probes;

  /// Reads {"probes":[[27 numbers], ...]}; none for malformed text or a probe of another size.
  static std::optional<LightProbesAsset> FromResourceText(std::string_view text);
};
