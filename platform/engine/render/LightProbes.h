#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Vector3.h"

namespace engine::render {

/// Baked lighting of one probe: nine coefficients per colour channel.
struct SphericalHarmonicsL2 {
  std::array<float, 27> coefficients{};

  friend bool operator==(const SphericalHarmonicsL2&, const SphericalHarmonicsL2&) = default;
};

/// The baked light probes of a scene: positions and their lighting, one entry per probe.
class LightProbes {
 public:
  std::vector<Vector3> positions;
  std::vector<SphericalHarmonicsL2> bakedProbes;

  int count() const { return static_cast<int>(positions.size()); }

  /// The probes baked into a loaded scene, or none when it has no baked probes.
  static std::shared_ptr<LightProbes> GetInstantiatedLightProbesForScene(Scene scene);
  /// Gives a scene its baked probes (the scene builders' light bake).
  static void SetForScene(Scene scene, std::shared_ptr<LightProbes> probes);
  /// Rebuilds the probe lookup after positions changed; headless, it only counts the requests.
  static void TetrahedralizeAsync();
  static int tetrahedralizeRequests();
};

}  // namespace engine::render
