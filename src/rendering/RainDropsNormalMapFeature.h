#pragma once

#include <memory>
#include <span>

#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderPass.h"

class RainDropsSimulator;

/// Draws the frame's lens drops into the simulator's normal map before the opaque objects: the
/// faded previous map, then every drop in one instanced draw. Only the first game camera that
/// asks in a simulated frame draws; preview and reflection cameras never do.
class RainDropsNormalMapFeature : public engine::render::RenderFeature {
 public:
  class RainDropsNormalMapPass : public engine::render::RenderPass {
   public:
    static constexpr const char* PassName = "RainDropsNormalMap";
    static constexpr const char* MainTexProperty = "_MainTex";
    static const engine::Matrix4x4 s_ViewMatrix;
    /// Orthographic over 0..1 in x and y, depth -1..1.
    static const engine::Matrix4x4 s_ProjectionMatrix;
    /// The unit quad moved to cover 0..1.
    static const engine::Matrix4x4 s_FullscreenQuad;

    struct PassData {
      engine::render::TextureHandle source;
      engine::render::MaterialRef decayMaterial;
      engine::render::MaterialRef dropMaterial;
      std::shared_ptr<engine::render::Mesh> quadMesh;
      /// The simulator's packed matrices; good for the frame being recorded.
      std::span<const engine::Matrix4x4> matrices;
      int count = 0;
      engine::Matrix4x4 cameraView, cameraProjection;
    };

    RainDropsNormalMapPass();

    /// The simulator to draw for; set each frame.
    engine::Ref<RainDropsSimulator> simulator;

    void RecordRenderGraph(engine::render::RenderGraph& graph, engine::render::FrameResources& frame) override;
    static void Render(engine::render::RasterCommands& commands, const PassData& data);
  };

  std::unique_ptr<RainDropsNormalMapPass> m_Pass;

  void Create() override;
  void AddRenderPasses(engine::render::FrameRenderer& renderer, const engine::render::Camera& camera) override;
};
