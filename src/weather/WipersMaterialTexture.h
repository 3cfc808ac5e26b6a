#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"

namespace WindshieldEffects {

/// One texture property of one material that a producer binds its output to.
struct MaterialTexture {
  std::string textureName;
  engine::render::MaterialRef material;
};

/// A material texture that receives the wipers' texture; `useCustomName` is kept with the record only.
struct WipersMaterialTexture : MaterialTexture {
  bool useCustomName = false;
};

/// The part of the windshield wipers that the car's rain fills in: where the wiper texture goes.
class WipersTextureOutput : public engine::MonoBehaviour {
 public:
  std::vector<WipersMaterialTexture> texturesToSet;
};

}  // namespace WindshieldEffects
