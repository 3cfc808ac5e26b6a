#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderFeature.h"
#include "rendering/CameraColorPostPass.h"

/// Sharpens every game camera's image after post-processing while the volumes ask for it;
/// preview and reflection cameras are never sharpened.
class SharpenEffectRendererFeature : public engine::render::RenderFeature {
 public:
  /// The pass that draws the camera colour through the sharpen material into a new colour
  /// target, which becomes the camera colour; the volumes' sharpen picks the shader pass.
  class CustomPostRenderPass : public CameraColorPostPass {
   public:
    CustomPostRenderPass(std::string passName, engine::render::MaterialRef material);
  };

  /// The sharpen shader's name; its three passes follow SharpenType.
  static constexpr const char* ShaderName = "Hidden/Sharpen";

  engine::render::MaterialRef m_Material;
  std::unique_ptr<CustomPostRenderPass> m_FullScreenPass;

  void Create() override;
  void AddRenderPasses(engine::render::FrameRenderer& renderer, const engine::render::Camera& camera) override;
};
