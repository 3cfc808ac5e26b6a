#pragma once

namespace engine::detail {

/// The clock's state, advanced by the player loop. Internal to the engine stand-in.
struct Clock {
  static Clock& Get();

  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double fixedUnscaledTime = 0;
  double realtime = 0;
  double fixedAccumulator = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedStep = false;
  bool wallClock = false;
  double wallStart = 0;
  /// Game time when the last single-mode scene load finished.
  double levelLoadTime = 0;

  void Reset();
};

}  // namespace engine::detail
