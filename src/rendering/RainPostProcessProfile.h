#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "weather/WipersMaterialTexture.h"
#include "rendering/WindshieldPlane.h"

namespace WindshieldEffects {

/// One step of the droplet texture's post chain: a material blitted into its own texture, or,
/// without a material, a point where the incoming texture is handed to other materials.
struct RainPostProcess {
  engine::render::MaterialRef material;
  engine::render::RenderTextureRef renderTexture;
  std::vector<MaterialTexture> texturesToSet;
};

/// Binds the texture to the material's property when both are set.
void BindMaterialTexture(const MaterialTexture& target, const engine::render::RenderTextureRef& texture);

/// The ordered post chain a surface runs its droplet texture through.
class RainPostProcessProfile {
 public:
  std::vector<RainPostProcess> postProcesses;

  /// The surface's private copy (the engine's instantiate); textures are made by InitPostProcesses.
  std::shared_ptr<RainPostProcessProfile> Instantiate() const { return std::make_shared<RainPostProcessProfile>(*this); }
  /// A float ARGB texture of that size, no depth, random write, point filtered, created.
  static engine::render::RenderTextureRef InitRenderTexture(Int2 resolution);
  /// Gives every entry its texture; entries with a material get "_Resolution" and hand the
  /// texture to their targets.
  void InitPostProcesses(Int2 resolution);
  /// Runs the chain over the texture; the last entry's texture, or the input when empty.
  engine::render::RenderTextureRef UpdatePostProcesses(const engine::render::RenderTextureRef& texture);
};

}  // namespace WindshieldEffects
