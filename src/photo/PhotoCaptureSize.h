#pragma once

#include "photo/ResolutionMultiplier.h"

namespace Corvane::Drone::PostFX {

/// How large a photo the device can take and how it is multisampled.
class PhotoCaptureSize {
 public:
  /// A slider 0..2: rounded, halves to even; 2 or more is x4, 1 is x2, anything else x1.
  static ResolutionMultiplier FromIndex(float value);
  /// 4 or more is x4, below 2 is x1, otherwise x2.
  static ResolutionMultiplier FromInt(int value);

  /// The largest factor up to `requested` (at most 4) whose photo fits the texture limit and uses
  /// at most a quarter of the memory at 12 bytes a pixel; memory 0 or less is not checked. Warns
  /// for every halving. x1 is never tested.
  static int ClampedMultiplier(int requested, int screenWidth, int screenHeight, int maxTextureSize, int memoryMB);

  /// Sample count for a photo: off above `offAbovePixels`, as is up to 4000, else at most the limit.
  static int MsaaFor(int width, int height, int remembered, int limitAbove4K, int offAbovePixels);

  /// Seconds of cool-down after a capture that took `elapsed` seconds.
  static float CooldownSeconds(float elapsed, float factor, float maxSeconds);
};

}  // namespace Corvane::Drone::PostFX
