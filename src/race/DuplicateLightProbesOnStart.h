#pragma once

#include <cstdint>

/// Repeats the scene's baked light probes ahead and behind by the shift length. The teleport
/// controller only calls `Duplicate`, which does nothing: the probes stay as baked.
class DuplicateLightProbesOnStart {
 public:
  int32_t numberOfDuplicatesFront = 0;
  int32_t numberOfDuplicatesBack = 0;
  bool logResults = true;

  /// The shift length: the floating origin's `zLimit`, or 2200 m without one.
  static float ZOffset();

  void Duplicate() {}
  /// Enough copies each way to cover the online teleport distance.
  void CalculateDuplicateCounts();
  /// Replaces the active scene's probes with the originals plus their copies.
  void DuplicateProbes();
};
