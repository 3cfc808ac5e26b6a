/*
 * Renders the main camera's view and saves it, stopping with a printed reason at the first stage
 * that fails.
 */
#include "Snapshot.h"

#include <cstdio>

#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PixelRenderer.h"

bool TakeSnapshot(const std::string& path) {
  const engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) {
    std::printf("Snapshot not saved: no main camera is rendering.\n");
    return false;
  }
  engine::render::FramePixels frame = engine::render::PixelRenderer::Render(*camera);
  // Checked before saving, so a picture without pixels never reaches the file writer.
  if (frame.image.empty()) {
    std::printf("Snapshot not saved: the main camera drew nothing (see the log above).\n");
    return false;
  }
  // The writer reports through its text: empty means the file was saved.
  const std::string error = engine::render::ImageFile::SavePNG(path, frame.image);
  if (!error.empty()) {
    std::printf("Snapshot not saved: %s\n", error.c_str());
    return false;
  }
  std::printf("Snapshot of the main camera's view (%dx%d) saved to %s.\n", frame.image.width(), frame.image.height(),
              path.c_str());
  return true;
}
