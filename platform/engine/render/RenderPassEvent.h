#pragma once

namespace engine::render {

/// Where in a camera's frame a custom pass runs; passes run in increasing order.
enum class RenderPassEvent {
  BeforeRendering = 0,
  AfterRenderingOpaques = 300,
  AfterRenderingTransparents = 500,
  BeforeRenderingPostProcessing = 550,
  AfterRenderingPostProcessing = 600,
  AfterRendering = 1000,
};

}  // namespace engine::render
