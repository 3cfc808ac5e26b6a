#pragma once

/// Prints the player camera's view whenever it changes, starting with the first one it shows,
/// and what a render of the next frame drew of the speed blur.
/// Five seconds into the first view the headless player presses camera-change once, so a run
/// shows one step of the cycle.
class CameraReport {
 public:
  /// Call after every frame.
  void Update();

 private:
  int lastMode_ = -1;
  float firstShownAt_ = -1;
  bool pressed_ = false;
  bool blurPending_ = false;
};
