#pragma once

#include "FramePart.h"

/// Prints the player camera's view whenever it changes, starting with the first one it shows,
/// and two frames later what a render drew of the speed blur and how the mix sounds.
/// Five seconds into the first view the headless player presses camera-change once, so a run
/// shows one step of the cycle.
class CameraReport : public FramePart {
 public:
  /// Call after every frame.
  void Update();
  void AfterFrame() override { Update(); }

 private:
  int lastMode_ = -1;
  float firstShownAt_ = -1;
  bool pressed_ = false;
  /// Frames until the speed blur and the mix are printed; 0 when nothing is due.
  int effectsIn_ = 0;
};
