/*
 * Keeps a reflection cube up to date by rendering a few faces at a time from a hidden camera.
 * OnEnable builds the camera, quads and materials, then Allocate creates the cubes and records one
 * convolution command buffer per face and per face pair. On each reflection tick UpdateCheck
 * applies the stationary and rate gates, and UpdateProbe renders the scheduled faces into the
 * input cube, generates its mips and replays the matching buffers into the result cube. The active
 * and applied fields remember which settings are in force, so a changed public setting is noticed
 * by comparison.
 */
#include "rendering/SinglePerspectiveProbe.h"

#include <algorithm>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialTextures.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "rendering/DualRuntimeReflectionSystem.h"
#include "rendering/ReflectionProbeRig.h"
#include "rendering/UnitOrthographic.h"

using namespace engine::render;
namespace math = ReflectionProbeMath;

namespace {

const int kTexel = Material::PropertyToID("_Texel");
const int kLevel = Material::PropertyToID("_Level");
const int kScale = Material::PropertyToID("_Scale");
const int kMainTex = Material::PropertyToID("_MainTex");

// Unscaled time keeps the refresh gates running when the game's time scale is changed or set to
// zero.
float Now() { return engine::Time::unscaledTime(); }

// The smallest colour format the device can both render to and sample; headless every format is.
GraphicsFormat CubeFormat() { return GraphicsFormat::B10G11R11_UFloatPack32; }

RenderTextureRef MakeCube(int edge, int mips, const char* name) {
  return ReflectionProbeRig::MakeTarget({.edge = edge, .color = CubeFormat(), .mips = mips}, name);
}

const std::string kClass = "SinglePerspectiveProbe";

}  // namespace

void SinglePerspectiveProbe::Awake() {
  // Set here as the default, so a replacement has to be assigned after Awake or it is overwritten.
  renderFaces = [](Camera& camera, const RenderTextureRef& cube, int mask) { camera.RenderToCubemap(cube, mask); };
}

Camera* SinglePerspectiveProbe::renderCamera() const {
  // Null before OnEnable has made the camera and after OnDisable has dropped it.
  return cameraObject_ ? cameraObject_->GetComponent<Camera>() : nullptr;
}

void SinglePerspectiveProbe::OnEnable() {
  // A probe assigned beforehand wins; otherwise the one on this object is used.
  if (!probe) probe = gameObject()->GetComponent<ReflectionProbe>();
  if (probe) {
    // Custom mode makes the probe show customBakedTexture, which Allocate points at the result
    // cube; UpdateCheck does nothing in another mode.
    probe->mode = ReflectionProbeMode::Custom;
    probe->resolution = resolution;
  }
  const int ui = engine::LayerMask::NameToLayer("UI");
  // A missing layer gives a negative index, which must not be shifted, so the mask becomes 0 and
  // excludes nothing. Layer 5 would give 32.
  uiLayerMask_ = ui >= 0 ? 1 << ui : 0;

  // Without a probe the mask starts as -1, meaning every layer, before the UI bit is removed.
  appliedCullingMask_ = (probe ? probe->cullingMask : -1) & ~uiLayerMask_;
  Camera* camera = ReflectionProbeRig::MakeCamera("ReflectionRenderCam", appliedCullingMask_);
  camera->allowMSAA = false;
  appliedOcclusionCulling_ = useOcclusionCulling;
  appliedNearCullLayers_ = 0;
  appliedNearCullDistance_ = 0;
  auto* data = camera->GetComponent<PipelineCameraData>();
  data->allowXRRendering = false;
  data->volumeLayerMask = 0;
  data->volumeFrameworkUpdateMode = VolumeFrameworkUpdateMode::ViaScripting;
  cameraObject_ = camera->gameObject();
  ApplyCulling();
  // The camera data is new on each enable, so the renderer has to be chosen again even if the
  // pipeline has not changed.
  rendererResolved_ = false;
  ChooseRenderer();

  for (int face = 0; face < 6; ++face) {
    quadMeshes_[static_cast<size_t>(face)] = ReflectionProbeRig::FaceQuad(face);
    // Bit 0 of i selects the horizontal sign and bit 1 the vertical one, so the corners run
    // (-1,-1), (1,-1), (-1,1), (1,1).
    for (int i = 0; i < 4; ++i)
      quadDirections_[static_cast<size_t>(face)][static_cast<size_t>(i)] = math::FaceDirection(
          face, static_cast<float>((i & 1) * 2 - 1), static_cast<float>((i / 2) * 2 - 1));
  }
  convolutionMaterial_ = Material::CreateHidden("Hidden/CubeBlur");
  if (convolutionMaterial_) convolutionMaterial_->SetFloat(kScale, 1);
  // Recording draws the quads with the convolution material, so both must exist before this call.
  Allocate();
  // Starts with credit for six faces, one whole cube.
  refresh_.faceCredit = 6;
  refresh_.lastCreditTime = Now();
  // Subscribed last, so that no tick arrives before the camera, cubes and buffers are ready.
  DualRuntimeReflectionSystem::Update.Add(this, &SinglePerspectiveProbe::UpdateCheck);
}

void SinglePerspectiveProbe::OnDisable() {
  // Unsubscribed first, so that no tick runs on resources being torn down. Release then drops the
  // recorded buffers before the meshes and materials they draw with.
  DualRuntimeReflectionSystem::Update.Remove(this, &SinglePerspectiveProbe::UpdateCheck);
  Release();
  if (cameraObject_) engine::Object::Destroy(cameraObject_.get());
  cameraObject_.reset();
  for (auto& mesh : quadMeshes_) mesh.reset();
  convolutionMaterial_.reset();
}

void SinglePerspectiveProbe::OnApplicationPause(bool paused) {
  if (!paused) RequestFullRefresh();
}

void SinglePerspectiveProbe::OnApplicationFocus(bool focused) {
  if (focused) RequestFullRefresh();
}

void SinglePerspectiveProbe::RequestFullRefresh() { refresh_.RequestFullRefresh(Now()); }

// Creates the cubes for the current settings and records all the convolution work once, so that a
// tick only has to replay it. UpdateProbe calls it again, after Release, when the mode or mip
// count changes.
void SinglePerspectiveProbe::Allocate() {
  activeConvolutionMode_ = convolutionMode;
  if (!copyMaterial_) {
    copyMaterial_ = Material::CreateHidden("Hidden/CubeCopy");
    if (!copyMaterial_) {
      engine::Debug::LogWarning(kClass + ": Hidden/CubeCopy not found, using the merged convolution path on Hidden/CubeBlur.");
      // The public setting is changed along with the active one; otherwise UpdateCheck would see a
      // mismatch and ask for a rebuild on every tick.
      convolutionMode = activeConvolutionMode_ = ConvolutionMode::Merged;
    }
  }
  activeConvolvedMipCount_ = convolvedMipCount;
  const bool merged = activeConvolutionMode_ == ConvolutionMode::Merged;
  fullMipCount_ = math::FullMipCount(cubemapResolution);
  mipCount_ = math::MipCount(merged, convolvedMipCount, cubemapResolution);
  inputCubeRT_ = MakeCube(cubemapResolution, mipCount_, "Probe Input Cube");
  resultCubeRT_ = MakeCube(cubemapResolution, mipCount_, "Probe Result Cube");
  // Only the two-pass mode needs this intermediate cube; the merged mode writes straight from
  // input to result.
  if (!merged) outputCubeRT_ = MakeCube(cubemapResolution, mipCount_, "Probe Output Cube");
  if (probe) probe->customBakedTexture = resultCubeRT_;
  MaterialTextures::SetTexture(convolutionMaterial_, kMainTex, inputCubeRT_);
  // In two-pass mode the copy reads the blurred output cube, in merged mode the input cube itself.
  MaterialTextures::SetTexture(copyMaterial_, kMainTex, merged ? inputCubeRT_ : outputCubeRT_);

  const std::string suffix = merged ? "" : "_Legacy";
  for (int face = 0; face < 6; ++face) {
    auto buffer = std::make_shared<CommandBuffer>("Convolve_Face_" + std::to_string(face) + suffix);
    RecordFace(*buffer, face);
    faceBuffers_[static_cast<size_t>(face)] = std::move(buffer);
  }
  // Pair 0 holds faces 0 and 1, pair 1 faces 2 and 3, pair 2 faces 4 and 5, so two neighbouring
  // faces can be replayed with one submission.
  for (int pair = 0; pair < 3; ++pair) {
    const int first = pair * 2;
    auto buffer = std::make_shared<CommandBuffer>("Convolve_Face_" + std::to_string(first) + "_" +
                                                  std::to_string(first + 1) + suffix);
    RecordFace(*buffer, first);
    RecordFace(*buffer, first + 1);
    pairBuffers_[static_cast<size_t>(pair)] = std::move(buffer);
  }
  allocated_ = true;
  nextFaceIndex_ = 0;
  // The new cubes hold no rendered faces yet, so the earlier refresh progress no longer applies.
  RequestFullRefresh();
}

// Drops the buffers and the probe's reference before releasing the cubes they point to. Null cubes
// are skipped, so the merged mode's absent output cube is fine. The copy material goes too, and
// Allocate creates it again.
void SinglePerspectiveProbe::Release() {
  for (auto& b : faceBuffers_) b.reset();
  for (auto& b : pairBuffers_) b.reset();
  if (probe) probe->customBakedTexture.reset();
  for (auto* cube : {&inputCubeRT_, &resultCubeRT_, &outputCubeRT_}) {
    if (*cube) (*cube)->Release();
    cube->reset();
  }
  copyMaterial_.reset();
  allocated_ = false;
}

void SinglePerspectiveProbe::RecordFace(CommandBuffer& buffer, int face) const {
  if (activeConvolutionMode_ == ConvolutionMode::LegacyTwoPass) RecordLegacyFace(buffer, face);
  else RecordMergedFace(buffer, face);
}

void SinglePerspectiveProbe::Draw(CommandBuffer& buffer, const RenderTextureRef& target, int face, int mip,
                                  const Material& material, const MaterialPropertyBlock& block) const {
  // Each mip halves the edge, so at a resolution of 256 mip 3 is drawn with a 32 pixel viewport.
  const int s = cubemapResolution >> mip;
  buffer.SetRenderTarget(target, mip, face);
  buffer.SetViewport(engine::Rect(0, 0, static_cast<float>(s), static_cast<float>(s)));
  buffer.SetViewProjectionMatrices(engine::Matrix4x4::identity(), UnitOrthographic());
  buffer.DrawMesh(*quadMeshes_[static_cast<size_t>(face)], engine::Matrix4x4::identity(), material, 0, 0, &block);
}

// Records two passes for one face: the first blurs the input into the output cube's mips, the
// second copies these into the result cube. Mip 0 is copied unblurred to both.
void SinglePerspectiveProbe::RecordLegacyFace(CommandBuffer& buffer, int face) const {
  buffer.CopyTexture(inputCubeRT_, face, 0, outputCubeRT_, face, 0);
  buffer.CopyTexture(inputCubeRT_, face, 0, resultCubeRT_, face, 0);
  if (mipCount_ < 2) return;
  MaterialPropertyBlock block;
  if (convolutionMaterial_)
    for (int m = 1; m < mipCount_; ++m) {
      block.Clear();
      block.SetFloat(kTexel, math::BlurTexel(m, cubemapResolution));
      // Each mip samples the input cube one level finer, so mip 3 reads level 2. The input's mips
      // must therefore be generated before the buffer is replayed.
      block.SetFloat(kLevel, static_cast<float>(m - 1));
      Draw(buffer, outputCubeRT_, face, m, *convolutionMaterial_, block);
    }
  // Follows the whole blur loop because it samples the output mips written there.
  if (copyMaterial_)
    for (int m = 1; m < mipCount_; ++m) {
      block.Clear();
      block.SetFloat(kLevel, math::LegacyCopyLevel(m, cubemapResolution));
      Draw(buffer, resultCubeRT_, face, m, *copyMaterial_, block);
    }
}

// Records a single pass for one face: mip 0 is copied as it is, and each further mip is drawn
// directly from the input cube at the level MergedLevel gives.
void SinglePerspectiveProbe::RecordMergedFace(CommandBuffer& buffer, int face) const {
  buffer.CopyTexture(inputCubeRT_, face, 0, resultCubeRT_, face, 0);
  if (mipCount_ < 2) return;
  // The blur material stands in when the copy shader was not found; with neither, only mip 0 is
  // recorded.
  const Material* material = copyMaterial_ ? copyMaterial_.get() : convolutionMaterial_.get();
  if (!material) return;
  MaterialPropertyBlock block;
  for (int m = 1; m < mipCount_; ++m) {
    block.Clear();
    block.SetFloat(kLevel, math::MergedLevel(m, mipCount_, fullMipCount_, cubemapResolution));
    Draw(buffer, resultCubeRT_, face, m, *material, block);
  }
}

void SinglePerspectiveProbe::UpdateCheck() {
  if (!probe || !probe->enabled() || !probe->isActiveAndEnabled() || probe->mode != ReflectionProbeMode::Custom) return;
  // Only the request happens here. UpdateProbe does the rebuild and the renderer choice, so the
  // mismatch lasts, and the request repeats, until the gates let it run.
  if (RenderPipelineAsset::current().get() != rendererResolvedFor_ || convolutionMode != activeConvolutionMode_ ||
      convolvedMipCount != activeConvolvedMipCount_)
    RequestFullRefresh();
  const engine::Vector3 p = transform()->position();
  // Tested before the rate gate, so a tick skipped for standing still leaves the rate gate's state
  // alone.
  if (!math::PassStationaryGate(refresh_, skipWhenStationary, stationaryEpsilon, stationaryKeepalive, p, Now())) return;
  if (!math::PassRefreshRateGate(refresh_, maxRefreshRate, facesPerFrame, Now())) return;
  UpdateProbe();
}

void SinglePerspectiveProbe::UpdateProbe() {
  // The rebuild comes before scheduling because Allocate sets the next face back to 0 and replaces
  // the buffers used below.
  if (convolutionMode != activeConvolutionMode_ || convolvedMipCount != activeConvolvedMipCount_) {
    Release();
    Allocate();
  }
  Camera* camera = renderCamera();
  if (!camera) return;
  SetUpCamera();
  // The cube is captured from this object's position, not from the probe's.
  camera->transform()->SetPosition(transform()->position());
  scheduled_ = math::ScheduleFaces(nextFaceIndex_, facesPerFrame);
  refresh_.facesRenderedMask |= scheduled_.mask;
  RenderScheduled(scheduled_.mask);
  // Has to sit between rendering and convolution, since the recorded draws sample the input cube's
  // lower levels.
  if (inputCubeRT_) inputCubeRT_->GenerateMips();
  // A schedule that matches a recorded pair replays one buffer; otherwise each scheduled face
  // replays its own.
  if (scheduled_.pairIndex >= 0) {
    Graphics::ExecuteCommandBuffer(*pairBuffers_[static_cast<size_t>(scheduled_.pairIndex)]);
  } else {
    for (int i = 0; i < scheduled_.count; ++i)
      Graphics::ExecuteCommandBuffer(*faceBuffers_[static_cast<size_t>(scheduled_.faces[static_cast<size_t>(i)])]);
  }
}

// Renders the faces in the mask with cheaper global quality settings, which are put back on
// leaving the function. UpdateProbe has already checked that the camera exists.
void SinglePerspectiveProbe::RenderScheduled(int mask) {
  const float savedBias = QualitySettings::lodBias();
  // The floor of 0.01 keeps a zero or negative multiplier from reaching the global setting.
  QualitySettings::SetLodBias(std::max(lodBiasMultiplier, 0.01f));
  // Holding the shared pointer keeps this pipeline asset alive, so the restore writes to the same
  // one even if the current pipeline changes during the render.
  std::shared_ptr<RenderPipelineAsset> asset = RenderPipelineAsset::current();
  int cascades = 0, shadowmap = 0;
  float distance = 0;
  if (asset) {
    cascades = asset->shadowCascadeCount;
    shadowmap = asset->mainLightShadowmapResolution;
    distance = asset->shadowDistance;
    asset->shadowCascadeCount = std::clamp(probeShadowCascades, 1, 4);
    // Zero or less leaves the pipeline's own value in place, and the same goes for the distance
    // below; the cascade count is overridden regardless.
    if (probeShadowmapResolution > 0)
      asset->mainLightShadowmapResolution = math::ProbeShadowmapResolution(probeShadowmapResolution);
    if (probeShadowDistance > 0) asset->shadowDistance = probeShadowDistance;
  }
  // The LOD bias and the shadow settings are global: put them back even when the render throws.
  struct Restore {
    std::function<void()> undo;
    ~Restore() { undo(); }
  } restore{[&] {
    if (asset) {
      asset->shadowCascadeCount = cascades;
      asset->mainLightShadowmapResolution = shadowmap;
      asset->shadowDistance = distance;
    }
    QualitySettings::SetLodBias(savedBias);
  }};
  // Read back after the overrides and before the render, so these show what the render ran with.
  lastRenderLodBias_ = QualitySettings::lodBias();
  lastRenderShadowCascades_ = asset ? asset->shadowCascadeCount : 0;
  lastRenderShadowResolution_ = asset ? asset->mainLightShadowmapResolution : 0;
  if (renderFaces) renderFaces(*renderCamera(), inputCubeRT_, mask);
}

// Runs before every render, so changed clip planes, culling masks and pipelines take effect
// without enabling the component again.
void SinglePerspectiveProbe::SetUpCamera() {
  Camera* camera = renderCamera();
  camera->nearClipPlane = near;
  camera->farClipPlane = far;
  // Six square views of 90 degrees cover the full sphere without gaps or overlap.
  camera->fieldOfView = 90;
  camera->clearFlags = CameraClearFlags::Skybox;
  camera->allowHDR = true;
  camera->allowMSAA = false;
  const int mask = (probe ? probe->cullingMask : -1) & ~uiLayerMask_;
  if (mask != appliedCullingMask_) {
    camera->cullingMask = mask;
    appliedCullingMask_ = mask;
  }
  ApplyCulling();
  ChooseRenderer();
}

void SinglePerspectiveProbe::ApplyCulling() {
  const int layers = nearCullDistance > 0 ? nearCullLayers : 0;
  const float distance = std::max(nearCullDistance, 0.0f);
  if (layers != appliedNearCullLayers_ || distance != appliedNearCullDistance_) {
    for (int i = 0; i < 32; ++i) layerCullDistances_[static_cast<size_t>(i)] = (layers >> i) & 1 ? distance : 0;
    appliedNearCullLayers_ = layers;
    appliedNearCullDistance_ = distance;
  }
  if (useOcclusionCulling != appliedOcclusionCulling_) appliedOcclusionCulling_ = useOcclusionCulling;
}

// Picks the camera's renderer once per pipeline asset. Assigning another reflectionRenderer later
// has no effect until the pipeline changes or the component is enabled again.
void SinglePerspectiveProbe::ChooseRenderer() {
  std::shared_ptr<RenderPipelineAsset> asset = RenderPipelineAsset::current();
  if (rendererResolved_ && asset.get() == rendererResolvedFor_) return;
  rendererResolved_ = true;
  // Kept only to compare addresses; it is never dereferenced.
  rendererResolvedFor_ = asset.get();
  auto* data = cameraObject_ ? cameraObject_->GetComponent<PipelineCameraData>() : nullptr;
  if (!data) return;
  // A weak reference: a renderer that has been destroyed reads as null and leads to the fallback.
  std::shared_ptr<RendererData> renderer = reflectionRenderer.lock();
  if (renderer && asset) {
    const int index = asset->IndexOf(renderer.get());
    if (index >= 0) {
      data->SetRenderer(index);
      return;
    }
  }
  data->SetRenderer(FallbackRendererIndex);
  // The flag is never cleared, so one component warns at most once, even when a later pipeline
  // also ends in the fallback.
  if (warnedRenderer_) return;
  warnedRenderer_ = true;
  if (!renderer)
    engine::Debug::LogWarning(kClass + ": " +
                              engine::Format("no reflection renderer assigned, using renderer index {0}.", FallbackRendererIndex));
  else
    engine::Debug::LogWarning(kClass + ": " + engine::Format("{0} does not list {1}, using renderer index {2}.",
                                                             asset ? asset->name : std::string("no pipeline asset"),
                                                             renderer->name, FallbackRendererIndex));
}
