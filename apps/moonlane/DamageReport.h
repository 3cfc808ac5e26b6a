#pragma once

/// Prints a line whenever the player car's body takes a dent.
class DamageReport {
 public:
  /// Call after every frame.
  void Update();

 private:
  int lastWrites_ = 0;
};
