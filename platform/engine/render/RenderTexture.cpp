#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine::render {

RenderTexture::RenderTexture(int width, int height, GraphicsFormat colorFormat, GraphicsFormat depthStencilFormat)
    : width_(std::max(1, width)), height_(std::max(1, height)), colorFormat_(colorFormat), depthFormat_(depthStencilFormat) {}

}  // namespace engine::render
