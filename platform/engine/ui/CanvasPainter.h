#pragma once

namespace engine {

namespace render {
class Camera;
class PixelBuffer;
}  // namespace render

/// Draws on the processor the world-space canvases a camera sees, over the image the camera
/// rendered: images as their sprite's pixels (or flat) in their colour, texts in the build's
/// 5 x 7 block font, each blended by its alpha. Overlay and camera-space canvases belong to the
/// screen, not to any camera's image.
class CanvasPainter {
 public:
  /// Paints every active graphic under an active world-space canvas on a layer in the camera's
  /// culling mask, in hierarchy order; `image` has the camera's pixel size.
  static void Draw(const render::Camera& camera, render::PixelBuffer& image);
};

}  // namespace engine
