#pragma once

/// One standing-start measurement to the target speed. Runs start by themselves when the car
/// pulls away from standstill under throttle; lifting off too long, losing speed, leaving the
/// forward gear or losing control spoils them.
class ZeroTo100Run {
 public:
  enum class Outcome { None = 0, Started = 1, Completed = 2, Aborted = 3 };

  float TargetKmh = 100;
  float StandstillKmh = 0.5f;
  float ThrottleThreshold = 0.1f;
  float SpeedDropKmh = 5;
  /// Seconds of lifted throttle tolerated per lift.
  float ThrottleReleaseGrace = 0.5f;
  float Timeout = 60;

  bool IsRunning = false;
  /// Seconds: the last moment the car stood still before the run.
  float StartTime = 0;
  /// Seconds from standstill to the target, valid after Completed.
  float Result = 0;

  /// One physics step; speed is the forward speed in km/h, negative backwards.
  Outcome Step(float time, float speedKmh, float throttle, bool forwardGear, bool controllable);
  /// Stops a running run; true when one was going. The car must stand still again to start anew.
  bool Cancel();
  Outcome Abort();

 private:
  Outcome Running(float time, float speedKmh, float throttle, bool forwardGear, bool controllable);

  float peakKmh = 0;
  float releasedFor = 0;
  float lastTime = 0;
  float lastKmh = 0;
  bool stood = false;
  float stoodTime = 0;
};
