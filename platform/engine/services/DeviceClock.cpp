#include "engine/services/DeviceClock.h"

#include <chrono>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace engine::services {
namespace {

struct ClockState {
  bool set = false;
  bool fromWall = false;
  int64_t baseSeconds = 0;
  double realtimeAtSet = 0;
};

ClockState& State() {
  static ClockState state;
  static const bool registered = OnReset([] { state = {}; });
  (void)registered;
  return state;
}

int64_t DaysFromCivil(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}}.time_since_epoch().count();
}

}  // namespace

std::tm DeviceClock::Now() { return FromLocalSeconds(static_cast<int64_t>(std::floor(NowLocalSeconds()))); }

double DeviceClock::NowLocalSeconds() {
  ClockState& state = State();
  if (!state.set) {
    // The wall clock is read once; from then on it follows the player loop's real time, so a
    // headless run that outpaces the wall still sees its ads and waits take their time.
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const auto whole = static_cast<int64_t>(std::floor(now));
    state.set = true;
    state.fromWall = true;
    state.baseSeconds = ToLocalSeconds(LocalDateTime(whole));
    state.realtimeAtSet = Time::realtimeSinceStartupAsDouble() - (now - static_cast<double>(whole));
  }
  const double elapsed = Time::realtimeSinceStartupAsDouble() - state.realtimeAtSet;
  return static_cast<double>(state.baseSeconds) + (elapsed > 0 ? elapsed : 0);
}

void DeviceClock::Set(const std::tm& local) {
  ClockState& state = State();
  state.set = true;
  state.fromWall = false;
  state.baseSeconds = ToLocalSeconds(local);
  state.realtimeAtSet = Time::realtimeSinceStartupAsDouble();
}

void DeviceClock::Clear() { State() = {}; }

bool DeviceClock::IsSet() { return State().set && !State().fromWall; }

int64_t DeviceClock::ToLocalSeconds(const std::tm& local) {
  // Fields out of range (month 13, day 32, hour 25) roll over as mktime would.
  const int monthIndex = local.tm_mon;
  const int yearShift = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
  const int month = monthIndex - yearShift * 12;
  const int64_t day = DaysFromCivil(local.tm_year + 1900 + yearShift, static_cast<unsigned>(month + 1), 1) +
                      (int64_t{local.tm_mday} - 1);
  return day * 86400 + int64_t{local.tm_hour} * 3600 + int64_t{local.tm_min} * 60 + local.tm_sec;
}

std::tm DeviceClock::FromLocalSeconds(int64_t seconds) {
  using namespace std::chrono;
  const int64_t dayNumber = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const int64_t secondOfDay = seconds - dayNumber * 86400;
  const sys_days date{days{dayNumber}};
  const year_month_day ymd{date};
  std::tm out{};
  out.tm_year = static_cast<int>(ymd.year()) - 1900;
  out.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  out.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  out.tm_hour = static_cast<int>(secondOfDay / 3600);
  out.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  out.tm_sec = static_cast<int>(secondOfDay % 60);
  out.tm_wday = static_cast<int>(weekday{date}.c_encoding());
  out.tm_yday = static_cast<int>((date - sys_days{ymd.year() / January / 1}).count());
  return out;
}

std::tm DeviceClock::Midnight(const std::tm& local) {
  std::tm out = FromLocalSeconds(ToLocalSeconds(local));
  out.tm_hour = out.tm_min = out.tm_sec = 0;
  return out;
}

int64_t DeviceClock::DaysBetween(const std::tm& from, const std::tm& to) {
  return (ToLocalSeconds(Midnight(to)) - ToLocalSeconds(Midnight(from))) / 86400;
}

std::tm DeviceClock::LocalTime(int year, int month, int day, int hour, int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  return local;
}

bool DeviceClock::IsValidDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  return std::chrono::year_month_day{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)}.ok();
}

}  // namespace engine::services
