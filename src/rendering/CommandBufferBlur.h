#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace WindshieldEffects {

/// Camera-attached glass blur: a command list, recorded once per screen size, that runs before
/// the transparent objects, copies what the camera has drawn, shrinks it to smaller and smaller
/// sizes, blurs each twice and publishes them as "_GrabBlurTexture_" + level.
class CommandBufferBlur : public engine::MonoBehaviour {
 public:
  static constexpr const char* ShaderName = "Hidden/SeparableGlassBlur";
  static constexpr int _minResolution = 10;

  std::int32_t m_Iterations = 3;
  /// Tap distance in texels of each level.
  float m_BlurStrength = 2;
  engine::render::ShaderRef _Shader;
  engine::render::GraphicsFormat _TextureFormat = engine::render::GraphicsFormat::R8G8B8A8_UNorm;

  /// Records the list and attaches it to the camera; nothing while one exists.
  void Initialize();
  /// Detaches and forgets the list and destroys the material.
  void Cleanup();
  bool Initialized() const { return _CommandBuffer != nullptr; }
  const engine::render::CommandBufferRef& commandBuffer() const { return _CommandBuffer; }
  const engine::render::MaterialRef& material() const { return _Material; }
  engine::Vector2 screenResolution() const { return _ScreenResolution; }

  /// The size of each level for a screen: halves, quarters, ... while both sides stay above
  /// `_minResolution` one step further; then the last size repeats.
  static std::vector<engine::Vector2> LevelSizes(int width, int height, int iterations);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void BeforeCameraRenders(const engine::render::Camera& camera);

  engine::render::MaterialRef _Material;
  engine::render::Camera* _Camera = nullptr;
  engine::render::CommandBufferRef _CommandBuffer;
  engine::Vector2 _ScreenResolution{0, 0};
  bool _WarnedMissingShader = false;
};

}  // namespace WindshieldEffects
