#include "rendering/RainDropsNormalMapFeature.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraData.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "rendering/RainDropsSimulator.h"
#include "rendering/UnitOrthographic.h"

using namespace engine::render;
using engine::Matrix4x4;

namespace {

// One block for the decay draw of every frame: cleared before each use.
MaterialPropertyBlock& DecayBlock() {
  static MaterialPropertyBlock block;
  return block;
}

const int kMainTex = Material::PropertyToID(RainDropsNormalMapFeature::RainDropsNormalMapPass::MainTexProperty);

}  // namespace

const Matrix4x4 RainDropsNormalMapFeature::RainDropsNormalMapPass::s_ViewMatrix = Matrix4x4::identity();
const Matrix4x4 RainDropsNormalMapFeature::RainDropsNormalMapPass::s_ProjectionMatrix = UnitOrthographic();
const Matrix4x4 RainDropsNormalMapFeature::RainDropsNormalMapPass::s_FullscreenQuad =
    Matrix4x4::Translate({0.5f, 0.5f, 0});

RainDropsNormalMapFeature::RainDropsNormalMapPass::RainDropsNormalMapPass() {
  profilingName = PassName;
  renderPassEvent = RenderPassEvent::BeforeRenderingOpaques;
}

void RainDropsNormalMapFeature::Create() { m_Pass = std::make_unique<RainDropsNormalMapPass>(); }

void RainDropsNormalMapFeature::AddRenderPasses(FrameRenderer& renderer, const Camera& camera) {
  if (!m_Pass) return;
  if (camera.cameraType == CameraType::Preview || camera.cameraType == CameraType::Reflection) return;
  RainDropsSimulator* simulator = RainDropsSimulator::Instance();
  if (!simulator || simulator->renderPath != RainDropsSimulator::RenderPath::RenderGraphFeature) return;
  m_Pass->simulator = simulator;
  renderer.EnqueuePass(m_Pass.get());
}

void RainDropsNormalMapFeature::RainDropsNormalMapPass::RecordRenderGraph(RenderGraph& graph, FrameResources& frame) {
  RainDropsSimulator* rain = simulator.get();
  RenderTextureRef source, target;
  // Only the first camera of a simulated frame gets a yes.
  if (!rain || !rain->BeginNormalMapRender(source, target)) return;

  PassData data;
  data.source = graph.ImportTexture(source);
  const TextureHandle destination = graph.ImportTexture(target);
  data.decayMaterial = rain->DecayMaterial();
  data.dropMaterial = rain->DropMaterial();
  data.quadMesh = rain->QuadMesh();
  data.matrices = rain->InstanceMatrices();
  data.count = rain->ActiveCount();
  if (frame.cameraData && frame.cameraData->camera) {
    data.cameraView = frame.cameraData->camera->worldToCameraMatrix();
    data.cameraProjection = frame.cameraData->camera->projectionMatrix();
  }
  RenderGraph::RasterPassBuilder builder = graph.AddRasterRenderPass(PassName);
  builder.UseTexture(data.source, AccessFlags::Read);
  builder.SetRenderAttachment(destination, 0, AccessFlags::Write);
  builder.AllowPassCulling(false);
  builder.SetRenderFunc([data](RasterCommands& commands) { Render(commands, data); });
  // From here on the screen effect's "_NormalMap" is the map this pass writes.
  rain->EndNormalMapRender();
}

void RainDropsNormalMapFeature::RainDropsNormalMapPass::Render(RasterCommands& commands, const PassData& data) {
  // The stand-in's raster commands keep no view or projection: the draws are in 0..1 already,
  // and the camera's own matrices are what the frame goes on with.
  MaterialPropertyBlock& block = DecayBlock();
  block.Clear();
  block.SetTexture(kMainTex, data.source);
  commands.DrawMesh(*data.quadMesh, s_FullscreenQuad, *data.decayMaterial, 0, 0, &block);
  if (data.count > 0)
    commands.DrawMeshInstanced(*data.quadMesh, 0, *data.dropMaterial, 0, data.matrices, data.count);
}
