#pragma once

#include <cstdint>
#include <ctime>

namespace engine::services {

/// The device's local date and time: the wall clock read at first use, or the time something set
/// (tests, the program's date option), running on with the engine's real time since start-up.
/// A reset goes back to the wall clock.
class DeviceClock {
 public:
  /// The local date and time now.
  static std::tm Now();
  /// The same as local seconds (ToLocalSeconds) with the fraction of the second.
  static double NowLocalSeconds();
  /// From now on the clock reads `local`, advancing with real time.
  static void Set(const std::tm& local);
  /// Back to the wall clock.
  static void Clear();
  static bool IsSet();

  /// Local calendar fields as seconds from 1970-01-01 00:00 of the same calendar (no zone).
  static int64_t ToLocalSeconds(const std::tm& local);
  static std::tm FromLocalSeconds(int64_t seconds);
  /// The date at midnight.
  static std::tm Midnight(const std::tm& local);
  /// Whole calendar days from `from`'s date to `to`'s date (negative when `to` is earlier).
  static int64_t DaysBetween(const std::tm& from, const std::tm& to);
  /// The calendar fields of a local date and time (month 1..12).
  static std::tm LocalTime(int year, int month, int day, int hour = 0, int minute = 0);
  /// A calendar date; false for a day the month does not have.
  static bool IsValidDate(int year, int month, int day);
};

}  // namespace engine::services
