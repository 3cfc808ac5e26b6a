#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

/// Textures bound to a material's texture properties. A property exists once it was set, even
/// to null (a shader's declared slot); a destroyed material's bindings are dropped.
class MaterialTextures {
 public:
  static void SetTexture(const MaterialRef& material, int propertyId, RenderTextureRef texture);
  /// Null when unbound or unknown.
  static RenderTextureRef GetTexture(const Material& material, int propertyId);
  static bool HasTexture(const Material& material, int propertyId);
};

/// The engine's low-level draw state that outlives one draw.
class GL {
 public:
  /// Front and back faces swap (mirrored views); default off.
  static bool invertCulling();
  static void SetInvertCulling(bool invert);
};

}  // namespace engine::render
