#include "photo/PhotoRender.h"

#include <algorithm>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/PixelRenderer.h"
#include "engine/ui/CanvasPainter.h"

namespace Corvane::Drone::PostFX {

namespace {

// Gives the camera its own target back however the render ends.
struct TargetRestore {
  engine::render::Camera& camera;
  engine::render::RenderTextureRef previous;
  ~TargetRestore() { camera.SetTargetTexture(std::move(previous)); }
};

}  // namespace

void PhotoRender::ToTexture(engine::render::Camera& camera, const engine::render::RenderTextureRef& target) {
  if (!target) return;
  TargetRestore restore{camera, camera.targetTexture()};
  camera.SetTargetTexture(target);
  // The pixels follow the frame the camera's renderer records, looks and all.
  engine::render::FramePixels frame = engine::render::PixelRenderer::Render(camera);
  // World-space canvases the camera sees are part of its image (the logo rig's is one).
  engine::CanvasPainter::Draw(camera, frame.image);
  const auto rgba = frame.image.rgba();
  target->pixelData().assign(rgba.begin(), rgba.end());
}

}  // namespace Corvane::Drone::PostFX
