/*
 * Records a full-screen draw into the render graph and swaps its output in as the camera colour.
 * RecordRenderGraph only declares the textures and stores the draw; ExecuteMainPass later fills
 * the shared property block, lets the values callback add to it and pick the shader pass, and
 * draws. Passes chain through frame.cameraColor, so the order of recording decides which effect
 * sees which.
 */
#include "rendering/CameraColorPostPass.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/RasterCommands.h"
#include "engine/render/RenderGraph.h"

using namespace engine::render;

namespace {

const int kBlitTexture = Material::PropertyToID("_BlitTexture");
const int kBlitScaleBias = Material::PropertyToID("_BlitScaleBias");

}  // namespace

CameraColorPostPass::CameraColorPostPass(std::string passName, MaterialRef material, Values values)
    : m_Material(std::move(material)), values_(values) {
  profilingName = std::move(passName);
  requiresIntermediateTexture = kSampleActiveColor;
}

MaterialPropertyBlock& CameraColorPostPass::SharedPropertyBlock() {
  static MaterialPropertyBlock block;
  return block;
}

void CameraColorPostPass::RecordRenderGraph(RenderGraph& graph, FrameResources& frame) {
  RenderGraph::RasterPassBuilder builder = graph.AddRasterRenderPass(profilingName);
  MainPassData data{m_Material, {}, values_};
  if (kSampleActiveColor) {
    // The pass samples the frame, so it draws into a copy that then becomes the frame. The
    // description is kept between frames: a fresh copy of a long name would allocate each frame.
    thread_local TextureDesc desc;
    desc = graph.GetTextureDesc(frame.cameraColor);
    desc.name = OutputName;
    desc.depthStencilFormat = GraphicsFormat::None;
    desc.clearBuffer = false;
    const TextureHandle destination = graph.CreateTexture(desc);
    // The old handle must be saved before frame.cameraColor is replaced below, or the pass would
    // read the texture it writes.
    data.inputTexture = frame.cameraColor;
    builder.UseTexture(data.inputTexture, AccessFlags::Read);
    builder.SetRenderAttachment(destination, 0, AccessFlags::Write);
    // Captured by copy, since the local data is gone once recording returns.
    builder.SetRenderFunc([data](RasterCommands& commands) { ExecuteMainPass(commands, data); });
    frame.cameraColor = destination;
  } else {
    builder.SetRenderAttachment(frame.cameraColor, 0, AccessFlags::Write);
    builder.SetRenderFunc([data](RasterCommands& commands) { ExecuteMainPass(commands, data); });
  }
}

void CameraColorPostPass::ExecuteMainPass(RasterCommands& commands, const MainPassData& data) {
  MaterialPropertyBlock& block = SharedPropertyBlock();
  // The block is shared, so values left by the previous pass would otherwise leak into this draw.
  block.Clear();
  if (data.inputTexture.IsValid()) block.SetTexture(kBlitTexture, data.inputTexture);
  block.SetVector(kBlitScaleBias, {1, 1, 0, 0});
  // The callback runs after the defaults are set and can override them; without one, shader pass 0
  // is drawn.
  const int pass = data.values ? data.values(block) : 0;
  commands.DrawProcedural(engine::Matrix4x4::identity(), *data.material, pass, MeshTopology::Triangles, 3, 1, &block);
}
