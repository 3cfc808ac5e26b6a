#pragma once

#include "engine/core/Ref.h"

namespace Weather {
class ThunderHaptics;
}
class LN_PlayerHandler;

/// What a run's weather did to the player, for its summary: the game seconds the car's wipers
/// ran, and the lightning strikes the storm made with how many of them the phone was to feel.
class WeatherTally {
 public:
  WeatherTally() = default;
  ~WeatherTally();
  WeatherTally(const WeatherTally&) = delete;
  WeatherTally& operator=(const WeatherTally&) = delete;

  /// From zero, as a run starts.
  void Clear();
  /// Call after every frame of the run with its player car.
  void Sample(const LN_PlayerHandler& player);
  /// Prints the wiper time when the wipers ran or rain fell, and the strikes when there were
  /// any or lightning was on.
  void Print(bool rained, bool lightning) const;

 private:
  void Follow(Weather::ThunderHaptics* thunder);

  engine::Ref<Weather::ThunderHaptics> thunder_;
  int handler_ = 0;
  float wiperSeconds_ = 0;
  int strikes_ = 0, felt_ = 0;
};
