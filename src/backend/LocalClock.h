#pragma once

#include <chrono>

/// The device's local date and time as the backend sees it: the wall clock read once at start-up,
/// advanced by the engine's real time since start-up, so it follows the player loop's clock.
class LocalClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  /// The smallest representable time: "never".
  static constexpr TimePoint Never() { return TimePoint::min(); }
  /// Seconds from `earlier` to `later`; infinite when `earlier` is Never().
  static double SecondsBetween(TimePoint earlier, TimePoint later);
};
