#pragma once

namespace engine::render {

/// Rendering only every n-th frame while the game loop runs at its own rate, to take load off
/// the GPU; the display's refresh rate is not touched.
class OnDemandRendering {
 public:
  /// 1 renders every frame (the default); values below 1 count as 1.
  static int renderFrameInterval();
  static void SetRenderFrameInterval(int interval);
  /// Whether the current frame is one that renders.
  static bool willCurrentFrameRender();
};

}  // namespace engine::render
