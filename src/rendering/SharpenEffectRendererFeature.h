#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderPass.h"

namespace engine::render {
class RasterCommands;
}

/// Sharpens every game camera's image after post-processing while the volumes ask for it;
/// preview and reflection cameras are never sharpened.
class SharpenEffectRendererFeature : public engine::render::RenderFeature {
 public:
  /// The pass that draws the camera colour through the sharpen material into a new colour
  /// target, which becomes the camera colour.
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

  /// The sharpen shader's name; its three passes follow SharpenType.
  static constexpr const char* ShaderName = "Hidden/Sharpen";

  engine::render::MaterialRef m_Material;
  std::unique_ptr<CustomPostRenderPass> m_FullScreenPass;

  void Create() override;
  void AddRenderPasses(engine::render::FrameRenderer& renderer, const engine::render::Camera& camera) override;
};
