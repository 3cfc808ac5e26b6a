#pragma once

#include <string>
#include <tuple>

#include "backend/ApiRecords.h"
#include "backend/LocalClock.h"

/// The simulated server's plate spins: at most one per half second, 100 money each.
class DummyPlates {
 public:
  /// Seconds between two spins.
  static constexpr double spinInterval = 0.5;
  /// Price of one spin.
  static constexpr int cost = 100;

  /// True when half a second passed since the last spin and the money covers its price.
  bool CanSpin(int playerMoney) const;
  /// One spin: charges the price and yields the new plate's serial; empty text (nothing charged)
  /// when a spin is not allowed or no generator knows the plate type.
  std::string SpinRandom(const SpinPlateRequest& req, int& playerMoney);
  /// The last spin: car, plate text, plate type and region.
  std::tuple<int, std::string, std::string, std::string> SelectPlate() const;

  LocalClock::TimePoint lastSpinTime = LocalClock::Never();
  int spinCount = 0;
  std::string lastSpinRegion;
  std::string lastSpinType;
  std::string lastSpinResult;
  int lastSpinCarId = 0;
};
