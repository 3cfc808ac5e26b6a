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

  /// Coefficient 0..8 of colour channel 0..2 (red, green, blue); out of range reads 0.
  float operator()(int rgb, int coefficient) const {
    return Valid(rgb, coefficient) ? coefficients[Index(rgb, coefficient)] : 0.0f;
  }
  void Set(int rgb, int coefficient, float value) {
    if (Valid(rgb, coefficient)) coefficients[Index(rgb, coefficient)] = value;
  }

  friend bool operator==(const SphericalHarmonicsL2&, const SphericalHarmonicsL2&) = default;

 private:
  static bool Valid(int rgb, int c) { return rgb >= 0 && rgb < 3 && c >= 0 && c < 9; }
  static size_t Index(int rgb, int c) { return static_cast<size_t>(rgb * 9 + c); }
};

/// The baked light probes of a scene: positions and their lighting, one entry per probe.
class LightProbes {
 public:
  std::vector<Vector3> positions;
  std::vector<SphericalHarmonicsL2> bakedProbes;

  int count() const { return static_cast<int>(positions.size()); }
  /// Replaces every probe's lighting at once; a list of another length than the probes (stale
  /// or foreign data) is refused and false returned.
  bool ReplaceBakedProbes(const std::vector<SphericalHarmonicsL2>& probes);

  /// The probes baked into a loaded scene, or none when it has no baked probes.
  static std::shared_ptr<LightProbes> GetInstantiatedLightProbesForScene(Scene scene);
  /// Gives a scene its baked probes (the scene builders' light bake).
  static void SetForScene(Scene scene, std::shared_ptr<LightProbes> probes);
  /// Rebuilds the probe lookup after positions changed; headless, it only counts the requests.
  static void TetrahedralizeAsync();
  static int tetrahedralizeRequests();
};

}  // namespace engine::render
