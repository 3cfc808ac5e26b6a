#pragma once

#include <array>
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {
class Camera;
}

/// A probe renderer for the same rig as the single-view one: two very wide views (+Z and -Z on
/// alternate frames) remapped into the six cube faces by a compute kernel, half of the faces
/// convolved each frame. No budget or gates; a scene enables it in place of the other.
class DualPerspectiveProbe : public engine::MonoBehaviour {
 public:
  int resolution = 256;
  int cubemapResolution = 256;
  float near = 0.01f;
  float far = 1000;
  float fov = 179;
  float lodBiasMultiplier = 1;
  std::shared_ptr<engine::render::ComputeShader> remapCompute;
  engine::Ref<engine::render::ReflectionProbe> probe;

  /// The remap's half-angle values for a field of view in degrees.
  static float TanHalfFov(float fov);
  static float CosHalfFov(float fov);

  void UpdateProbe();

  int mipCount() const { return mipCount_; }
  const engine::render::CommandBufferRef& blurBuffer(int set) const { return cbBlur_[static_cast<size_t>(set)]; }
  const engine::render::CommandBufferRef& copyBuffer(int set) const { return cbCopy_[static_cast<size_t>(set)]; }
  const engine::render::RenderTextureRef& resultCube() const { return resultCubeRT_; }
  bool frontRendered() const { return frontRendered_; }
  bool backRendered() const { return backRendered_; }
  /// The engine's render of one view; replaceable for tests that stage a frame.
  std::function<void(engine::render::Camera&)> renderView;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Record(int set);
  void Blit(engine::render::CommandBuffer& buffer, const engine::render::RenderTextureRef& target,
            const engine::render::Material& material, int mip, const engine::render::MaterialPropertyBlock& block,
            int set) const;
  engine::render::Camera* MakeCamera(const char* name);

  engine::render::RenderTextureRef frontRT_, backRT_, arrayRT_, inputCubeRT_, outputCubeRT_, resultCubeRT_;
  engine::Ref<engine::render::Camera> frontCam_, backCam_;
  int mipCount_ = 0;
  std::array<std::shared_ptr<engine::render::Mesh>, 6> quadMeshes_;
  engine::render::MaterialRef convolutionMaterial_, copyMaterial_;
  std::array<engine::render::CommandBufferRef, 2> cbBlur_, cbCopy_;
  bool frontRendered_ = false, backRendered_ = false;
};
