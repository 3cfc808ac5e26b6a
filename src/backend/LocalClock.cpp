/*
 * Takes one wall-clock reading as a base and adds the engine's real time since start-up to it, so
 * between resets a change of the system clock does not move Now().
 */
#include "backend/LocalClock.h"

#include <limits>

#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace {

LocalClock::TimePoint& Start() {
  static LocalClock::TimePoint start = std::chrono::system_clock::now();
  return start;
}

const bool registered = engine::OnReset([] { Start() = std::chrono::system_clock::now(); });

}  // namespace

LocalClock::TimePoint LocalClock::Now() {
  // A floating-point duration does not convert implicitly to integer ticks, so the cast is needed;
  // it drops any fraction of a tick.
  auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(engine::Time::realtimeSinceStartupAsDouble()));
  return Start() + elapsed;
}

double LocalClock::SecondsBetween(TimePoint earlier, TimePoint later) {
  // Subtracting the smallest time point would overflow the clock's tick count.
  if (earlier == Never()) return std::numeric_limits<double>::infinity();
  return std::chrono::duration<double>(later - earlier).count();
}
