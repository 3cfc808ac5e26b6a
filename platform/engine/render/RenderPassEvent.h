#pragma once

namespace engine::render {

/// Where in a camera's frame a custom pass runs; passes run in increasing order, those of one
/// event in the order they were enqueued.
enum class RenderPassEvent {
  BeforeRendering = 0,
  BeforeRenderingOpaques = 250,
  AfterRenderingOpaques = 300,
  BeforeRenderingTransparents = 450,
  AfterRenderingTransparents = 500,
  /// The HDR filter chain and the other post-processing start here.
  BeforeRenderingPostProcessing = 550,
  AfterRenderingPostProcessing = 600,
  AfterRendering = 1000,
};

/// A point a few steps from a named one (549: just before the HDR filter chain).
constexpr RenderPassEvent operator+(RenderPassEvent event, int steps) {
  return static_cast<RenderPassEvent>(static_cast<int>(event) + steps);
}
constexpr RenderPassEvent operator-(RenderPassEvent event, int steps) { return event + -steps; }

}  // namespace engine::render
