#pragma once

#include <string>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Rasterizer.h"

namespace engine::render {

class Camera;

/// A camera's frame as recorded, with the pixels it would have shown.
struct FramePixels {
  FrameRecord record;
  /// The camera colour once every pass ran, bottom row first; empty when the camera could not render.
  PixelBuffer image;
  /// "<pass>: <shader>" for every recorded draw that ran a processor program, in order.
  std::vector<std::string> programsRun;
};

/// Renders cameras to pixels on the processor. The frame is recorded first, and the pixels follow
/// the record: the programs that run are those of the draws the record holds.
class PixelRenderer {
 public:
  /// What the camera sees, for the rasterizer: the active, enabled renderers in its culling mask
  /// whose object has a mesh filter with a mesh, in their first material's base colour
  /// ("_BaseColor", else "_Color", else white); the first active directional light; the scene fog;
  /// the camera's background. The spans point into the scene's meshes: use it before they change.
  static RasterScene CollectScene(const Camera& camera);

  /// Records the camera's frame, rasterizes its view at the camera's pixel size and runs the
  /// processor programs of the recorded draws. A size above the device's maximum texture size is
  /// refused with a logged error and an empty image.
  static FramePixels Render(const Camera& camera);
};

}  // namespace engine::render
