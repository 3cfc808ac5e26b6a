/*
 * Turns the JSON text of a probe set into coefficient arrays, and rejects the whole asset as soon
 * as one probe is wrong, so a caller never receives a partial set.
 */
#include "rendering/LightProbesAsset.h"

#include <cmath>
#include <string>

#include "engine/data/JsonUtility.h"

namespace {

struct Stored {
  std::vector<std::vector<float>> probes;

  template <class V>
  void Fields(V& v) {
    v("probes", probes);
  }
};

}  // namespace

std::optional<LightProbesAsset> LightProbesAsset::FromResourceText(std::string_view text) {
  std::optional<Stored> stored;
  try {
    stored = engine::JsonUtility::FromJson<Stored>(std::string(text));
  } catch (const engine::JsonError&) {
    return std::nullopt;
  }
  if (!stored) return std::nullopt;
  LightProbesAsset asset;
  for (const std::vector<float>& values : stored->probes) {
    engine::render::SphericalHarmonicsL2 probe;
    // Must come before the copy: it keeps the index below inside the fixed coefficient array.
    if (values.size() != probe.coefficients.size()) return std::nullopt;
    for (size_t i = 0; i < values.size(); ++i) {
      if (!std::isfinite(values[i])) return std::nullopt;
      probe.coefficients[i] = values[i];
    }
    asset.probes.push_back(probe);
  }
  return asset;
}
