#pragma once

#include <string>

#include "FramePart.h"
#include "engine/core/Ref.h"

namespace Weather {
class RainAsphaltMaterial;
class ThunderHaptics;
}  // namespace Weather

/// Prints the race's weather as it changes: the scene's fog density, the road's puddles at
/// whole tenths, and each lightning strike with the thunder the phone plays for it.
class WeatherReport : public FramePart {
 public:
  ~WeatherReport() override;
  void AfterFrame() override;

 private:
  void Follow(Weather::ThunderHaptics* thunder);

  float fog_ = -1;
  int puddleTenths_ = 0;
  engine::Ref<Weather::RainAsphaltMaterial> road_;
  engine::Ref<Weather::ThunderHaptics> thunder_;
  int handler_ = 0;
};
