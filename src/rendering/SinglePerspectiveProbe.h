#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderTexture.h"
#include "rendering/ReflectionProbeMath.h"

namespace engine::render {
class Camera;
class PipelineCameraData;
}  // namespace engine::render

/// The player car's real-time probe renderer: renders a few cube faces per reflection tick
/// with one hidden camera, makes the mips and replays the recorded convolution of those faces
/// into the cube its engine probe shows. Switched and tuned by ReflectionSettings.
class SinglePerspectiveProbe : public engine::MonoBehaviour {
 public:
  enum class ConvolutionMode { Merged = 0, LegacyTwoPass = 1 };
  static constexpr int AllFacesMask = 63;
  static constexpr float FacesPerSphere = 6.0f;
  static constexpr int FallbackRendererIndex = 2;

  int resolution = 256;
  int cubemapResolution = 256;
  float near = 0.01f;
  float far = 1000;
  /// Written by ReflectionSettings; held to 1..6 when used.
  int facesPerFrame = 2;
  float lodBiasMultiplier = 0.5f;
  ConvolutionMode convolutionMode = ConvolutionMode::LegacyTwoPass;
  int convolvedMipCount = 0;
  engine::Ref<engine::render::ReflectionProbe> probe;
  int probeShadowCascades = 1;
  int probeShadowmapResolution = 256;
  float probeShadowDistance = 0;
  int nearCullLayers = 0;
  float nearCullDistance = 150;
  bool useOcclusionCulling = false;
  std::weak_ptr<engine::render::RendererData> reflectionRenderer;
  bool skipWhenStationary = false;
  float stationaryEpsilon = 0.03f;
  float stationaryKeepalive = 5;
  float maxRefreshRate = 25;

  /// Forget which faces are rendered, drop the stationary anchor, restart the full-refresh clock.
  void RequestFullRefresh();
  /// The per-frame tick while enabled.
  void UpdateCheck();

  /// Inspection for the rig and its tests.
  int mipCount() const { return mipCount_; }
  int fullMipCount() const { return fullMipCount_; }
  int nextFaceIndex() const { return nextFaceIndex_; }
  const ReflectionProbeMath::RefreshState& refreshState() const { return refresh_; }
  const engine::render::RenderTextureRef& inputCube() const { return inputCubeRT_; }
  const engine::render::RenderTextureRef& resultCube() const { return resultCubeRT_; }
  const engine::render::RenderTextureRef& outputCube() const { return outputCubeRT_; }
  const engine::render::CommandBufferRef& faceBuffer(int face) const { return faceBuffers_[static_cast<size_t>(face)]; }
  const engine::render::CommandBufferRef& pairBuffer(int pair) const { return pairBuffers_[static_cast<size_t>(pair)]; }
  engine::render::Camera* renderCamera() const;
  /// The direction each corner of a face quad carries in its texture channel.
  const std::array<engine::Vector3, 4>& quadDirections(int face) const { return quadDirections_[static_cast<size_t>(face)]; }
  /// The pipeline's shadow settings and LOD bias seen during the last render (for tests).
  int lastRenderShadowResolution() const { return lastRenderShadowResolution_; }
  int lastRenderShadowCascades() const { return lastRenderShadowCascades_; }
  float lastRenderLodBias() const { return lastRenderLodBias_; }
  /// The engine's render of the faces; replaceable so a failing render can be staged.
  std::function<void(engine::render::Camera&, const engine::render::RenderTextureRef&, int mask)> renderFaces;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Allocate();
  void Release();
  void RecordFace(engine::render::CommandBuffer& buffer, int face) const;
  void RecordLegacyFace(engine::render::CommandBuffer& buffer, int face) const;
  void RecordMergedFace(engine::render::CommandBuffer& buffer, int face) const;
  void Draw(engine::render::CommandBuffer& buffer, const engine::render::RenderTextureRef& target, int face, int mip,
            const engine::render::Material& material, const engine::render::MaterialPropertyBlock& block) const;
  void UpdateProbe();
  void SetUpCamera();
  void ApplyCulling();
  void ChooseRenderer();
  void RenderScheduled(int mask);

  engine::render::RenderTextureRef inputCubeRT_, resultCubeRT_, outputCubeRT_;
  engine::Ref<engine::GameObject> cameraObject_;
  int mipCount_ = 0, fullMipCount_ = 0;
  std::array<std::shared_ptr<engine::render::Mesh>, 6> quadMeshes_;
  std::array<std::array<engine::Vector3, 4>, 6> quadDirections_{};
  engine::render::MaterialRef convolutionMaterial_, copyMaterial_;
  int nextFaceIndex_ = 0;
  ReflectionProbeMath::RefreshState refresh_;
  ReflectionProbeMath::FaceSchedule scheduled_;
  std::array<engine::render::CommandBufferRef, 6> faceBuffers_;
  std::array<engine::render::CommandBufferRef, 3> pairBuffers_;
  ConvolutionMode activeConvolutionMode_ = ConvolutionMode::LegacyTwoPass;
  int activeConvolvedMipCount_ = 0;
  int uiLayerMask_ = 0, appliedCullingMask_ = 0, appliedNearCullLayers_ = 0;
  float appliedNearCullDistance_ = 0;
  bool appliedOcclusionCulling_ = false;
  std::array<float, 32> layerCullDistances_{};
  const engine::render::RenderPipelineAsset* rendererResolvedFor_ = nullptr;
  bool rendererResolved_ = false;
  bool warnedRenderer_ = false;
  bool allocated_ = false;
  int lastRenderShadowResolution_ = 0, lastRenderShadowCascades_ = 0;
  float lastRenderLodBias_ = 0;
};
