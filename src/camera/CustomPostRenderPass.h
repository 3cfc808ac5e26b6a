#pragma once

#include <string>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderPass.h"

/// The radial blur's full-screen pass: draws the camera colour through the blur material into a
/// new colour texture, which then becomes the camera colour.
class CustomPostRenderPass : public engine::render::RenderPass {
 public:
  static constexpr bool kSampleActiveColor = true;
  static constexpr bool kBindDepthStencilAttachment = false;
  static constexpr const char* OutputName = "_CameraColorCustomPostProcessing";

  struct MainPassData {
    engine::render::MaterialRef material;
    engine::render::TextureHandle inputTexture;
  };

  CustomPostRenderPass(std::string passName, engine::render::MaterialRef material);

  void RecordRenderGraph(engine::render::RenderGraph& graph, engine::render::FrameResources& frame) override;
  static void ExecuteMainPass(engine::render::RasterCommands& commands, const MainPassData& data);

 private:
  engine::render::MaterialRef m_Material;
};
