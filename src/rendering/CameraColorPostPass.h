#pragma once

#include <string>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderPass.h"

namespace engine::render {
class RasterCommands;
}

/// A full-screen post pass on the camera colour: draws it through a material into a new colour
/// texture, which then becomes the camera colour, so everything after it sees the result. The
/// screen effects differ only in the shader values they add at draw time.
class CameraColorPostPass : public engine::render::RenderPass {
 public:
  static constexpr bool kSampleActiveColor = true;
  static constexpr bool kBindDepthStencilAttachment = false;
  static constexpr const char* OutputName = "_CameraColorCustomPostProcessing";

  /// Adds a pass's own values to the block when it draws; returns the shader pass to draw.
  using Values = int (*)(engine::render::MaterialPropertyBlock& block);

  struct MainPassData {
    engine::render::MaterialRef material;
    engine::render::TextureHandle inputTexture;
    Values values = nullptr;
  };

  void RecordRenderGraph(engine::render::RenderGraph& graph, engine::render::FrameResources& frame) override;
  static void ExecuteMainPass(engine::render::RasterCommands& commands, const MainPassData& data);
  /// The one block every draw of these passes fills, main thread only; cleared before each use.
  static engine::render::MaterialPropertyBlock& SharedPropertyBlock();

 protected:
  CameraColorPostPass(std::string passName, engine::render::MaterialRef material, Values values = nullptr);

  engine::render::MaterialRef m_Material;

 private:
  Values values_;
};
