#pragma once

/// Whether the windshield glass blur runs: the cars' rain asks for it while any car's glass is wet.
struct WindshieldBlurSwitch {
  static bool Enabled;
};
