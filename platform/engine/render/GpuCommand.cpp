/*
 * Describes a render target for records; a texture wins over the camera target, which wins over a
 * temporary id.
 */
#include "engine/render/GpuCommand.h"

namespace engine::render {

std::string RenderTargetIdentifier::Describe() const {
  if (texture) return texture->name;
  if (cameraTarget) return "camera target";
  if (temporaryId != 0) return "temporary " + std::to_string(temporaryId);
  return "";
}

}  // namespace engine::render
