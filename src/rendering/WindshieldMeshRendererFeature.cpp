/*
 * Adds a raster pass that draws the listed windshield meshes over the camera's picture. Create
 * makes the pass once, AddRenderPasses queues it for a camera, and RecordRenderGraph declares the
 * attachments and leaves a function that issues the draws later. The list is read only when that
 * function runs.
 */
#include "rendering/WindshieldMeshRendererFeature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/RasterCommands.h"
#include "rendering/WindshieldMeshRenderer.h"

using namespace engine::render;

namespace WindshieldEffects {

WindshieldMeshRendererFeature::WindshieldMeshRenderPass::WindshieldMeshRenderPass() {
  profilingName = PassName;
  renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
}

void WindshieldMeshRendererFeature::WindshieldMeshRenderPass::RecordRenderGraph(RenderGraph& graph,
                                                                                FrameResources& frame) {
  auto builder = graph.AddRasterRenderPass(PassName);
  // The lambda copies this pointer, not the list. That stays valid after recording returns because
  // the list is a function-local static.
  PassData data{&WindshieldMeshRenderer::ActiveRenderers()};
  builder.SetRenderAttachment(frame.cameraColor, 0, AccessFlags::Write);
  builder.SetRenderAttachmentDepth(frame.cameraDepth, AccessFlags::ReadWrite);
  builder.SetRenderFunc([data](RasterCommands& commands) {
    for (const WindshieldMeshRenderer* renderer : *data.entries) {
      // Entries can have been enabled without finding a mesh or material, so both are checked
      // before they are dereferenced.
      if (!renderer || !renderer->enabled() || !renderer->mesh || !renderer->material) continue;
      const engine::Transform* t = renderer->transform();
      commands.DrawMesh(*renderer->mesh, engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale()),
                        *renderer->material, 0, 0);
    }
  });
}

void WindshieldMeshRendererFeature::Create() { m_pass = std::make_unique<WindshieldMeshRenderPass>(); }

// The renderer gets a plain pointer while this feature keeps ownership, so the feature must
// outlive the queued pass.
void WindshieldMeshRendererFeature::AddRenderPasses(FrameRenderer& renderer, const Camera&) {
  if (m_pass) renderer.EnqueuePass(m_pass.get());
}

}  // namespace WindshieldEffects
