#pragma once

#include <string>
#include <vector>

/// One GPU-name pattern list resource: per tier, regular expressions matched case-insensitively
/// anywhere in the GPU name, and the GPUs that can afford reflection probes.
struct GraphicsConfig {
  std::vector<std::string> extremePatterns;
  std::vector<std::string> ultraPatterns;
  std::vector<std::string> highPatterns;
  std::vector<std::string> mediumPatterns;
  std::vector<std::string> lowPatterns;
  std::vector<std::string> potatoPatterns;
  std::vector<std::string> reflectionProbePatterns;

  template <class V>
  void Fields(V& v) {
    v("extremePatterns", extremePatterns);
    v("ultraPatterns", ultraPatterns);
    v("highPatterns", highPatterns);
    v("mediumPatterns", mediumPatterns);
    v("lowPatterns", lowPatterns);
    v("potatoPatterns", potatoPatterns);
    v("reflectionProbePatterns", reflectionProbePatterns);
  }
};
