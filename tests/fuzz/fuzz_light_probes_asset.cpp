// Feeds arbitrary text to the low-quality light-probe asset reader: it gives whole probes of 27
// finite coefficients or nothing, never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Debug.h"
#include "rendering/LightProbesAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (engine::Debug::SilenceSink(), true);
  (void)silenced;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto asset = LightProbesAsset::FromResourceText(text))
    for (const auto& probe : asset->probes)
      for (float c : probe.coefficients)
        if (!std::isfinite(c)) std::abort();
  return 0;
}
