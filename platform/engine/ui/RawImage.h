#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A texture drawn on a canvas as it is.
class RawImage : public Graphic {
 public:
  const render::RenderTextureRef& texture() const { return texture_; }
  void SetTexture(render::RenderTextureRef texture) { texture_ = std::move(texture); }

 private:
  render::RenderTextureRef texture_;
};

}  // namespace engine
