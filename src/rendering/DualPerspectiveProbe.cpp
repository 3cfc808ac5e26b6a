/*
 * Builds a blurred reflection cube from two wide views, facing +Z on even frames and -Z on odd
 * ones. Once both views have been rendered, a compute kernel remaps them into a six-slice array,
 * which is copied into the input cube and given mips. Each update then convolves half of the faces
 * from the input cube into the output cube and copies them on into the result cube that the probe
 * shows. OnEnable creates the targets and records the blur and copy commands once, the reflection
 * system's event drives UpdateProbe, and OnDisable unhooks it before releasing anything.
 */
#include "rendering/DualPerspectiveProbe.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialTextures.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/QualitySettings.h"
#include "rendering/DualRuntimeReflectionSystem.h"
#include "rendering/ReflectionProbeMath.h"
#include "rendering/ReflectionProbeRig.h"
#include "rendering/UnitOrthographic.h"

using namespace engine::render;
namespace math = ReflectionProbeMath;

namespace {

const int kTexel = Material::PropertyToID("_Texel");
const int kLevel = Material::PropertyToID("_Level");
const int kScale = Material::PropertyToID("_Scale");
const int kMainTex = Material::PropertyToID("_MainTex");
const int kFrontMap = Material::PropertyToID("FrontMap");
const int kBackMap = Material::PropertyToID("BackMap");
const int kCubemap = Material::PropertyToID("Cubemap");
const int kResolution = Material::PropertyToID("Resolution");
const int kTanHalfFov = Material::PropertyToID("TanHalfFov");
const int kCosHalfFov = Material::PropertyToID("CosHalfFov");
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Float channels keep HDR values above 1. The array and the cubes share this format, which lets
// CopyTexture move faces between them without conversion.
constexpr GraphicsFormat kFormat = GraphicsFormat::R32G32B32A32_SFloat;

}  // namespace

float DualPerspectiveProbe::TanHalfFov(float fov) { return std::tan(fov * 0.5f * kDegToRad); }

// Follows from cos = 1 / sqrt(1 + tan^2). At 90 degrees the tangent is 1 and the result about
// 0.707; at the default 179 they are about 114.6 and 0.0087.
float DualPerspectiveProbe::CosHalfFov(float fov) {
  const float t = TanHalfFov(fov);
  return 1.0f / std::sqrt(t * t + 1.0f);
}

// Sets the default renderer, replacing any function assigned before Awake ran.
void DualPerspectiveProbe::Awake() {
  renderView = [](Camera& camera) { FrameRenderer::Render(camera); };
}

Camera* DualPerspectiveProbe::MakeCamera(const char* name) {
  const int ui = engine::LayerMask::NameToLayer("UI");
  // Clears the UI layer's bit from the probe's mask, or from -1, meaning all layers, when there is
  // no probe. A negative index means that no such layer exists, and then nothing is removed.
  Camera* camera = ReflectionProbeRig::MakeCamera(name, (probe ? probe->cullingMask : -1) & ~(ui >= 0 ? 1 << ui : 0));
  camera->GetComponent<PipelineCameraData>()->SetRenderer(2);
  return camera;
}

void DualPerspectiveProbe::OnEnable() {
  if (!probe) probe = gameObject()->GetComponent<ReflectionProbe>();
  // Has to come first: the cubes are created with this many mips, and Record loops over the same
  // count.
  mipCount_ = math::FullMipCount(cubemapResolution);
  // The views and the remap array are written by the remap kernel; the cubes are not.
  using ReflectionProbeRig::MakeTarget;
  const ReflectionProbeRig::Target view{.edge = resolution,
                                        .color = kFormat,
                                        .depth = GraphicsFormat::D24_UNorm_S8_UInt,
                                        .dimension = TextureDimension::Tex2D,
                                        .slices = 1,
                                        .randomWrite = true};
  const ReflectionProbeRig::Target remap{
      .edge = cubemapResolution, .color = kFormat, .dimension = TextureDimension::Tex2DArray, .randomWrite = true};
  const ReflectionProbeRig::Target cube{.edge = cubemapResolution, .color = kFormat, .mips = mipCount_};
  frontRT_ = MakeTarget(view, "Probe Front View");
  backRT_ = MakeTarget(view, "Probe Back View");
  arrayRT_ = MakeTarget(remap, "Probe Remap Array");
  inputCubeRT_ = MakeTarget(cube, "Probe Input Cube");
  outputCubeRT_ = MakeTarget(cube, "Probe Output Cube");
  resultCubeRT_ = MakeTarget(cube, "Probe Result Cube");
  if (probe) {
    // In custom mode the probe shows the texture assigned to it. UpdateProbe also checks for this
    // mode and does nothing in any other.
    probe->mode = ReflectionProbeMode::Custom;
    probe->customBakedTexture = resultCubeRT_;
  }
  frontCam_ = MakeCamera("FrontRenderCam");
  backCam_ = MakeCamera("BackRenderCam");
  for (int face = 0; face < 6; ++face) quadMeshes_[static_cast<size_t>(face)] = ReflectionProbeRig::FaceQuad(face);
  convolutionMaterial_ = Material::CreateHidden("Hidden/CubeBlur");
  if (convolutionMaterial_) convolutionMaterial_->SetFloat(kScale, 1);
  copyMaterial_ = Material::CreateHidden("Hidden/CubeCopy");
  MaterialTextures::SetTexture(convolutionMaterial_, kMainTex, inputCubeRT_);
  MaterialTextures::SetTexture(copyMaterial_, kMainTex, outputCubeRT_);
  // Set 0 covers faces 0, 2 and 4, set 1 covers faces 1, 3 and 5. The commands capture targets,
  // quads, materials and per-mip values, so this runs after all of those exist, and a later change
  // to cubemapResolution or lodBiasMultiplier reaches them only when the component is enabled
  // again.
  for (int set = 0; set < 2; ++set) {
    cbBlur_[static_cast<size_t>(set)] = CommandBufferPool::Get("SpecularBlur");
    cbCopy_[static_cast<size_t>(set)] = CommandBufferPool::Get("SpecularCopy");
    Record(set);
  }
  // The new targets hold no image yet, so the remap has to wait until both views have been
  // rendered into them.
  frontRendered_ = backRendered_ = false;
  DualRuntimeReflectionSystem::Update.Add(this, &DualPerspectiveProbe::UpdateProbe);
}

void DualPerspectiveProbe::OnDisable() {
  // Unhooked first, so that no tick reaches UpdateProbe once the targets and buffers below are
  // gone.
  DualRuntimeReflectionSystem::Update.Remove(this, &DualPerspectiveProbe::UpdateProbe);
  for (auto* t : {&frontRT_, &backRT_, &arrayRT_, &inputCubeRT_, &outputCubeRT_, &resultCubeRT_})
    if (*t) (*t)->Release();
  for (auto* cam : {&frontCam_, &backCam_}) {
    // The camera's whole game object is destroyed, not just the component, so no empty object
    // stays in the scene.
    if (*cam) engine::Object::Destroy((*cam)->gameObject());
    cam->reset();
  }
  for (auto& mesh : quadMeshes_) mesh.reset();
  convolutionMaterial_.reset();
  copyMaterial_.reset();
  for (auto& buffers : {&cbBlur_, &cbCopy_})
    for (auto& b : *buffers) {
      CommandBufferPool::Release(b);
      b.reset();
    }
}

void DualPerspectiveProbe::Blit(CommandBuffer& buffer, const RenderTextureRef& target, const Material& material,
                                int mip, const MaterialPropertyBlock& block, int set) const {
  // The viewport shrinks with the mip: a 256 cube gives 128 at mip 1 and 32 at mip 3.
  const float s = static_cast<float>(cubemapResolution >> mip);
  buffer.SetViewport(engine::Rect(0, 0, s, s));
  for (int face = set; face < 6; face += 2) {
    buffer.SetRenderTarget(target, mip, face);
    buffer.DrawMesh(*quadMeshes_[static_cast<size_t>(face)], engine::Matrix4x4::identity(), material, 0, 0, &block);
  }
}

void DualPerspectiveProbe::Record(int set) {
  CommandBuffer& blur = *cbBlur_[static_cast<size_t>(set)];
  CommandBuffer& copy = *cbCopy_[static_cast<size_t>(set)];
  blur.SetViewProjectionMatrices(engine::Matrix4x4::identity(), UnitOrthographic());
  copy.SetViewProjectionMatrices(engine::Matrix4x4::identity(), UnitOrthographic());
  // Starts at 1 because UpdateProbe copies mip 0 unblurred. The blur material reads the input cube
  // and the copy material reads the output cube, so neither pass samples the cube it is writing.
  for (int m = 1; m < mipCount_; ++m) {
    MaterialPropertyBlock block;
    block.SetFloat(kTexel, math::BlurTexel(m, cubemapResolution));
    // The level passed is the one above the target, so mip 3 gets 2.
    block.SetFloat(kLevel, static_cast<float>(m - 1));
    if (convolutionMaterial_) Blit(blur, outputCubeRT_, *convolutionMaterial_, m, block, set);
    MaterialPropertyBlock level;
    level.SetFloat(kLevel, math::DualCopyLevel(m, cubemapResolution, lodBiasMultiplier));
    if (copyMaterial_) Blit(copy, resultCubeRT_, *copyMaterial_, m, level, set);
  }
}

void DualPerspectiveProbe::UpdateProbe() {
  if (!probe || !probe->isActiveAndEnabled() || probe->mode != ReflectionProbeMode::Custom) return;
  const engine::Vector3 at = transform()->position();
  for (Camera* camera : {frontCam_.get(), backCam_.get()}) {
    // Leaves before the global LOD bias is changed, so a camera that is gone cannot leave the bias
    // altered.
    if (!camera) return;
    camera->nearClipPlane = near;
    camera->farClipPlane = far;
    camera->fieldOfView = fov;
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->allowHDR = true;
    camera->transform()->SetPosition(at);
  }
  // One parity picks both the view rendered now and the set of faces convolved below, which
  // spreads each over two frames.
  const int p = engine::Time::frameCount() % 2;
  const float savedBias = QualitySettings::lodBias();
  QualitySettings::SetLodBias(lodBiasMultiplier * 1.5f);
  Camera& view = p == 0 ? *frontCam_ : *backCam_;
  view.transform()->SetRotation(engine::Quaternion::LookRotation({0, 0, p == 0 ? 1.0f : -1.0f}, {0, 1, 0}));
  view.SetTargetTexture(p == 0 ? frontRT_ : backRT_);
  {
    // The LOD bias is global: back to the player's even when the view fails.
    struct Restore {
      float bias;
      ~Restore() { QualitySettings::SetLodBias(bias); }
    } restore{savedBias};
    if (renderView) renderView(view);
  }
  (p == 0 ? frontRendered_ : backRendered_) = true;

  // A remap needs both views, so with alternating frames it runs on every second update. Without a
  // compute shader or its kernel the flags stay set and the input cube keeps its contents.
  if (frontRendered_ && backRendered_ && remapCompute && remapCompute->HasKernel("CSMain")) {
    const int kernel = remapCompute->FindKernel("CSMain");
    remapCompute->SetTexture(kernel, kFrontMap, frontRT_);
    remapCompute->SetTexture(kernel, kBackMap, backRT_);
    remapCompute->SetTexture(kernel, kCubemap, arrayRT_);
    remapCompute->SetInt(kResolution, cubemapResolution);
    remapCompute->SetFloat(kTanHalfFov, TanHalfFov(fov));
    remapCompute->SetFloat(kCosHalfFov, CosHalfFov(fov));
    CommandBuffer remap("ComputeRemap");
    // For the default 256 this dispatches 32 by 32 by 6 groups.
    remap.DispatchCompute(*remapCompute, kernel, cubemapResolution / 8, cubemapResolution / 8, 6);
    // The kernel writes to an array because the cubes are created without random write; each slice
    // then becomes the cube face of the same index.
    for (int slice = 0; slice < 6; ++slice) remap.CopyTexture(arrayRT_, slice, 0, inputCubeRT_, slice, 0);
    // Must follow the copies, since the lower mips are built from the new mip 0 and the blur reads
    // them.
    remap.GenerateMips(inputCubeRT_);
    Graphics::ExecuteCommandBuffer(remap);
    frontRendered_ = backRendered_ = false;
  }
  CommandBuffer convolve("SpecularConvolve");
  // Mip 0 stays sharp and goes straight into both cubes. With p = 1 this handles faces 1, 3 and 5,
  // the same ones that the recorded buffers of set 1 fill from mip 1 down.
  for (int face = p; face < 6; face += 2) {
    convolve.CopyTexture(inputCubeRT_, face, 0, outputCubeRT_, face, 0);
    convolve.CopyTexture(inputCubeRT_, face, 0, resultCubeRT_, face, 0);
  }
  Graphics::ExecuteCommandBuffer(convolve);
  Graphics::ExecuteCommandBuffer(*cbBlur_[static_cast<size_t>(p)]);
  // Runs after the blur because it samples the output cube that the blur has just written.
  Graphics::ExecuteCommandBuffer(*cbCopy_[static_cast<size_t>(p)]);
  probe->customBakedTexture = resultCubeRT_;
}
