#pragma once

#include <memory>

#include "camera/CustomPostRenderPass.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFeature.h"

/// Draws the radial speed blur after post-processing while the volumes ask for one.
class RadialBlurEffectRendererFeature : public engine::render::RenderFeature {
 public:
  /// The blur material; its pass 0 draws the blur.
  engine::render::MaterialRef m_Material;
  std::unique_ptr<CustomPostRenderPass> m_FullScreenPass;

  void Create() override;
  void AddRenderPasses(engine::render::FrameRenderer& renderer, const engine::render::Camera& camera) override;
};
