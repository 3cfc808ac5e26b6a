/*
 * Presents the shared clock to the rest of the engine, choosing between frame and fixed-step
 * values by whether a fixed step is running. PlayerLoop advances the clock's fields; the setters
 * here reject or clamp values that would break its arithmetic.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Reset.h"

namespace engine {
namespace detail {
namespace {
const bool registered = OnReset([] { Clock::Get().Reset(); });
}

Clock& Clock::Get() {
  static Clock clock;
  return clock;
}

void Clock::Reset() { *this = Clock(); }

}  // namespace detail

namespace {
detail::Clock& C() { return detail::Clock::Get(); }

// The epoch is arbitrary, so only differences between two readings mean anything.
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().inFixedStep ? fixedUnscaledDeltaTime() : C().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return C().smoothDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Zero must be refused: the fixed-step loop subtracts this value and would never finish.
  if (seconds > 0) C().fixedDeltaTime = seconds;
}
float Time::fixedUnscaledDeltaTime() {
  // At a scale of 0.5, a step of 0.02 covers 0.04 of unscaled time. A scale of 0 returns the plain
  // step to avoid dividing by zero.
  return C().timeScale > 0 ? C().fixedDeltaTime / C().timeScale : C().fixedDeltaTime;
}
float Time::time() { return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time); }
double Time::timeAsDouble() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
double Time::unscaledTimeAsDouble() { return C().inFixedStep ? C().fixedUnscaledTime : C().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - C().levelLoadTime); }
void Time::MarkLevelLoaded() { C().levelLoadTime = C().time; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
  return C().wallClock ? WallSeconds() - C().wallStart : C().realtime;
}
int Time::frameCount() { return C().frameCount; }
float Time::timeScale() { return C().timeScale; }
// Negative values and NaN both become 0, which pauses game time.
void Time::SetTimeScale(float scale) { C().timeScale = scale > 0 ? scale : 0; }
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
  if (seconds > 0) C().maximumDeltaTime = seconds;
}
bool Time::inFixedTimeStep() { return C().inFixedStep; }

void Time::UseWallClock(bool wallClock) {
  // The start is set back so the reading continues without a jump: at realtime 5 and wall reading
  // 100 it becomes 95, and a wall reading of 102 then gives 7.
  if (wallClock && !C().wallClock) C().wallStart = WallSeconds() - C().realtime;
  // Stores the current reading, so frame deltas continue from it. Repeating the current mode
  // changes nothing.
  if (!wallClock && C().wallClock) C().realtime = WallSeconds() - C().wallStart;
  C().wallClock = wallClock;
}

}  // namespace engine
