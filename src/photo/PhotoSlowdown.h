#pragma once

namespace Corvane::Drone::PostFX {

/// Slows the game almost to a stop for a shot, so the frames it takes are not paid back as a
/// burst of physics steps afterwards; puts everything back at the end.
class PhotoSlowdown {
 public:
  static constexpr float MinTimeScale = 0.0001f;

  /// Nothing when already held. `timeScale` is clamped to MinTimeScale..1; with `suspendPhysics`
  /// the physics no longer steps by itself.
  void Begin(float timeScale, bool suspendPhysics);
  /// Stops throttling; when held, restores the physics mode, then the time scale.
  void End();
  bool IsHeld() const { return _held; }

  /// Renders only every `interval`-th frame; nothing for 1 or less or while already throttling.
  void ThrottleRendering(int interval);
  /// Puts the frame interval from before throttling back.
  void StopThrottlingRendering();
  bool IsThrottling() const { return _throttling; }

 private:
  float _timeScale = 1;
  bool _simulationMode = true;
  bool _held = false;
  int _renderFrameInterval = 1;
  bool _throttling = false;
};

}  // namespace Corvane::Drone::PostFX
