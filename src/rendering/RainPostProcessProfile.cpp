/*
 * Passes a texture through an ordered list of materials, each blitting the previous result into
 * its own texture. InitPostProcesses must run first, as it creates the textures that
 * UpdatePostProcesses writes to.
 */
#include "rendering/RainPostProcessProfile.h"

#include "engine/render/Graphics.h"

namespace WindshieldEffects {

using engine::render::Material;
using engine::render::RenderTextureRef;

void BindMaterialTexture(const MaterialTexture& target, const RenderTextureRef& texture) {
  if (target.material && !target.textureName.empty())
    target.material->SetTexture(Material::PropertyToID(target.textureName), texture);
}

RenderTextureRef RainPostProcessProfile::InitRenderTexture(Int2 resolution) {
  auto texture = std::make_shared<engine::render::RenderTexture>(
      resolution.x, resolution.y, engine::render::GraphicsFormat::R32G32B32A32_SFloat, engine::render::GraphicsFormat::None);
  // Set before Create, since random write access cannot be added to a texture that already exists
  // on the GPU.
  texture->enableRandomWrite = true;
  texture->filterMode = engine::render::FilterMode::Point;
  texture->Create();
  return texture;
}

void RainPostProcessProfile::InitPostProcesses(Int2 resolution) {
  static const int kResolution = Material::PropertyToID("_Resolution");
  for (RainPostProcess& entry : postProcesses) {
    entry.renderTexture = InitRenderTexture(resolution);
    // Entries without a material have no output to hand on; their targets are bound in
    // UpdatePostProcesses, once the incoming texture is known.
    if (!entry.material) continue;
    entry.material->SetVector(kResolution, {static_cast<float>(resolution.x), static_cast<float>(resolution.y), 0, 0});
    for (const MaterialTexture& target : entry.texturesToSet) BindMaterialTexture(target, entry.renderTexture);
  }
}

RenderTextureRef RainPostProcessProfile::UpdatePostProcesses(const RenderTextureRef& texture) {
  static const int kMainTex = Material::PropertyToID("_MainTex");
  RenderTextureRef source = texture;
  for (RainPostProcess& entry : postProcesses) {
    if (!entry.material) {
      // The source passes through unchanged: in a chain of blit, hand-over, blit, the second blit
      // reads the first one's result.
      for (const MaterialTexture& target : entry.texturesToSet) BindMaterialTexture(target, source);
      continue;
    }
    entry.material->SetTexture(kMainTex, source);
    engine::render::Graphics::Blit(source, entry.renderTexture, entry.material.get());
    source = entry.renderTexture;
  }
  // The chain ends in its last entry's texture, even when that entry only handed textures on.
  return postProcesses.empty() ? texture : postProcesses.back().renderTexture;
}

}  // namespace WindshieldEffects
