#pragma once

/// The adaptive-performance scalers of the game, made once at boot and handed to the device's
/// service, which drives their levels.
class PerformanceScalers {
 public:
  static void Install();
};
