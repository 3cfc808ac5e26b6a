/*
 * Decides for each camera whether the blur runs, then records and draws its passes.
 * AddRenderPasses asks BlurSchedule what to do and either queues the one pass made by Create,
 * frees the textures or does nothing. A queued pass has RecordRenderGraph drive a BlurData through
 * grab, kernels, prefilter and levels, and the recorded passes later come back to ExecutePass for
 * their draws.
 */
#include "rendering/WindshieldBlurFeature.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraData.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RasterCommands.h"
#include "rendering/BlurSchedule.h"

using namespace engine::render;

namespace WindshieldEffects {

int WindshieldBlurFeature::s_RainDropsRequestFrame = BlurSchedule::kNoRequest;
float WindshieldBlurFeature::s_DisabledSince = BlurSchedule::kRunning;
MaterialRef WindshieldBlurFeature::BlurRenderPass::m_material;

namespace {

// Dropping the material here is fine for a living pass, as RecordRenderGraph makes a new one when
// it finds none.
const bool registered = engine::OnReset([] {
  WindshieldBlurFeature::ResetStatics();
  WindshieldBlurFeature::BlurRenderPass::m_material.reset();
});

// One block for every draw: the passes execute one after another and each clears it first.
MaterialPropertyBlock& SharedBlock() {
  static MaterialPropertyBlock block;
  return block;
}

// Ids are looked up once at load. WindshieldBlurPrograms.cpp reads the direction, tap and grid
// vectors by the same names, so a rename has to be made in both places.
const int kBlitTexture = Material::PropertyToID("_BlitTexture");
const int kBlitScaleBias = Material::PropertyToID("_BlitScaleBias");
const int kDirection = Material::PropertyToID("_WindshieldRain_Blur_Direction");
const int kTapOffsets = Material::PropertyToID("_WindshieldRain_Blur_TapOffsets");
const int kTapWeights = Material::PropertyToID("_WindshieldRain_Blur_TapWeights");
const int kSourceSize = Material::PropertyToID("_WindshieldRain_Blur_SourceSize");
const int kPrefilterGrid = Material::PropertyToID("_WindshieldRain_Blur_PrefilterGrid");

}  // namespace

void WindshieldBlurFeature::RequestForRainDrops() { s_RainDropsRequestFrame = engine::Time::frameCount(); }

// Enabled is a reference to WindshieldBlurSwitch::Enabled, so this turns off the rain's switch as
// well.
void WindshieldBlurFeature::ResetStatics() {
  Enabled = false;
  s_RainDropsRequestFrame = BlurSchedule::kNoRequest;
  s_DisabledSince = BlurSchedule::kRunning;
}

// The pass copies these settings into constants, so later changes to the feature's fields take
// effect only after another Create.
void WindshieldBlurFeature::Create() {
  m_pass = std::make_unique<BlurRenderPass>(blurStrength, iterations, prefilter);
  m_pass->renderPassEvent = renderPassEvent;
}

void WindshieldBlurFeature::AddRenderPasses(FrameRenderer& renderer, const Camera&) {
  if (!m_pass) return;
  const BlurScheduleAction action = BlurSchedule::Step(Enabled, s_RainDropsRequestFrame, engine::Time::frameCount(),
                                                       engine::Time::unscaledTime(), s_DisabledSince);
  // Frees the textures of every renderer, not just this one; the next line then leaves without
  // queuing the pass.
  if (action == BlurScheduleAction::Release) BlurData::ReleaseAll();
  if (action != BlurScheduleAction::Run) return;
  const CameraType type = renderer.cameraData().cameraType;
  if (type == CameraType::Preview || type == CameraType::Reflection) return;
  renderer.EnqueuePass(m_pass.get());
}

void WindshieldBlurFeature::ExecutePass(RasterCommands& commands, const PassData& data) {
  if (!data.source.IsValid()) return;
  // Without a material the pass is a plain copy, which the frame keeps as the pass's output.
  if (!data.material) return;
  MaterialPropertyBlock& block = SharedBlock();
  block.Clear();
  block.SetTexture(kBlitTexture, data.source);
  // Scale 1 and offset 0, so the whole source is read unchanged.
  block.SetVector(kBlitScaleBias, {1, 1, 0, 0});
  block.SetVector(kDirection, data.direction);
  block.SetVector(kTapOffsets, data.tapOffsets);
  block.SetVector(kTapWeights, data.tapWeights);
  block.SetVector(kSourceSize, data.sourceSize);
  block.SetVector(kPrefilterGrid, data.prefilterGrid);
  // Three vertices make one triangle that covers the target, with no mesh needed.
  commands.DrawProcedural(engine::Matrix4x4::identity(), *data.material, data.pass, MeshTopology::Triangles, 3, 1,
                          &block);
}

// Members are initialised in declaration order, so m_grabTextureName has to stay declared ahead of
// m_grabTextureId, which reads it.
WindshieldBlurFeature::BlurRenderPass::BlurRenderPass(float blurStrength, int iterations, PrefilterMode prefilter)
    : m_grabTextureId(Material::PropertyToID(m_grabTextureName)),
      m_blurStrength(blurStrength),
      m_iterations(BlurSchedule::ClampIterations(iterations)),
      m_prefilter(prefilter) {
  profilingName = "Windshield Blur";
  // The grab samples the camera colour, which the screen itself cannot give.
  requiresIntermediateTexture = true;
  // Names and ids are built once, so recording a frame builds no strings for them. Level 0
  // publishes _GrabBlurTexture_0.
  for (int i = 0; i < m_iterations; ++i) {
    const std::string level = std::to_string(i);
    m_horizontalPassNames.push_back("Level " + level + " Horizontal");
    m_verticalPassNames.push_back("Level " + level + " Vertical");
    m_levelTextureIds.push_back(Material::PropertyToID("_GrabBlurTexture_" + level));
  }
  if (!m_material) m_material = Material::CreateHidden(BlurShaderName);
}

WindshieldBlurFeature::BlurData& WindshieldBlurFeature::BlurRenderPass::DataFor(int rendererIndex) {
  auto& data = m_data[rendererIndex];
  if (!data) data = std::make_shared<BlurData>();
  return *data;
}

void WindshieldBlurFeature::BlurRenderPass::RecordRenderGraph(RenderGraph& graph, FrameResources& frame) {
  if (!m_material) m_material = Material::CreateHidden(BlurShaderName);
  const int renderer = frame.cameraData ? frame.cameraData->rendererIndex : 0;
  BlurData* data = frame.frameData.Get<BlurData>();
  if (!data) {
    // The deleter below holds its own reference, so the data stays alive until the frame lets go
    // of it, even if this pass is destroyed first.
    auto& kept = m_data[renderer];
    if (!kept) kept = std::make_shared<BlurData>();
    // The frame shares the renderer's data and resets it when the camera's frame ends.
    data = &frame.frameData.Set(std::shared_ptr<BlurData>(kept.get(), [kept](BlurData* d) { d->Reset(); }));
  }
  // The order matters: the grab sets up the textures whose sizes the kernels need, and level 0
  // reads the prefilter's output. Each vertical pass then consumes the helper of the horizontal
  // pass just before it.
  data->RecordBlitColor(graph, frame, m_iterations, m_grabTextureId);
  data->UpdateKernels(m_blurStrength, m_prefilter);
  data->RecordPrefilter(graph, m_material, m_prefilter);
  for (int i = 0; i < m_iterations; ++i) {
    data->RecordBlurHorizontal(graph, m_material, m_horizontalPassNames[static_cast<size_t>(i)], i);
    data->RecordBlurVertical(graph, m_material, m_verticalPassNames[static_cast<size_t>(i)], i,
                             m_levelTextureIds[static_cast<size_t>(i)]);
  }
}

}  // namespace WindshieldEffects
