#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

/// Gives its windshield renderer's own material a square white mask texture as "_MaskTex", and
/// keeps the stretch of glass a wiper asks to stamp. Nothing draws into the mask: it stays white.
class RainMaskManager : public engine::MonoBehaviour {
 public:
  static constexpr const char* MaskProperty = "_MaskTex";

  /// Texels along each side of the mask.
  int maskResolution = 1024;
  float regenSpeed = 0.5f;
  float brushRadius = 0.02f;
  /// Texture coordinates of the stretch to stamp.
  engine::Vector2 stampStartUV;
  engine::Vector2 stampEndUV;
  engine::render::RenderTextureRef ActiveMask;

  void RequestStamp(const engine::Vector2& start, const engine::Vector2& end);
  void ResetStampData();
  /// The renderer's own material that shows the mask; none before the manager wakes.
  const engine::render::MaterialRef& targetMaterial() const { return targetMaterial_; }

  void Awake() override;

 private:
  engine::render::MaterialRef targetMaterial_;
};
