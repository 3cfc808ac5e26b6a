#pragma once

namespace engine::render {

/// The active scriptable pipeline's settings the game reads.
class RenderPipeline {
 public:
  /// Anti-aliasing samples of the pipeline asset (1, 2, 4 or 8).
  static int msaaSampleCount();
  static void SetMsaaSampleCount(int samples);
};

}  // namespace engine::render
