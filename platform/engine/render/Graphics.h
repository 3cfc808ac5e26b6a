#pragma once

#include <vector>

#include "engine/render/GpuCommand.h"

namespace engine::render {

class CommandBuffer;
class Material;

/// Direct GPU work: command buffers run now, blits, compute dispatches. Everything run is
/// kept in order until the next reset (or ClearExecuted), for tests and the CPU renderer.
class Graphics {
 public:
  static void ExecuteCommandBuffer(const CommandBuffer& buffer);
  static void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                   const Material* material = nullptr, int pass = -1);
  static const std::vector<GpuCommand>& executed();
  static void ClearExecuted();
  /// Adds one command that ran (the dispatches of compute shaders come here).
  static void Record(GpuCommand command);
};

}  // namespace engine::render
