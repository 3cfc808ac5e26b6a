#pragma once

namespace engine {

/// The engine clock, advanced by the player loop. Inside a fixed step, deltaTime reads as
/// fixedDeltaTime, and the unscaled delta and time as the fixed step's own, as in the engine.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  /// The scaled frame delta averaged over the last few frames.
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedUnscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedTime();
  /// Game time since the last single-mode scene load (inside a fixed step, from the fixed time).
  static float timeSinceLevelLoad();
  /// Called by the scene manager when a single-mode load finishes.
  static void MarkLevelLoaded();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static int frameCount();
  static float timeScale();
  /// Negative values are taken as 0.
  static void SetTimeScale(float scale);
  /// The longest frame the game clock accepts (default 1/3 s); longer frames are cut to it.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static bool inFixedTimeStep();

  /// Where real time comes from: the wall clock (program) or the frame deltas (tests, default).
  static void UseWallClock(bool wallClock);
};

}  // namespace engine
