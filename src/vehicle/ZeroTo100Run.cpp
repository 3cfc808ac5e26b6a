/*
 * Decides step by step when a standing start begins, finishes or is spoiled. While idle, Step
 * remembers the latest standstill and watches for the car pulling away; during a run it passes
 * control to Running, which compares each step with the peak and the previous one. Times must not
 * run backwards between calls.
 */
#include "vehicle/ZeroTo100Run.h"

#include <algorithm>
#include <cmath>

ZeroTo100Run::Outcome ZeroTo100Run::Step(float time, float speedKmh, float throttle, bool forwardGear,
                                         bool controllable) {
  if (IsRunning) return Running(time, speedKmh, throttle, forwardGear, controllable);
  if (std::fabs(speedKmh) < StandstillKmh) {
    stood = true;
    stoodTime = time;
    return Outcome::None;
  }
  if (speedKmh > 0 && stood && forwardGear && controllable) {
    // Rolling away without throttle spends the standstill: the car must stop again.
    stood = false;
    if (throttle <= ThrottleThreshold) return Outcome::None;
    IsRunning = true;
    // Timing counts from the last standing step, not from this first moving one.
    StartTime = stoodTime;
    releasedFor = 0;
    lastTime = time;
    peakKmh = lastKmh = speedKmh;
    return Outcome::Started;
  }
  stood = false;
  return Outcome::None;
}

ZeroTo100Run::Outcome ZeroTo100Run::Running(float time, float speedKmh, float throttle, bool forwardGear,
                                            bool controllable) {
  if (!forwardGear || !controllable) return Abort();
  // From 98 km/h at 10.00 s to 102 at 10.02 s, a target of 100 is crossed at 10.01 s. This comes
  // before the timeout check, so a step that reaches the target still completes.
  if (speedKmh >= TargetKmh) {
    // The target fell between two steps: take the crossing on the line between them.
    float t = speedKmh > lastKmh ? lastTime + (TargetKmh - lastKmh) / (speedKmh - lastKmh) * (time - lastTime) : time;
    Result = std::max(0.0f, t - StartTime);
    IsRunning = false;
    return Outcome::Completed;
  }
  // With a drop limit of 5, a peak of 80 km/h aborts the run below 75.
  if (speedKmh < peakKmh - SpeedDropKmh || time - StartTime > Timeout) return Abort();
  if (throttle <= ThrottleThreshold) {
    releasedFor += time - lastTime;
    if (releasedFor > ThrottleReleaseGrace) return Abort();
  } else {
    // Throttle returning clears the count, so short lifts do not add up.
    releasedFor = 0;
  }
  peakKmh = std::max(peakKmh, speedKmh);
  lastTime = time;
  lastKmh = speedKmh;
  return Outcome::None;
}

bool ZeroTo100Run::Cancel() {
  // The standstill is dropped even when no run was going.
  stood = false;
  if (!IsRunning) return false;
  IsRunning = false;
  return true;
}

ZeroTo100Run::Outcome ZeroTo100Run::Abort() {
  // stood was cleared when the run started, so the next run needs a new standstill.
  IsRunning = false;
  return Outcome::Aborted;
}
