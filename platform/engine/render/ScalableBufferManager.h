#pragma once

namespace engine::render {

/// The dynamic-resolution factors: textures that use dynamic scaling render into this share of
/// their width and height. Both start at 1; a reset returns them there.
class ScalableBufferManager {
 public:
  static float widthScaleFactor();
  static float heightScaleFactor();
  /// Each factor is clamped to 0.01..1; a factor that is not a number counts as 1.
  static void ResizeBuffers(float widthScale, float heightScale);
};

}  // namespace engine::render
