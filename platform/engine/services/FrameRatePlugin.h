#pragma once

#include <vector>

namespace engine::services {

/// The headless device's frame-rate plug-in ("com.Halvorn.MoonlaneMultiplayer.FrameRateHelper"):
/// offers the display's refresh rates at the current resolution and remembers the rate asked for.
class FrameRatePlugin {
 public:
  static constexpr const char* kClassName = "com.Halvorn.MoonlaneMultiplayer.FrameRateHelper";

  /// Answers the plug-in's calls through the Android bridge with these rates.
  static void Install(std::vector<float> rates);
  /// The last rate passed to setFrameRate; 0 before any.
  static int requestedRate();
};

}  // namespace engine::services
