#pragma once

#include "engine/core/Event.h"

/// The total distance ever driven, in metres, kept in the encrypted preferences. Maps unlock by it.
class DistanceProgress {
 public:
  static constexpr float KmToMiles = 0.621371f;
  static constexpr const char* Key = "TotalDistanceMeters11";
  /// 1 when the player shows miles; the settings screen writes it.
  static constexpr const char* UnitsKey = "Units";
  static constexpr float MaxMeters = 2e9f;

  /// The total in km; loads it on first use.
  static float TotalKm();
  /// Adds a run's distance; nothing for km <= 0.
  static void AddKm(float km);
  /// Distances shown in miles (plain "Units" is 1).
  static bool IsImperial();

  /// After the total grew through AddKm.
  static engine::StaticEvent<> OnTotalChanged;

 private:
  static void EnsureLoaded();
  static void EstimateFromLegacy();
  static void Write();
};
