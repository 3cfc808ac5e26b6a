/*
 * Tells whether a camera is still preloading by comparing the start frame and time that
 * SetPreloading stored with a frame count shared by all cameras and the camera's own time-out.
 */
#include "engine/render/StreamingController.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace engine::render {
namespace {

int& PreloadFrames() {
  static int frames = 1;
  return frames;
}

const bool registered = OnReset([] { PreloadFrames() = 1; });

}  // namespace

void StreamingController::SetPreloading(float timeoutSeconds, bool) {
  preloading_ = true;
  startFrame_ = Time::frameCount();
  startTime_ = Time::realtimeSinceStartup();
  timeout_ = timeoutSeconds;
}

bool StreamingController::IsPreloading() const {
  if (!preloading_) return false;
  const int frames = PreloadFrames();
  // With the default of 1, a preload started on frame 10 is over from frame 11; -1 skips this test
  // and leaves the time-out or a cancel.
  if (frames >= 0 && Time::frameCount() - startFrame_ >= frames) return false;
  return !(timeout_ > 0 && Time::realtimeSinceStartup() - startTime_ >= timeout_);
}

void TextureStreaming::SetPreloadFrames(int frames) { PreloadFrames() = frames < -1 ? -1 : frames; }

int TextureStreaming::preloadFrames() { return PreloadFrames(); }

}  // namespace engine::render
