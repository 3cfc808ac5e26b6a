#pragma once

/// Slows the game almost to a stop for a shot, so the frames it takes are not paid back as a
/// burst of physics steps afterwards; puts everything back at the end.
class PhotoSlowdown {
 public:
  static constexpr float MinTimeScale = 0.0001f;

  /// Nothing when already held. `timeScale` is clamped to MinTimeScale..1; with `suspendPhysics`
  /// the physics no longer steps by itself.
  void Begin(float timeScale, bool suspendPhysics);
  /// Restores the physics mode, then the time scale; nothing when not held.
  void End();
  bool IsHeld() const { return _held; }

 private:
  float _timeScale = 1;
  bool _simulationMode = true;
  bool _held = false;
};
