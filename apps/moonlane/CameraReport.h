#pragma once

/// Prints the player camera's view whenever it changes, starting with the first one it shows.
class CameraReport {
 public:
  /// Call after every frame.
  void Update();

 private:
  int lastMode_ = -1;
};
