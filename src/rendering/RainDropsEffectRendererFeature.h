#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/Shader.h"
#include "rendering/CameraColorPostPass.h"

/// Distorts the rendered frame through the lens drops' normal map while the volumes switch the
/// effect on. Plain, it runs after post-processing; blurred, it runs before, and each drop shows
/// the glass blur's picture of the frame. Preview and reflection cameras never get it.
class RainDropsEffectRendererFeature : public engine::render::RenderFeature {
 public:
  /// The screen effect's full-screen pass, plain or blurred.
  class CustomPostRenderPass : public CameraColorPostPass {
   public:
    struct BlurredPassData {
      engine::render::MaterialRef material;
      engine::render::MaterialRef sourceMaterial;
      engine::render::TextureHandle blurTexture;
      float dropOpacityEdge = 0;
      /// The source material's "_NormalMap" brought into the frame; invalid when it had none.
      engine::render::TextureHandle normalMap;
    };

    CustomPostRenderPass(std::string passName, engine::render::MaterialRef material,
                         engine::render::MaterialRef blurredMaterial);

    engine::render::MaterialRef m_BlurredMaterial;
    bool blurred = false;
    float dropOpacityEdge = 0.25f;

    void RecordRenderGraph(engine::render::RenderGraph& graph, engine::render::FrameResources& frame) override;
    static void ExecuteBlurredPass(engine::render::RasterCommands& commands, const BlurredPassData& data);

   private:
    void RecordBlurred(engine::render::RenderGraph& graph, engine::render::FrameResources& frame);
  };

  /// The screen effect's material: the same asset as the simulator's post material, which holds
  /// the normal map as "_NormalMap" and the look values "_Distortion_Intensity" and "_Lighten".
  engine::render::MaterialRef m_Material;
  /// Use the blurred form when there is a blurred shader.
  bool m_BlurredScreen = true;
  engine::render::ShaderRef m_BlurredShader;
  /// Edge opacity of the drops in the blurred form.
  float m_DropOpacityEdge = 0.25f;
  /// Made from m_BlurredShader when the feature is created.
  engine::render::MaterialRef m_BlurredMaterial;
  std::unique_ptr<CustomPostRenderPass> m_FullScreenPass;

  void Create() override;
  void AddRenderPasses(engine::render::FrameRenderer& renderer, const engine::render::Camera& camera) override;
  void Dispose() override;
};
