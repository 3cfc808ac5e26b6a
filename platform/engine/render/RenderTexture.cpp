/*
 * Tracks a texture's size, its created and released flags and its mip count, plus the one texture
 * shared as active.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

std::shared_ptr<RenderTexture>& Active() {
  static std::shared_ptr<RenderTexture> active;
  return active;
}

// Lets go of the shared reference, so a reset does not leave the texture alive through it.
const bool registered = OnReset([] { Active().reset(); });

}  // namespace

RenderTexture::RenderTexture(int width, int height, GraphicsFormat colorFormat, GraphicsFormat depthStencilFormat)
    : width_(std::max(1, width)), height_(std::max(1, height)), colorFormat_(colorFormat), depthFormat_(depthStencilFormat) {}

bool RenderTexture::Create() {
  if (released_) return false;
  created_ = true;
  return true;
}

int RenderTexture::mipmapCount() const {
  if (!useMipMap) return 1;
  int count = 1;
  // Halving rounds down: 300x200 goes 300, 150, 75, 37, 18, 9, 4, 2, 1, which is nine levels.
  for (int size = std::max(width_, height_); size > 1; size /= 2) ++count;
  return count;
}

void RenderTexture::GenerateMips() {
  if (useMipMap && !released_) ++generatedMips_;
}

const std::shared_ptr<RenderTexture>& RenderTexture::active() { return Active(); }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { Active() = std::move(texture); }

}  // namespace engine::render
