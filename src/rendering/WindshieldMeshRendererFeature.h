#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderFeature.h"
#include "engine/render/RenderPass.h"

namespace WindshieldEffects {

class WindshieldMeshRenderer;

/// Draws every registered windshield mesh with its own mesh and material onto the camera's
/// colour and depth, right after the transparent objects, for every camera.
class WindshieldMeshRendererFeature : public engine::render::RenderFeature {
 public:
  class WindshieldMeshRenderPass : public engine::render::RenderPass {
   public:
    static constexpr const char* PassName = "Draw Custom Meshes";

    /// The renderers to draw: the live list itself, so changes before drawing are seen.
    struct PassData {
      const std::vector<WindshieldMeshRenderer*>* entries = nullptr;
    };

    WindshieldMeshRenderPass();
    void RecordRenderGraph(engine::render::RenderGraph& graph, engine::render::FrameResources& frame) override;
  };

  void Create() override;
  void AddRenderPasses(engine::render::FrameRenderer& renderer, const engine::render::Camera& camera) override;

  WindshieldMeshRenderPass* pass() const { return m_pass.get(); }

 private:
  std::unique_ptr<WindshieldMeshRenderPass> m_pass;
};

}  // namespace WindshieldEffects
