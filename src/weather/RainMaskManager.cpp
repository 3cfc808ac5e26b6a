/*
 * Builds a single-channel render texture on waking, clears it to white and binds it to the first
 * material of the renderer on the same object. The stamp methods only store or zero the two public
 * coordinates.
 */
#include "weather/RainMaskManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "weather/RuntimeMaterial.h"

void RainMaskManager::Awake() {
  targetMaterial_ = RuntimeMaterial::Own(GetComponent<engine::render::Renderer>());
  // A resolution of zero or less still gives a one-texel texture.
  const int side = std::max(1, maskResolution);
  ActiveMask = std::make_shared<engine::render::RenderTexture>(side, side, engine::render::GraphicsFormat::R8_UNorm,
                                                               engine::render::GraphicsFormat::None);
  ActiveMask->name = "Rain Mask";
  ActiveMask->wrapMode = engine::render::TextureWrapMode::Clamp;
  ActiveMask->Create();
  engine::render::CommandBuffer clear;
  clear.SetRenderTarget(ActiveMask);
  clear.ClearRenderTarget(true, true, engine::Color(1, 1, 1, 1));
  engine::render::Graphics::ExecuteCommandBuffer(clear);
  static const int maskId = engine::render::Material::PropertyToID(MaskProperty);
  // Own returns null without a renderer or a first material; the mask then exists but is bound to
  // nothing.
  if (targetMaterial_) targetMaterial_->SetTexture(maskId, ActiveMask);
}

void RainMaskManager::RequestStamp(const engine::Vector2& start, const engine::Vector2& end) {
  stampStartUV = start;
  stampEndUV = end;
}

void RainMaskManager::ResetStampData() { stampStartUV = stampEndUV = engine::Vector2(0, 0); }
