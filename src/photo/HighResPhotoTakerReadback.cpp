/*
 * Brings a rendered photo from the GPU into memory as four bytes per pixel. ReadBack is a
 * coroutine that polls an async request once per frame, and BlockingRead is its fallback when
 * async reads are unsupported, the request errors or the copy is rejected. Both routes end in
 * PhotoReadback::Copy with the same flipCapturedRows, so the same size check and row flip apply
 * whichever ran. If both fail, result.Pixels stays empty and the caller has to test it.
 */
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/math/Rect.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/Texture2D.h"
#include "photo/HighResPhotoTaker.h"
#include "photo/PhotoReadback.h"

// Taking the rendered photo back from the GPU: asynchronously where the device can, with a
// blocking read whenever that fails.
namespace Corvane::Drone::PostFX {

namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }

// Gives the previous render target back and frees the scratch texture however the read ends.
struct ActiveRestore {
  // Captured when the guard is constructed, so the guard has to exist before SetActive switches to
  // the source.
  engine::render::RenderTextureRef previous = engine::render::RenderTexture::active();
  ~ActiveRestore() { engine::render::RenderTexture::SetActive(previous); }
};

}  // namespace

// The source is held by value so the texture stays referenced across the yields; result is a
// reference and must outlive the coroutine.
engine::Routine HighResPhotoTaker::ReadBack(engine::render::RenderTextureRef source, int width, int height,
                                            Readback& result) {
  if (!engine::render::DeviceInfo::supportsAsyncGPUReadback()) {
    result.Pixels = BlockingRead(source, width, height);
    co_return;
  }
  engine::render::AsyncGPUReadbackRequest request = engine::render::AsyncGPUReadback::Request(source, 0);
  const float deadline = Now() + StageTimeoutSeconds;
  while (!request.done() && Now() < deadline) co_yield nullptr;
  if (!request.done()) {
    engine::Debug::LogWarning("[HighResPhotoTaker] Readback still running after " +
                              engine::Format("{0}s, waiting it out on the main thread.", StageTimeoutSeconds));
    // From here the frame stalls until the request ends, after which hasError is still checked as
    // usual.
    request.WaitForCompletion();
  }
  if (request.hasError())
    engine::Debug::LogWarning("[HighResPhotoTaker] Async readback failed, falling back to Texture2D.ReadPixels.");
  else
    result.Pixels = PhotoReadback::Copy(request.GetData(), width, height, flipCapturedRows);
  if (!result.Pixels) result.Pixels = BlockingRead(source, width, height);
}

std::optional<std::vector<uint8_t>> HighResPhotoTaker::BlockingRead(const engine::render::RenderTextureRef& source,
                                                                    int width, int height) const {
  // The device cannot make a texture past its limit, so there is nothing to read into.
  const int limit = engine::render::DeviceInfo::maxTextureSize();
  if (!source || width <= 0 || height <= 0 || width > limit || height > limit) return std::nullopt;
  ActiveRestore restore;
  engine::render::Texture2D texture(width, height, false);
  engine::render::RenderTexture::SetActive(source);
  // ReadPixels takes from the active render target, which is why SetActive comes first.
  texture.ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
  std::vector<uint8_t> raw;
  // Reserving once avoids regrowth during the per-pixel appends: 1920x1080 needs 8,294,400 bytes.
  raw.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const engine::Color32 p = texture.GetPixel32(x, y);
      raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    }
  return PhotoReadback::Copy(raw, width, height, flipCapturedRows);
}

}  // namespace Corvane::Drone::PostFX
